#pragma once
// A world on a temporary assets folder, with its own store and a log kept in
// memory, and Probe: a component that writes each hook it gets into a journal.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/asset_library.h"
#include "platform/engine/log.h"
#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"
#include "platform/prefs/frame_commit.h"
#include "platform/prefs/pref_store.h"
#include "support/temp_dir.h"

namespace engine_test {

class Probe;

// What the probes did, in order: "Car.create", "Car.start", "Car.Ping", ...
std::vector<std::string>& journal();
// The entries of the journal that end in ".hook" (".update", say), in order.
std::vector<std::string> journal_of(const std::string& hook);

// Run right after a probe writes the journal entry they are keyed by ("Car.start").
using Action = std::function<void(Probe&)>;
std::map<std::string, Action>& actions();

class Probe : public engine::Component {
public:
    static void describe(engine::TypeBuilder<Probe>& type);

    void on_create() override { note("create"); }
    void on_enable() override { note("enable"); }
    void on_start() override { note("start"); }
    void on_update() override { note("update"); }
    void on_disable() override { note("disable"); }
    void on_destroy() override { note("destroy"); }
    void on_trigger_enter(engine::GameObject& other) override { note("enter " + other.name()); }

    void Ping() { note("Ping"); }
    void Take(float value);  // "Take 0.5"
    void note(const std::string& what);
    // The journal's name for this probe: its label, else its object's name.
    std::string name() const;

    std::string label;
    std::int32_t count = 0;
    float speed = 0.0f;
    engine::Ref<engine::GameObject> other;
    engine::Ref<Probe> peer;
    engine::BindingList<engine::ArgKind::None> onPing;
    engine::BindingList<engine::ArgKind::Float> onValue;
};

// Relative path in the assets folder -> file text. scenes/empty.json is always there.
using Files = std::map<std::string, std::string>;

enum class Store { InMemory, OnDisk };

class TestWorld {
public:
    explicit TestWorld(const Files& files = {}, Store store = Store::InMemory, double fps = 60.0);
    ~TestWorld();

    engine::World& world() { return *world_; }
    engine::AssetLibrary& assets() { return *assets_; }
    prefs::PrefStore& prefs() { return *prefs_; }
    // Where an on-disk store keeps its file.
    std::filesystem::path store_file() const { return dir_ / "prefs.sqlite3"; }
    std::filesystem::path file(const std::string& relative) const { return dir_ / relative; }

    // Lines the log wrote at error level, in order.
    std::vector<std::string> errors() const;
    void run_frames(int count);
    // Makes probed objects until one of them, or its probe, takes the handle slot
    // `index` (the table reuses freed slots); false if none did in 100 tries.
    bool reuse_handle_slot(std::uint32_t index);
    // The object at `path` in the kept or the active scene, and its first probe; throws when there is none.
    Probe& probe(const std::string& path);
    engine::GameObject& object(const std::string& path);

private:
    prefs_test::TempDir dir_;
    std::unique_ptr<prefs::PrefStore> prefs_;
    std::shared_ptr<engine::MemorySink> sink_ = std::make_shared<engine::MemorySink>();
    engine::Log log_;
    std::unique_ptr<engine::AssetLibrary> assets_;
    std::unique_ptr<prefs::FrameCommit> commits_;
    std::unique_ptr<engine::World> world_;
};

// Writes a file, making its folders.
void write_file(const std::filesystem::path& file, const std::string& text);

// Throw the faults the failure boundary stands for, the way game code meets them.
void use_empty_reference();
void index_past_the_end();

}  // namespace engine_test
