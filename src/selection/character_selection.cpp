#include "selection/character_selection.h"

#include <string>

#include "ads/custom_ads.h"
#include "ads/rewards.h"
#include "frontend/scene_names.h"
#include "frontend/ui_manager.h"
#include "gameplay/game_play_ui.h"
#include "garage/car_selection_example.h"
#include "platform/engine/saved_progress.h"
#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"
#include "progress/keys.h"

namespace {

constexpr float kModeLoadingTime = 3.0f;

// "traffic": mode one drives with traffic, mode two without.
constexpr std::int32_t kTrafficOnMode = 0;
constexpr std::int32_t kTrafficOffMode = 1;

}  // namespace

void CharacterSelection::describe(engine::TypeBuilder<CharacterSelection>& type) {
    type.field("characters", &CharacterSelection::characters)
        .field("selectedCharacter", &CharacterSelection::selectedCharacter)
        .field("lockimage", &CharacterSelection::lockimage)
        .field("buybutton", &CharacterSelection::buybutton)
        .field("selectbutton", &CharacterSelection::selectbutton)
        .field("prices", &CharacterSelection::prices)
        .field("Characterpanel", &CharacterSelection::Characterpanel)
        .field("lOADINGaCTIVE", &CharacterSelection::lOADINGaCTIVE)
        .field("SLIDER", &CharacterSelection::SLIDER)
        .field("PaelMode", &CharacterSelection::PaelMode)
        .field("controlspanel", &CharacterSelection::controlspanel)
        .field("priceone", &CharacterSelection::priceone)
        .field("pricetwo", &CharacterSelection::pricetwo)
        .field("loadingtwo", &CharacterSelection::loadingtwo)
        .field("slidertwo", &CharacterSelection::slidertwo)
        .operation("NextCharacter", &CharacterSelection::NextCharacter)
        .operation("PreviousCharacter", &CharacterSelection::PreviousCharacter)
        .operation("CheckPlayerAvalibility", &CharacterSelection::CheckPlayerAvalibility)
        .operation("buycharac", &CharacterSelection::buycharac)
        .operation("YesBuyCHaracter", &CharacterSelection::YesBuyCHaracter)
        .operation("NoNuyChara", &CharacterSelection::NoNuyChara)
        .operation("unlockCharOnRwd", &CharacterSelection::unlockCharOnRwd)
        .operation("showAds", &CharacterSelection::showAds)
        .operation("cHARACTERNEXT", &CharacterSelection::cHARACTERNEXT)
        .operation("OffLoading", &CharacterSelection::OffLoading)
        .operation("ModeOne", &CharacterSelection::ModeOne)
        .operation("Modetwo", &CharacterSelection::Modetwo)
        .operation("touchcontrols", &CharacterSelection::touchcontrols)
        .operation("GyroControls", &CharacterSelection::GyroControls);
}

// The character carousel's first run: "Character4" marks it done.
void CharacterSelection::on_create() {
    engine::SavedProgress& store = world().prefs();
    if (store.has_key(progress::character_key(progress::seeded_character_count - 1))) return;
    store.set_int(progress::character_key(0), 1);
    for (int character = 1; character < progress::seeded_character_count; ++character)
        store.set_int(progress::character_key(character), 0);
}

// --- the carousel

void CharacterSelection::NextCharacter() { browse(Direction::Forward); }

void CharacterSelection::PreviousCharacter() { browse(Direction::Back); }

void CharacterSelection::browse(Direction direction) {
    // Both figures are looked up before anything changes: a shown index with no
    // character leaves the carousel as it was.
    engine::GameObject& shown = *characters[selectedCharacter];
    const auto count = static_cast<std::int32_t>(characters.size());
    const std::int32_t next =
        direction == Direction::Forward ? (selectedCharacter + 1) % count : (selectedCharacter - 1 + count) % count;
    engine::GameObject& coming = *characters[next];

    shown.set_active(false);
    selectedCharacter = next;
    coming.set_active(true);
    CheckPlayerAvalibility();
}

void CharacterSelection::CheckPlayerAvalibility() {
    const bool unlocked = world().prefs().get_int(progress::character_key(selectedCharacter)) == 1;
    lockimage->set_active(!unlocked);
    buybutton->set_active(!unlocked);
    selectbutton->set_active(unlocked);

    // Only characters 1 and 2 have a price label; they follow the index, locked or not.
    switch (selectedCharacter) {
        case 0:
            priceone->set_active(false);
            pricetwo->set_active(false);
            break;
        case 1:
            priceone->set_active(true);
            pricetwo->set_active(false);
            break;
        case 2:
            pricetwo->set_active(true);
            priceone->set_active(false);
            break;
        default:
            break;
    }
}

// --- buying

void CharacterSelection::buycharac() { Characterpanel->set_active(true); }

void CharacterSelection::NoNuyChara() { Characterpanel->set_active(false); }

void CharacterSelection::YesBuyCHaracter() {
    // A shown index with no price or no figure buys nothing.
    const std::int32_t price = prices[selectedCharacter];
    static_cast<void>(*characters[selectedCharacter]);
    const std::string unlock_key = progress::character_key(selectedCharacter);

    engine::SavedProgress& store = world().prefs();
    const std::int32_t balance = store.get_int(progress::keys::scoretext);
    if (balance < price) {
        engine::GameObject& short_of_cash = *CarSelectionExample::instance->notenoughcash;
        Characterpanel->set_active(false);
        short_of_cash.set_active(true);
        return;
    }

    // Everything the purchase shows is looked up before the first write, so that
    // a missing piece cannot take the cash and leave the character locked.
    engine::Text& cash = *UiManager::instance->totalCash;
    engine::GameObject& lock = *lockimage;
    engine::GameObject& buy = *buybutton;
    engine::GameObject& confirm = *Characterpanel;
    engine::GameObject& select = *selectbutton;

    store.set_int(progress::keys::scoretext, balance - price);
    cash.text = std::to_string(store.get_int(progress::keys::scoretext));
    lock.set_active(false);
    buy.set_active(false);
    confirm.set_active(false);
    select.set_active(true);
    store.set_int(unlock_key, 1);
}

void CharacterSelection::unlockCharOnRwd() {
    if (selectedCharacter == 1) CustomADS::instance->rewardedload(std::string(rewards::rwdChar1));
    if (selectedCharacter == 2) CustomADS::instance->rewardedload(std::string(rewards::rwdChar2));
    // Buys with whatever the balance is by then: the reward if it came, else the player's own cash.
    invoke("YesBuyCHaracter", rewards::purchase_delay);
}

void CharacterSelection::showAds() { CustomADS::instance->CallCustomAds(); }

// --- character -> mode -> steering

void CharacterSelection::cHARACTERNEXT() {
    lOADINGaCTIVE->set_active(true);
    SLIDER->set_value(1.0f);
    invoke("OffLoading", kModeLoadingTime);
}

void CharacterSelection::OffLoading() {
    lOADINGaCTIVE->set_active(false);
    PaelMode->set_active(true);
}

void CharacterSelection::ModeOne() { choose_mode(Traffic::On); }

void CharacterSelection::Modetwo() { choose_mode(Traffic::Off); }

void CharacterSelection::choose_mode(Traffic traffic) {
    // One guard over the whole choice, each failure ending it silently. In the garage
    // there is no live gameplay HUD, so the last step fails there by design: the mode
    // reaches the drive through "traffic", which the HUD reads when it is created.
    try {
        CustomADS::instance->CallCustomAds();
        controlspanel->set_active(true);
        world().prefs().set_int(progress::keys::traffic, traffic == Traffic::On ? kTrafficOnMode : kTrafficOffMode);
        GamePLayUI::instance->trafficobjects->set_active(traffic == Traffic::On);
    } catch (...) {
    }
}

void CharacterSelection::touchcontrols() { drive_with(vehiclekit::MobileController::Touch); }

void CharacterSelection::GyroControls() { drive_with(vehiclekit::MobileController::Tilt); }

// The kit keeps the steering method for the rest of the game, the drive included.
void CharacterSelection::drive_with(vehiclekit::MobileController steering) {
    vehiclekit::VehicleKit::of(world()).set_mobile_controller(steering);
    loadingtwo->set_active(true);
    start_routine(Loadingtwo(std::string(scenes::gameplay)));
}

engine::Routine CharacterSelection::Loadingtwo(std::string levelName) {
    return frontend::run_loading_screen(world(), {std::nullopt, slidertwo, frontend::kDriveLoadingDelay},
                                        std::move(levelName));
}
