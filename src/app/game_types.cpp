/*
 * Fills the global type registry, pairing each component class with a text name. The vehicle kit's
 * types go in first, then the game's own. Each name equals its class name letter for letter, odd
 * capitals included, as in GamePLayUI and dontDestroyAds. A new component type needs its header
 * among the includes and an add line here. check_assets calls this before it loads anything, and
 * other code that depends on the registered types must keep that order.
 */
#include "app/game_types.h"

#include "ads/ad_visibility.h"
#include "ads/custom_ads.h"
#include "frontend/cross_promotion.h"
#include "frontend/splash_manager.h"
#include "frontend/ui_manager.h"
#include "frontend/volume_setting.h"
#include "gameplay/bonus_cash.h"
#include "gameplay/camera_move.h"
#include "gameplay/checkpoint_guide.h"
#include "gameplay/drive_summary.h"
#include "gameplay/game_play_ui.h"
#include "gameplay/hud_feedback.h"
#include "gameplay/manager.h"
#include "gameplay/mission_triggers.h"
#include "gameplay/random_mission.h"
#include "gameplay/speedometer.h"
#include "gameplay/stuck_hint.h"
#include "gameplay/touch_steering_panel.h"
#include "garage/access_colors.h"
#include "garage/car_selection_example.h"
#include "garage/customization.h"
#include "garage/vehicle_figures.h"
#include "platform/engine/type_builder.h"
#include "platform/vehiclekit/kit_types.h"
#include "selection/character_selection.h"

namespace app {

void register_game_types() {
    vehiclekit::register_vehiclekit_types();
    // Bound by reference, so that the additions land in the registry global() returns and not in a
    // local copy.
    engine::TypeRegistry& types = engine::TypeRegistry::global();
    // The text is independent of the C++ name: renaming a class leaves the name it is registered
    // under unchanged unless the string is edited as well.
    types.add<SplashManager>("SplashManager");
    types.add<CustomADS>("CustomADS");
    types.add<dontDestroyAds>("dontDestroyAds");
    types.add<diaEnableAd>("diaEnableAd");
    types.add<diaDisableAd>("diaDisableAd");
    types.add<UiManager>("UiManager");
    types.add<SoundsAll>("SoundsAll");
    types.add<ButtonSounds>("ButtonSounds");
    types.add<crossPromotion>("crossPromotion");
    types.add<GamePLayUI>("GamePLayUI");
    types.add<randomMission>("randomMission");
    types.add<GPmission>("GPmission");
    types.add<LevelFailed>("LevelFailed");
    types.add<healthIncrease>("healthIncrease");
    types.add<CollisionDetecttwo>("CollisionDetecttwo");
    types.add<CollisionDestruction>("CollisionDestruction");
    types.add<CameraMove>("CameraMove");
    types.add<Manager>("Manager");
    types.add<Speedometer>("Speedometer");
    types.add<TouchSteeringPanel>("TouchSteeringPanel");
    types.add<CheckpointGuide>("CheckpointGuide");
    types.add<HudFeedback>("HudFeedback");
    types.add<StuckHint>("StuckHint");
    types.add<DriveSummary>("DriveSummary");
    types.add<CarSelectionExample>("CarSelectionExample");
    types.add<Customization>("Customization");
    types.add<AccessColors>("AccessColors");
    types.add<VehicleFigures>("VehicleFigures");
    types.add<CharacterSelection>("CharacterSelection");
}

}  // namespace app
