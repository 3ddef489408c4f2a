/*
 * Answers the buttons of the main menu and garage by switching panels, opening links and asking
 * for ads. What it shows of the player's progress comes from the saved values: on_create seeds
 * them on a first run, and on_enable and on_start then copy them into the labels. The labels do
 * not follow the store by themselves, so a changed balance needs another show_cash. The
 * customisation and colour panels go through switch_panels, which asks the ShownVehicle service
 * which vehicle is on show.
 */
#include "frontend/ui_manager.h"

#include <string>

#include "ads/custom_ads.h"
#include "ads/rewards.h"
#include "frontend/shown_vehicle.h"
#include "frontend/store_links.h"
#include "platform/engine/saved_progress.h"
#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"
#include "progress/keys.h"

// Filled in by on_create, so code that goes through it has to run after that.
engine::Slot<UiManager> UiManager::instance;

namespace {

constexpr float kScoreRefreshDelay = 0.01f;
constexpr std::int32_t kUnlockAllCarsCount = 5;

// Only the garage's five vehicles have customisation panels.
constexpr int kCustomisedVehicles = 5;

// What switch_panels leaves on: the panel of the vehicle on show, or none of the five.
enum class Show { OnlyShownVehicle, None };

// Sets the five panels of a vehicle array when a vehicle 0 to 4 is on show; a later vehicle
// has no panels, and nothing changes.
void switch_panels(engine::World& world, engine::List<engine::Ref<engine::GameObject>>& panels, Show show) {
    // index() throws when no carousel has registered a reader, so these panels can be switched
    // only once the garage's carousel exists.
    const std::int32_t shown = world.service<ShownVehicle>().index();
    if (shown < 0 || shown >= kCustomisedVehicles) return;
    // Every element from 0 to 4 is set, so the list needs at least five. With vehicle 3 on show,
    // OnlyShownVehicle turns element 3 on and 0, 1, 2 and 4 off; None turns all five off.
    for (int vehicle = 0; vehicle < kCustomisedVehicles; ++vehicle)
        panels[vehicle]->set_active(show == Show::OnlyShownVehicle && vehicle == shown);
}

// The main menu's first run: "AllCarsUnlock" marks it done.
void seed_first_run(engine::SavedProgress& store) {
    namespace keys = progress::keys;
    // Only the key's presence counts, not its value, which starts at 0. Without this return each
    // launch would put the unlock count back to 5 and overwrite the saved state of the vehicles.
    if (store.has_key(keys::AllCarsUnlock)) return;
    store.set_int(keys::AllCarsUnlock, 0);
    store.set_int(keys::UnlockAllCarsCount, kUnlockAllCarsCount);
    // Vehicle 0 is the one seeded with 1, which is why the loop below starts at 1: from 0 it would
    // overwrite this value.
    store.set_int(progress::car_key(0), 1);
    for (int vehicle = 1; vehicle < progress::main_menu_seeded_vehicle_count; ++vehicle)
        store.set_int(progress::car_key(vehicle), 0);
}

}  // namespace

void UiManager::describe(engine::TypeBuilder<UiManager>& type) {
    // The registered names repeat the members' spelling exactly, odd ones such as modeselctionofff
    // included. instance is static and so goes through class_field, while the other fields belong
    // to each object.
    type.field("carselectioncanvas", &UiManager::carselectioncanvas)
        .field("MainMenupanel", &UiManager::MainMenupanel)
        .field("CompleteCustomizationpanel", &UiManager::CompleteCustomizationpanel)
        .field("OpenColorsPanel", &UiManager::OpenColorsPanel)
        .field("Colorspaneloff", &UiManager::Colorspaneloff)
        .field("totalCash", &UiManager::totalCash)
        .field("exitpanel", &UiManager::exitpanel)
        .field("privacy", &UiManager::privacy)
        .field("rateus", &UiManager::rateus)
        .field("moregames", &UiManager::moregames)
        .field("unlockAllCars", &UiManager::unlockAllCars)
        .class_field("instance", &UiManager::instance)
        .field("lockimage", &UiManager::lockimage)
        .field("buybutton", &UiManager::buybutton)
        .field("selectbutton", &UiManager::selectbutton)
        .field("customization", &UiManager::customization)
        .field("Unlockallcarsbuttons", &UiManager::Unlockallcarsbuttons)
        .field("settingspanel", &UiManager::settingspanel)
        .field("musicbtn", &UiManager::musicbtn)
        .field("musicoff", &UiManager::musicoff)
        .field("modeselctionofff", &UiManager::modeselctionofff)
        .field("controlspanel", &UiManager::controlspanel)
        .operation("OpenGarage", &UiManager::OpenGarage)
        .operation("GaragetoMain", &UiManager::GaragetoMain)
        .operation("Exitpanel", &UiManager::Exitpanel)
        .operation("exityes", &UiManager::exityes)
        .operation("exitno", &UiManager::exitno)
        .operation("MoreGames", &UiManager::MoreGames)
        .operation("moregamesyes", &UiManager::moregamesyes)
        .operation("moregamesno", &UiManager::moregamesno)
        .operation("PrivacyPolicy", &UiManager::PrivacyPolicy)
        .operation("privacyyes", &UiManager::privacyyes)
        .operation("privacyno", &UiManager::privacyno)
        .operation("RateUs", &UiManager::RateUs)
        .operation("rateyes", &UiManager::rateyes)
        .operation("Rateusno", &UiManager::Rateusno)
        .operation("settingpanelOn", &UiManager::settingpanelOn)
        .operation("Settingoff", &UiManager::Settingoff)
        .operation("modeselectionoff", &UiManager::modeselectionoff)
        .operation("Controlspanellloff", &UiManager::Controlspanellloff)
        .operation("UnlockAllCars", &UiManager::UnlockAllCars)
        .operation("CarsUnlock", &UiManager::CarsUnlock)
        .operation("CompleteCustomization", &UiManager::CompleteCustomization)
        .operation("OpenColorPanelComplete", &UiManager::OpenColorPanelComplete)
        .operation("ColortoGarage", &UiManager::ColortoGarage)
        .operation("completecustooff", &UiManager::completecustooff);
}

// --- lifecycle

void UiManager::on_create() {
    instance = this;
    engine::SavedProgress& store = world().prefs();
    // Despite its name, musicoff is the source that plays the menu music. A saved volume of
    // exactly 0 leaves it unstarted and muted; any other value starts it.
    if (store.get_float(progress::keys::musicvolume) != 0.0f) {
        musicoff->Play();
    } else {
        musicoff->set_volume(0.0f);
    }
    seed_first_run(store);
}

void UiManager::on_enable() { show_cash(); }

void UiManager::on_start() {
    // Used without a check, here and in the handlers below, so CustomADS has to have set its
    // instance before this runs.
    CustomADS& ads = *CustomADS::instance;
    ads.HideNativeAd3();
    ads.HideNativeAd4();
    // Reads the count that seed_first_run stored, so the label shows 5 on a first run.
    unlockAllCars->text = std::to_string(world().prefs().get_int(progress::keys::UnlockAllCarsCount));
}

// --- buttons

void UiManager::click() { musicbtn->Play(); }

// GaragetoMain, Exitpanel, settingpanelOn, modeselectionoff and Controlspanellloff end with this
// call. They switch their panels first, so the menu is already in its new state when the ad is
// asked for.
void UiManager::show_interstitial() { CustomADS::instance->CallCustomAds(); }

void UiManager::show_cash() { totalCash->text = std::to_string(world().prefs().get_int(progress::keys::scoretext)); }

void UiManager::OpenGarage() {
    // Swaps the main menu for the car selection; GaragetoMain swaps them back.
    click();
    carselectioncanvas->set_active(true);
    MainMenupanel->set_active(false);
}

void UiManager::GaragetoMain() {
    carselectioncanvas->set_active(false);
    MainMenupanel->set_active(true);
    show_interstitial();
}

void UiManager::Exitpanel() {
    click();
    exitpanel->set_active(true);
    show_interstitial();
}

void UiManager::exityes() {
    click();
    world().app().quit();
}

void UiManager::exitno() {
    click();
    exitpanel->set_active(false);
}

void UiManager::MoreGames() {
    click();
    moregames->set_active(true);
}

void UiManager::moregamesyes() {
    click();
    // The panel stays on after the link is opened, and moregamesno is what turns it off. The
    // privacy and rating panels work the same way.
    world().app().open_url(frontend::developer_page_link(world().app().settings()));
}

void UiManager::moregamesno() {
    click();
    moregames->set_active(false);
}

void UiManager::PrivacyPolicy() {
    click();
    privacy->set_active(true);
}

void UiManager::privacyyes() {
    click();
    world().app().open_url(world().app().settings().privacy_page);
}

void UiManager::privacyno() {
    click();
    privacy->set_active(false);
}

void UiManager::RateUs() {
    click();
    rateus->set_active(true);
}

void UiManager::rateyes() {
    click();
    engine::Application& app = world().app();
    // Uses the running game's own identifier, where the promotion panel takes its ids from the
    // settings.
    app.open_url(frontend::app_details_link(app.settings(), app.identifier()));
}

void UiManager::Rateusno() {
    click();
    rateus->set_active(false);
}

void UiManager::settingpanelOn() {
    click();
    settingspanel->set_active(true);
    show_interstitial();
}

void UiManager::Settingoff() {
    click();
    settingspanel->set_active(false);
}

void UiManager::modeselectionoff() {
    modeselctionofff->set_active(false);
    show_interstitial();
}

void UiManager::Controlspanellloff() {
    controlspanel->set_active(false);
    show_interstitial();
}

void UiManager::UnlockAllCars() {
    CustomADS::instance->rewardedload(std::string(rewards::Unlockallcars));
    // The routine reads the balance once, 0.01 s of game time later. A reward paid after that
    // needs its own show_cash call to reach the label.
    start_routine(showcurrentScore());
}

void UiManager::CarsUnlock() {
    // Switches the garage's buttons to their unlocked state and saves nothing; the stored vehicle
    // keys stay as they are.
    lockimage->set_active(false);
    buybutton->set_active(false);
    selectbutton->set_active(true);
    customization->set_active(true);
    Unlockallcarsbuttons->set_active(false);
}

void UiManager::CompleteCustomization() { switch_panels(world(), CompleteCustomizationpanel, Show::OnlyShownVehicle); }

void UiManager::OpenColorPanelComplete() { switch_panels(world(), OpenColorsPanel, Show::OnlyShownVehicle); }

// Turns off the panels in Colorspaneloff, a separate list from the OpenColorsPanel that
// OpenColorPanelComplete switches. It closes what that opened only where both lists name the same
// panels.
void UiManager::ColortoGarage() { switch_panels(world(), Colorspaneloff, Show::None); }

// Works on the same list as CompleteCustomization. With a vehicle above 4 on show it returns
// early, like the others, and leaves the panels as they are.
void UiManager::completecustooff() { switch_panels(world(), CompleteCustomizationpanel, Show::None); }

engine::Routine UiManager::showcurrentScore() {
    co_await engine::wait_seconds(kScoreRefreshDelay);
    show_cash();
}
