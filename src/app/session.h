#pragma once
// One run of the game: assets, log, saved progress and the world, started
// at the splash scene as on a phone.
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>

#include "app/window/ui_input.h"
#include "platform/admediation/simulation.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/prefs/frame_commit.h"
#include "platform/prefs/pref_store.h"

namespace app {

struct SessionOptions {
    std::filesystem::path assets;
    std::optional<std::filesystem::path> prefs_file;  // none: a fresh in-memory store
    double fps = 60.0;
    bool echo_log = true;
    std::optional<std::filesystem::path> log_file;  // also append the debug log here
    // Where the files under `assets` are read: this machine's, or an APK's packed assets.
    std::shared_ptr<const engine::FileSource> files = engine::local_files();
};

// The assets folder the program was built with.
std::filesystem::path default_assets();

class Session {
public:
    // Throws AssetError or prefs::StoreError with a message for the player.
    explicit Session(const SessionOptions& options);
    ~Session();

    // Opens the splash scene: frame 0.
    void start();
    // The last chance for writes that could not be saved yet: one more try, waiting a little for
    // another process's lock. False, after saying on ERR which keys were not saved, when that fails.
    bool save_before_exit(std::ostream& err);

    engine::World& world() { return *world_; }
    engine::AssetLibrary& assets() { return *assets_; }
    prefs::PrefStore& prefs() { return *prefs_; }
    engine::MemorySink& log_lines() { return *memory_; }
    engine::Log& log() { return log_; }
    // What the frame's input presses on the screen: told the window's size by the window.
    window::UiInput& ui_input() { return *ui_input_; }
    // The advert network; while one of its adverts covers the game, no frame runs.
    admediation::Simulation& ads() { return *ads_; }

private:
    class AdEvents;

    engine::Log log_;
    std::shared_ptr<engine::MemorySink> memory_;
    std::unique_ptr<engine::AssetLibrary> assets_;
    std::unique_ptr<prefs::PrefStore> prefs_;
    const engine::Time* clock_ = nullptr;
    // Declared before the world: the world's last hooks may still call the SDK, and its
    // last checkpoint commits the store.
    std::unique_ptr<prefs::FrameCommit> commits_;
    std::unique_ptr<admediation::Simulation> ads_;
    std::unique_ptr<AdEvents> ad_events_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<window::UiInput> ui_input_;
};

}  // namespace app
