#include "app/session.h"

#include <chrono>
#include <ostream>

#include "app/game_types.h"
#include "frontend/scene_names.h"
#include "platform/engine/type_registry.h"

namespace app {

// The SDK's events reach the game at the start of each frame that runs.
class Session::AdEvents : public engine::EventSource {
public:
    explicit AdEvents(admediation::Simulation& ads) : ads_(ads) {}
    void deliver_events() override { ads_.deliver_events(); }

private:
    admediation::Simulation& ads_;
};

std::filesystem::path default_assets() { return BOULEVARD_ASSETS_DIR; }

Session::Session(const SessionOptions& options) : memory_(std::make_shared<engine::MemorySink>()) {
    register_game_types();
    // Class-wide fields outlive a game in this process; each session is a new game.
    engine::TypeRegistry::global().reset_class_fields();
    log_.add_sink(memory_);
    if (options.echo_log) log_.add_sink(std::make_shared<engine::ConsoleSink>());
    if (options.log_file) log_.add_sink(std::make_shared<engine::FileSink>(options.log_file->string()));
    assets_ = std::make_unique<engine::AssetLibrary>(options.assets, options.files);
    if (!assets_->index_problems().empty()) throw engine::AssetError(assets_->index_problems());
    engine::Settings settings = engine::Settings::load(assets_->settings_file(), assets_->files());
    prefs_ = options.prefs_file ? prefs::PrefStore::open(*options.prefs_file) : prefs::PrefStore::in_memory();
    if (prefs_->notice()) log_.warning(*prefs_->notice());
    if (prefs_->warning()) log_.warning(*prefs_->warning());
    ads_ = std::make_unique<admediation::Simulation>(
        [this] { return clock_ ? clock_->real_time : 0.0; },
        // The game's handlers run inside the failure boundary and name themselves; a fault
        // that still gets out is reported there too. Events come only in frames, so the world is there.
        [this](std::exception_ptr fault) {
            world_->guarded(nullptr, "advert event handler", [&] { std::rethrow_exception(fault); });
        });
    ad_events_ = std::make_unique<AdEvents>(*ads_);
    world_ =
        std::make_unique<engine::World>(engine::WorldSetup{*assets_, *prefs_, log_, std::move(settings), options.fps});
    commits_ = std::make_unique<prefs::FrameCommit>(*prefs_, log_);
    world_->add_frame_end_listener(*commits_);
    world_->service<admediation::SdkLink>().set(ads_.get());
    clock_ = &world_->time();
    world_->add_event_source(*ad_events_);
    world_->set_frame_gate([this] { return ads_->covered().has_value(); });
    ui_input_ = std::make_unique<window::UiInput>(*world_);
    world_->set_input_router(ui_input_.get());
}

Session::~Session() {
    clock_ = nullptr;
    world_->set_input_router(nullptr);
    ui_input_.reset();
    world_.reset();
}

void Session::start() { world_->load_scene(std::string(scenes::splash)); }

bool Session::save_before_exit(std::ostream& err) {
    // Long enough for another process to finish a write, short enough not to hold up quitting.
    constexpr std::chrono::milliseconds lock_wait{500};
    const std::size_t failed = commits_->failed_commits();
    prefs_->set_lock_wait(lock_wait);
    try {
        prefs_->commit();
    } catch (const std::exception& e) {
        std::string keys;
        for (const auto& key : prefs_->pending_keys()) keys += (keys.empty() ? "" : ", ") + key;
        log_.error("saving progress failed " + std::to_string(failed + 1) + " times, the last at exit: " + e.what());
        err << "boulevard: " << e.what() << "\nboulevard: progress not saved: " << keys << '\n';
        return false;
    }
    if (failed > 0) log_.info("saving progress worked at exit, after " + std::to_string(failed) + " failed tries");
    return true;
}

}  // namespace app
