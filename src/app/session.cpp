#include "app/session.h"

#include "app/game_types.h"
#include "frontend/scene_names.h"

namespace app {

std::filesystem::path default_assets() { return BOULEVARD_ASSETS_DIR; }

Session::Session(const SessionOptions& options) : memory_(std::make_shared<engine::MemorySink>()) {
    register_game_types();
    log_.add_sink(memory_);
    if (options.echo_log) log_.add_sink(std::make_shared<engine::ConsoleSink>());
    assets_ = std::make_unique<engine::AssetLibrary>(options.assets);
    engine::Settings settings = engine::Settings::load(assets_->settings_file());
    prefs_ = options.prefs_file ? prefs::PrefStore::open(*options.prefs_file) : prefs::PrefStore::in_memory();
    if (prefs_->notice()) log_.warning(*prefs_->notice());
    engine::WorldSetup setup;
    setup.assets = assets_.get();
    setup.prefs = prefs_.get();
    setup.log = &log_;
    setup.settings = std::move(settings);
    setup.fps = options.fps;
    world_ = std::make_unique<engine::World>(setup);
}

Session::~Session() = default;

void Session::start() { world_->load_scene(std::string(scenes::splash)); }

}  // namespace app
