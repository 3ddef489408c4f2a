/*
 * Applies the stored sound and traffic settings when the level's interface is created, then
 * handles pausing and leaving. Pausing sets the world's time scale to zero, and Resume, Restart
 * and Home each set it back to one. Restart and Home both leave through the Loading routine and
 * differ in the scene they name.
 */
#include "gameplay/game_play_ui.h"

#include "ads/custom_ads.h"
#include "frontend/scene_names.h"
#include "platform/engine/saved_progress.h"
#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"
#include "progress/keys.h"

engine::Slot<GamePLayUI> GamePLayUI::instance;

namespace {
constexpr std::int32_t kTrafficOff = 1;
}  // namespace

void GamePLayUI::describe(engine::TypeBuilder<GamePLayUI>& type) {
    type.class_field("instance", &GamePLayUI::instance)
        .field("Pausepanel", &GamePLayUI::Pausepanel)
        .field("loading", &GamePLayUI::loading)
        .field("slider", &GamePLayUI::slider)
        .field("trafficobjects", &GamePLayUI::trafficobjects)
        .field("soundbtn", &GamePLayUI::soundbtn)
        .operation("PausePAnelActive", &GamePLayUI::PausePAnelActive)
        .operation("Resume", &GamePLayUI::Resume)
        .operation("Restart", &GamePLayUI::Restart)
        .operation("Home", &GamePLayUI::Home);
}

void GamePLayUI::on_create() {
    namespace keys = progress::keys;
    instance = this;
    const engine::SavedProgress& store = world().prefs();
    if (store.get_float(keys::soundvolume) != 0.0f)
        soundbtn->Play();
    else
        soundbtn->Stop();
    // Only the stored value 1 switches traffic off; any other number leaves it on.
    trafficobjects->set_active(store.get_int(keys::traffic) != kTrafficOff);
}

void GamePLayUI::PausePAnelActive() {
    Pausepanel->set_active(true);
    world().set_time_scale(0.0f);
    CustomADS::instance->CallCustomAds();
}

void GamePLayUI::Resume() {
    world().set_time_scale(1.0f);
    Pausepanel->set_active(false);
}

void GamePLayUI::Restart() {
    // The scale belongs to the world, not to the panel, so it has to be restored here too: this
    // path does not go through Resume.
    world().set_time_scale(1.0f);
    start_routine(Loading(world().active_scene().name()));
}

void GamePLayUI::Home() {
    world().set_time_scale(1.0f);
    start_routine(Loading(std::string(scenes::garage)));
    CustomADS::instance->CallCustomAds();
}

// The name is taken by value and moved on, because the callers pass temporaries that are gone once
// the routine has been started.
engine::Routine GamePLayUI::Loading(std::string levelName) {
    return frontend::run_loading_screen(world(), {loading, slider, frontend::kPanelLoadingDelay}, std::move(levelName));
}
