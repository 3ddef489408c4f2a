/*
 * Spawns each catalogue vehicle on one spot, shows the one at selectedIndex, and sells vehicles
 * and paint against the cash in the saved progress. Start-up fills the vehicle list and the paint
 * flags; after that a carousel step moves selectedIndex, and the lock overlay, price labels, paint
 * buttons and purchases follow it. A purchase goes from its confirmation panel through a balance
 * test to the saved keys, then updates the screen. Tables of member pointers let one routine sell
 * the four colours kept per vehicle, while black has its own path and a single key.
 */
#include "garage/car_selection_example.h"

#include <array>
#include <optional>
#include <string_view>

#include "ads/custom_ads.h"
#include "ads/rewards.h"
#include "frontend/scene_names.h"
#include "frontend/shown_vehicle.h"
#include "frontend/ui_manager.h"
#include "platform/engine/saved_progress.h"
#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"
#include "platform/vehiclekit/vehicle_kit.h"
#include "progress/keys.h"

using Self = CarSelectionExample;

// Filled in on_create. The reader handed to ShownVehicle goes through this slot on each call, so
// it follows the carousel created last.
engine::Slot<CarSelectionExample> CarSelectionExample::instance;
// The number in a flag's name is the vehicle index plus one: red1 belongs to vehicle 0 and red5 to
// vehicle 4. Being static, the flags start at zero and mean nothing until take_paint_flags fills
// them.
std::int32_t CarSelectionExample::red1, CarSelectionExample::red2, CarSelectionExample::red3, CarSelectionExample::red4,
    CarSelectionExample::red5;
std::int32_t CarSelectionExample::green1, CarSelectionExample::green2, CarSelectionExample::green3,
    CarSelectionExample::green4, CarSelectionExample::green5;
std::int32_t CarSelectionExample::blue1, CarSelectionExample::blue2, CarSelectionExample::blue3,
    CarSelectionExample::blue4, CarSelectionExample::blue5;
std::int32_t CarSelectionExample::yellow1, CarSelectionExample::yellow2, CarSelectionExample::yellow3,
    CarSelectionExample::yellow4, CarSelectionExample::yellow5;
// A single flag, to match the single black key.
std::int32_t CarSelectionExample::black1;

namespace garage {

// One paint colour on sale: its keys, price, confirmation panel, and the buttons and
// locks of its slots.
struct PaintGoods {
    progress::Paint paint;
    std::int32_t price;
    // Pointers to members, because the tables are file-wide constants that belong to no component;
    // each use binds them to the current one with this->*.
    engine::Ref<engine::GameObject> Self::*panel;
    // Both lists are indexed through slot_of, unlike flags below, which takes the vehicle index
    // directly.
    engine::List<engine::Ref<engine::Button>> Self::*buttons;
    engine::List<engine::Ref<engine::GameObject>> Self::*locks;
    std::array<std::int32_t*, progress::painted_vehicle_count> flags;  // by vehicle index
};

}  // namespace garage

namespace {

using garage::PaintGoods;

// The flags must stand in vehicle order, since confirm_paint picks one by selectedIndex; one out
// of place would gate another vehicle's purchase.
const PaintGoods kRed{progress::Paint::Red, 700,
                      &Self::RedBuyPanel,   &Self::RedoneImage,
                      &Self::RedLockImage,  {&Self::red1, &Self::red2, &Self::red3, &Self::red4, &Self::red5}};
const PaintGoods kGreen{
    progress::Paint::Green, 300,
    &Self::GreenBuyPanel,   &Self::GreenoneImage,
    &Self::GreenLockImage,  {&Self::green1, &Self::green2, &Self::green3, &Self::green4, &Self::green5}};
const PaintGoods kBlue{progress::Paint::Blue, 1000,
                       &Self::BlueBuyPanel,   &Self::BlueoneImage,
                       &Self::BlueLockImage,  {&Self::blue1, &Self::blue2, &Self::blue3, &Self::blue4, &Self::blue5}};
const PaintGoods kYellow{
    progress::Paint::Yellow, 300,
    &Self::YellowBuyPanel,   &Self::YellowonwImage,
    &Self::YellowLockImage,  {&Self::yellow1, &Self::yellow2, &Self::yellow3, &Self::yellow4, &Self::yellow5}};
// Black is left out because its key does not depend on the vehicle and it has one button instead
// of a list; the code that walks this array handles black separately.
const std::array<const PaintGoods*, 4> kKeyedPaints{&kRed, &kGreen, &kBlue, &kYellow};

// One black key serves every vehicle; the balance test and the charge use this one price.
constexpr std::int32_t kBlackPrice = 1300;

// The paint button lists hold vehicle 0 in their last slot, vehicle 1 in the first.
constexpr std::ptrdiff_t slot_of(std::int32_t vehicle) {
    // Adding the count before taking one away keeps the dividend from going negative for vehicle
    // 0. With five painted vehicles, vehicle 0 gives 4 % 5 = 4, vehicle 1 gives 5 % 5 = 0 and
    // vehicle 4 gives 8 % 5 = 3.
    return (vehicle + progress::painted_vehicle_count - 1) % progress::painted_vehicle_count;
}

// The carousel's length comes from the kit's catalogue, not from this count, so callers test the
// index here before they build a paint key or index a flag.
bool has_paint_keys(std::int32_t vehicle) { return vehicle >= 0 && vehicle < progress::painted_vehicle_count; }

// What a rewarded unlock asks the ad manager for, by vehicle index.
std::optional<std::string_view> rewarded_unlock_text(std::int32_t vehicle) {
    constexpr std::array<std::string_view, 4> texts{rewards::rwdCar1, rewards::rwdCar2, rewards::rwdCar3,
                                                    rewards::rwdCar4};
    // The table starts at vehicle 1: vehicle 1 reads texts[0], vehicle 4 reads texts[3], and 0 or
    // 5 gives no text.
    if (vehicle < 1 || vehicle > static_cast<std::int32_t>(texts.size())) return std::nullopt;
    return texts[static_cast<std::size_t>(vehicle - 1)];
}

// The garage's first run: "Car4" marks it done.
void seed_first_run(engine::SavedProgress& store) {
    // The key's presence decides, not its value, because the marker itself is stored as 0.
    if (store.has_key(progress::car_key(progress::garage_seeded_vehicle_count - 1))) return;
    // Vehicle 0 is owned from the outset: CheckCarAvailability takes 1 as unlocked.
    store.set_int(progress::car_key(0), 1);
    // Counting upwards writes the marker key last, so a run that stops earlier leaves it absent
    // and the next one seeds again.
    for (int vehicle = 1; vehicle < progress::garage_seeded_vehicle_count; ++vehicle)
        store.set_int(progress::car_key(vehicle), 0);
}

}  // namespace

// YesBuyCar has to stay registered under exactly that string, because unlockRwdCar schedules it by
// name. Static members are registered through class_field, per-component ones through field.
void CarSelectionExample::describe(engine::TypeBuilder<CarSelectionExample>& type) {
    type.class_field("instance", &Self::instance)
        .field("_spawnedVehicles", &Self::_spawnedVehicles)
        .field("spawnPosition", &Self::spawnPosition)
        .field("selectedIndex", &Self::selectedIndex)
        .field("vehicleCamera", &Self::vehicleCamera)
        .field("nextScene", &Self::nextScene)
        .field("CarsLockPanel", &Self::CarsLockPanel)
        .field("Selectbuttonoff", &Self::Selectbuttonoff)
        .field("prices", &Self::prices)
        .field("buypanel", &Self::buypanel)
        .field("notenoughcash", &Self::notenoughcash)
        .field("RedoneImage", &Self::RedoneImage)
        .field("RedLockImage", &Self::RedLockImage)
        .field("GreenoneImage", &Self::GreenoneImage)
        .field("GreenLockImage", &Self::GreenLockImage)
        .field("BlueoneImage", &Self::BlueoneImage)
        .field("BlueLockImage", &Self::BlueLockImage)
        .field("YellowonwImage", &Self::YellowonwImage)
        .field("YellowLockImage", &Self::YellowLockImage)
        .field("Blackoneimage", &Self::Blackoneimage)
        .field("BlckLocKImage", &Self::BlckLocKImage)
        .class_field("red1", &Self::red1)
        .class_field("red2", &Self::red2)
        .class_field("red3", &Self::red3)
        .class_field("red4", &Self::red4)
        .class_field("red5", &Self::red5)
        .class_field("green1", &Self::green1)
        .class_field("green2", &Self::green2)
        .class_field("green3", &Self::green3)
        .class_field("green4", &Self::green4)
        .class_field("green5", &Self::green5)
        .class_field("blue1", &Self::blue1)
        .class_field("blue2", &Self::blue2)
        .class_field("blue3", &Self::blue3)
        .class_field("blue4", &Self::blue4)
        .class_field("blue5", &Self::blue5)
        .class_field("yellow1", &Self::yellow1)
        .class_field("yellow2", &Self::yellow2)
        .class_field("yellow3", &Self::yellow3)
        .class_field("yellow4", &Self::yellow4)
        .class_field("yellow5", &Self::yellow5)
        .class_field("black1", &Self::black1)
        .field("RedBuyPanel", &Self::RedBuyPanel)
        .field("GreenBuyPanel", &Self::GreenBuyPanel)
        .field("BlueBuyPanel", &Self::BlueBuyPanel)
        .field("YellowBuyPanel", &Self::YellowBuyPanel)
        .field("BlackBuyPanel", &Self::BlackBuyPanel)
        .field("sliderloading", &Self::sliderloading)
        .field("Loadingscreenn", &Self::Loadingscreenn)
        .field("characterparenton", &Self::characterparenton)
        .field("panel", &Self::panel)
        .field("objects", &Self::objects)
        .field("selectionon", &Self::selectionon)
        .field("priceone", &Self::priceone)
        .field("pricetwo", &Self::pricetwo)
        .field("pricethree", &Self::pricethree)
        .field("pricefour", &Self::pricefour)
        .operation("CreateVehicles", &Self::CreateVehicles)
        .operation("SpawnVehicle", &Self::SpawnVehicle)
        .operation("NextVehicle", &Self::NextVehicle)
        .operation("PreviousVehicle", &Self::PreviousVehicle)
        .operation("CheckCarAvailability", &Self::CheckCarAvailability)
        .operation("SelectVehicle", &Self::SelectVehicle)
        .operation("DeSelectVehicle", &Self::DeSelectVehicle)
        .operation("BacktoGarage", &Self::BacktoGarage)
        .operation("OpenScene", &Self::OpenScene)
        .operation("BuyCar", &Self::BuyCar)
        .operation("YesBuyCar", &Self::YesBuyCar)
        .operation("NoBuyCar", &Self::NoBuyCar)
        .operation("OkPanel", &Self::OkPanel)
        .operation("unlockRwdCar", &Self::unlockRwdCar)
        .operation("RedColor", &Self::RedColor)
        .operation("RedYes", &Self::RedYes)
        .operation("RedNo", &Self::RedNo)
        .operation("GreenColor", &Self::GreenColor)
        .operation("GreenYes", &Self::GreenYes)
        .operation("GreenNo", &Self::GreenNo)
        .operation("BlueColor", &Self::BlueColor)
        .operation("BlueYes", &Self::BlueYes)
        .operation("BlueNo", &Self::BlueNo)
        .operation("YellowColor", &Self::YellowColor)
        .operation("YellowYes", &Self::YellowYes)
        .operation("YellowNo", &Self::YellowNo)
        .operation("BlackColor", &Self::BlackColor)
        .operation("BlackYes", &Self::BlackYes)
        .operation("BlackNo", &Self::BlackNo)
        .operation("CheckUnlockedColors", &Self::CheckUnlockedColors)
        .operation("Buttoncharacter", &Self::Buttoncharacter);
}

// --- lifecycle

void CarSelectionExample::on_create() {
    instance = this;
    // Read through the slot each time, as the menu's panels read the carousel in its slot.
    world().service<ShownVehicle>().read_from([] { return CarSelectionExample::instance->selectedIndex; });
    // Done at creation so that the vehicle keys exist before CheckCarAvailability first reads
    // them.
    seed_first_run(world().prefs());
}

// The lock overlay, the Select button and the price labels stay as the scene set them
// until the first step of the carousel.
void CarSelectionExample::on_start() {
    // The camera has to be found before CreateVehicles, which ends by turning its circling on;
    // with no camera that step does nothing.
    if (!vehicleCamera) vehicleCamera = vehiclekit::VehicleKit::find_camera(world());
    CreateVehicles();
    take_paint_flags();
    CheckUnlockedColors();
}

// Read with 1 for an absent key, unlike every other reader of these keys.
void CarSelectionExample::take_paint_flags() {
    const engine::SavedProgress& store = world().prefs();
    // With that default, a colour with no stored key gets flag 1, the value confirm_paint requires
    // before it sells. A stored 0 gives flag 0, and confirm_paint then returns without selling.
    for (const PaintGoods* goods : kKeyedPaints)
        for (int vehicle = 0; vehicle < progress::painted_vehicle_count; ++vehicle)
            *goods->flags[static_cast<std::size_t>(vehicle)] =
                store.get_int(progress::paint_key(goods->paint, vehicle), 1);
    black1 = store.get_int(progress::keys::Black11, 1);
}

// --- the carousel

void CarSelectionExample::CreateVehicles() {
    vehiclekit::VehicleKit& kit = vehiclekit::VehicleKit::of(world());
    const engine::GameObject& spot = *spawnPosition;
    for (std::size_t i = 0; i < kit.catalogue_size(world()); ++i) {
        // The vehicles start as display pieces: unregistered, locked and with the engine off.
        // SelectVehicle is what registers one, starts it and gives it control.
        vehiclekit::VehicleController& vehicle =
            kit.spawn(world(), i, spot.world_position(), spot.world_rotation(), vehiclekit::Registration::Unregistered,
                      vehiclekit::Control::Locked, vehiclekit::EngineState::Off);
        vehicle.game_object().set_active(false);
        // A vehicle's position in this list is the index used for prices and saved keys, so the
        // catalogue order has to agree with both.
        _spawnedVehicles.push_back(vehicle);
    }
    // Everything is hidden at this point, so this brings up the selected vehicle. It needs at
    // least one vehicle in the list.
    SpawnVehicle();
    set_car_selection_camera(Circling::On);
}

// Showing a vehicle enables its body's paint again, which puts its saved paint back.
void CarSelectionExample::SpawnVehicle() {
    // Hiding all of them first means the previous index need not be known; they share one spot, so
    // two active at once would overlap.
    for (const engine::Ref<vehiclekit::VehicleController>& vehicle : _spawnedVehicles)
        vehicle->game_object().set_active(false);
    vehiclekit::VehicleController& shown = shown_vehicle();
    shown.game_object().set_active(true);
    // This only tells the kit which vehicle is the active one; registration and control wait for
    // SelectVehicle.
    vehiclekit::VehicleKit::of(world()).active_player_vehicle = shown;
}

// Steps forward and wraps: with five vehicles, 4 becomes 5, which is past the last index, and so
// returns to 0. The index is settled before the three calls because each of them reads it.
void CarSelectionExample::NextVehicle() {
    selectedIndex += 1;
    if (selectedIndex > static_cast<std::int32_t>(_spawnedVehicles.size()) - 1) selectedIndex = 0;
    CheckCarAvailability();
    SpawnVehicle();
    CheckUnlockedColors();
}

// Steps back and wraps the other way: 0 becomes -1, which turns into the last index, 4 with five
// vehicles.
void CarSelectionExample::PreviousVehicle() {
    selectedIndex -= 1;
    if (selectedIndex < 0) selectedIndex = static_cast<std::int32_t>(_spawnedVehicles.size()) - 1;
    CheckCarAvailability();
    SpawnVehicle();
    CheckUnlockedColors();
}

// The lock overlay and the Select button take opposite states from one test, so exactly one of
// them is set active for the vehicle on show.
void CarSelectionExample::CheckCarAvailability() {
    const bool unlocked = world().prefs().get_int(progress::car_key(selectedIndex)) == 1;
    CarsLockPanel->set_active(!unlocked);
    Selectbuttonoff->set_active(unlocked);

    // Vehicle 0 has no price label; a vehicle after 4 leaves the labels as they are.
    const std::array<engine::Ref<engine::GameObject>*, 4> labels{&priceone, &pricetwo, &pricethree, &pricefour};
    // The overlay and the Select button have already been updated by now; only the labels are
    // skipped.
    if (selectedIndex < 0 || selectedIndex > static_cast<std::int32_t>(labels.size())) return;
    // The labels start at vehicle 1: index 2 turns on labels[1], which is pricetwo, and the loop
    // hides the other three. Index 0 turns none on and the loop hides all four.
    if (selectedIndex > 0) (*labels[static_cast<std::size_t>(selectedIndex - 1)])->set_active(true);
    for (std::size_t i = 0; i < labels.size(); ++i)
        if (static_cast<std::int32_t>(i) + 1 != selectedIndex) (*labels[i])->set_active(false);
}

// Hands the vehicle on show to the player: it is registered, started and unlocked for driving, the
// choice is saved, and the character area replaces the carousel. BacktoGarage reverses the panel
// changes and DeSelectVehicle the vehicle's.
void CarSelectionExample::SelectVehicle() {
    vehiclekit::VehicleController& vehicle = shown_vehicle();
    UiManager::instance->click();
    vehiclekit::VehicleKit& kit = vehiclekit::VehicleKit::of(world());
    kit.register_player_vehicle(vehicle);
    kit.start_engine(vehicle);
    vehicle.can_control = true;
    // Saved on selection, not on browsing, so stepping through the carousel leaves the last choice
    // in place.
    world().prefs().set_int(progress::keys::SelectedRCCVehicle, selectedIndex);
    set_car_selection_camera(Circling::Off);
    characterparenton->set_active(true);
    objects->set_active(true);
    panel->set_active(true);
    // The carousel's own controls go while the character area is open, so that its arrows
    // cannot swap the vehicle on show for another under a selected one; Back shows them again.
    selectionon->set_active(false);
}

// Puts the shown vehicle back on the spot, at rest; "SelectedRCCVehicle" keeps the choice.
void CarSelectionExample::DeSelectVehicle() {
    vehiclekit::VehicleController& vehicle = shown_vehicle();
    UiManager::instance->click();
    vehiclekit::VehicleKit::of(world()).deregister_player_vehicle();
    const engine::GameObject& spot = *spawnPosition;
    engine::Transform& place = vehicle.game_object().transform();
    place.position = spot.world_position();
    place.rotation = spot.world_rotation();
    vehicle.throttle_input = 0.0f;
    vehicle.engine_running = false;
    vehicle.can_control = false;
    engine::Rigidbody& body = vehicle.rigidbody();
    body.ResetInertiaTensor();
    // Moving the transform does not stop a rigid body; with its old velocities it would carry on
    // and leave the spot.
    body.velocity = glm::vec3(0.0f);
    body.angularVelocity = glm::vec3(0.0f);
    set_car_selection_camera(Circling::On);
}

// Reverses the panel changes of SelectVehicle, then lets DeSelectVehicle park the car and restart
// the circling camera. The ad call comes last, once the garage is back in order.
void CarSelectionExample::BacktoGarage() {
    UiManager::instance->click();
    characterparenton->set_active(false);
    objects->set_active(false);
    panel->set_active(false);
    selectionon->set_active(true);
    DeSelectVehicle();
    CustomADS::instance->CallCustomAds();
}

// Loads nextScene directly, without the loading screen that Buttoncharacter puts up.
void CarSelectionExample::OpenScene() { world().load_scene(nextScene); }

// Relies on selectedIndex lying within the list; the wrapping in NextVehicle and PreviousVehicle
// keeps it there as long as the list is not empty.
vehiclekit::VehicleController& CarSelectionExample::shown_vehicle() { return *_spawnedVehicles[selectedIndex]; }

// A camera without the car-selection behaviour, or no camera at all, is left alone.
void CarSelectionExample::set_car_selection_camera(Circling circling) {
    if (!vehicleCamera) return;
    if (auto* circle = vehicleCamera->game_object().get_component<vehiclekit::CarSelectionCamera>())
        circle->set_enabled(circling == Circling::On);
}

// --- vehicle purchases

void CarSelectionExample::BuyCar() {
    // Opens the confirmation only; price and balance are not compared until YesBuyCar.
    UiManager::instance->click();
    buypanel->set_active(true);
}

void CarSelectionExample::NoBuyCar() { buypanel->set_active(false); }

void CarSelectionExample::OkPanel() { notenoughcash->set_active(false); }

void CarSelectionExample::YesBuyCar() {
    // Everything the purchase touches is looked up before the first write, so a scene
    // fault cannot take the cash and leave the vehicle locked.
    const std::int32_t price = prices[selectedIndex];
    engine::SavedProgress& store = world().prefs();
    const std::int32_t balance = store.get_int(progress::keys::scoretext);
    if (balance < price) {
        buypanel->set_active(false);
        notenoughcash->set_active(true);
        return;
    }
    const std::string key = progress::car_key(selectedIndex);
    UiManager& menu = *UiManager::instance;
    engine::GameObject& lock = *CarsLockPanel;
    engine::GameObject& select = *Selectbuttonoff;
    engine::GameObject& panel = *buypanel;

    // Writes the balance that was tested above, less the price, and refreshes the cash display
    // only after the new figure is stored.
    store.set_int(progress::keys::scoretext, balance - price);
    menu.show_cash();
    lock.set_active(false);
    select.set_active(true);
    panel.set_active(false);
    store.set_int(key, 1);
}

void CarSelectionExample::unlockRwdCar() {
    if (const std::optional<std::string_view> text = rewarded_unlock_text(selectedIndex))
        CustomADS::instance->rewardedload(std::string(*text));
    // Runs on the balance of that moment: the reward if it has arrived, else the player's own cash.
    invoke("YesBuyCar", rewards::purchase_delay);
}

// --- paint purchases

// Unlocks the colour for the vehicle on show only and charges its price once.
void CarSelectionExample::confirm_paint(const PaintGoods& goods) {
    // Refusals come first and write nothing. Too little cash swaps the confirmation for the cash
    // notice, while a vehicle without paint keys or a flag other than 1 returns with the panel
    // still open. For red at 700, a balance of 699 is refused and one of 700 passes, leaving 0.
    engine::SavedProgress& store = world().prefs();
    const std::int32_t balance = store.get_int(progress::keys::scoretext);
    if (balance < goods.price) {
        (this->*goods.panel)->set_active(false);
        notenoughcash->set_active(true);
        return;
    }
    // Has to precede the flag test, because the flags array has one entry per painted vehicle and
    // no more.
    if (!has_paint_keys(selectedIndex)) return;
    if (*goods.flags[static_cast<std::size_t>(selectedIndex)] != 1) return;
    const std::string key = progress::paint_key(goods.paint, selectedIndex);
    UiManager& menu = *UiManager::instance;
    // The key above takes the vehicle index but the widgets take the slot: with five painted
    // vehicles, vehicle 0 has its button and lock at position 4. As in YesBuyCar, they are looked
    // up before anything is written.
    engine::Button& button = *(this->*goods.buttons)[slot_of(selectedIndex)];
    engine::GameObject& lock = *(this->*goods.locks)[slot_of(selectedIndex)];
    engine::GameObject& panel = *(this->*goods.panel);

    store.set_int(key, 1);
    store.set_int(progress::keys::scoretext, balance - goods.price);
    menu.show_cash();
    button.interactable = true;
    lock.set_active(false);
    panel.set_active(false);
}

// The colour operations only open a panel and the No operations only close it; the cash test waits
// for Yes.
void CarSelectionExample::RedColor() { RedBuyPanel->set_active(true); }
void CarSelectionExample::RedYes() { confirm_paint(kRed); }
void CarSelectionExample::RedNo() { RedBuyPanel->set_active(false); }
void CarSelectionExample::GreenColor() { GreenBuyPanel->set_active(true); }
void CarSelectionExample::GreenYes() { confirm_paint(kGreen); }
void CarSelectionExample::GreenNo() { GreenBuyPanel->set_active(false); }
void CarSelectionExample::BlueColor() { BlueBuyPanel->set_active(true); }
void CarSelectionExample::BlueYes() { confirm_paint(kBlue); }
void CarSelectionExample::BlueNo() { BlueBuyPanel->set_active(false); }
void CarSelectionExample::YellowColor() { YellowBuyPanel->set_active(true); }
void CarSelectionExample::YellowYes() { confirm_paint(kYellow); }
void CarSelectionExample::YellowNo() { YellowBuyPanel->set_active(false); }
void CarSelectionExample::BlackColor() { BlackBuyPanel->set_active(true); }
void CarSelectionExample::BlackNo() { BlackBuyPanel->set_active(false); }

// Follows the steps of confirm_paint with one key, one button and one lock. No vehicle index
// enters into it, so a single purchase covers the whole carousel. A balance of 1299 is refused;
// 1300 passes and leaves 0.
void CarSelectionExample::BlackYes() {
    engine::SavedProgress& store = world().prefs();
    const std::int32_t balance = store.get_int(progress::keys::scoretext);
    if (balance < kBlackPrice) {
        BlackBuyPanel->set_active(false);
        notenoughcash->set_active(true);
        return;
    }
    if (black1 != 1) return;
    UiManager& menu = *UiManager::instance;
    engine::Button& button = *Blackoneimage;
    engine::GameObject& lock = *BlckLocKImage;
    engine::GameObject& panel = *BlackBuyPanel;

    store.set_int(progress::keys::Black11, 1);
    store.set_int(progress::keys::scoretext, balance - kBlackPrice);
    menu.show_cash();
    button.interactable = true;
    lock.set_active(false);
    panel.set_active(false);
}

// Unlocks the buttons of the vehicle on show; the other vehicles' wait until the carousel
// reaches them. Nothing is locked again.
void CarSelectionExample::CheckUnlockedColors() {
    const engine::SavedProgress& store = world().prefs();
    // A vehicle beyond the painted ones has no keys or slots for the four colours, so only black
    // is looked at for it.
    if (has_paint_keys(selectedIndex)) {
        for (const PaintGoods* goods : kKeyedPaints) {
            if (store.get_int(progress::paint_key(goods->paint, selectedIndex)) != 1) continue;
            (this->*goods->buttons)[slot_of(selectedIndex)]->interactable = true;
            (this->*goods->locks)[slot_of(selectedIndex)]->set_active(false);
        }
    }
    // Stands outside the index test because the black key is not tied to a vehicle.
    if (store.get_int(progress::keys::Black11) == 1) {
        Blackoneimage->interactable = true;
        BlckLocKImage->set_active(false);
    }
}

// --- leaving the garage

void CarSelectionExample::Buttoncharacter() {
    // Shown before the routine starts, since Loading fills the slider but does not raise the
    // screen itself.
    Loadingscreenn->set_active(true);
    start_routine(Loading(std::string(scenes::gameplay)));
}

// Takes the name by value and moves it on, so it does not hold a reference to the temporary string
// made in Buttoncharacter.
engine::Routine CarSelectionExample::Loading(std::string levelName) {
    return frontend::run_loading_screen(world(), {std::nullopt, sliderloading, frontend::kDriveLoadingDelay},
                                        std::move(levelName));
}
