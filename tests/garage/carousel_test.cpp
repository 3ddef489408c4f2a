// The garage on the shipped scene: purchase boundaries, the release of a selected
// vehicle, and a catalogue with a sixth vehicle, which has no price label, no
// customisation panels and no price.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/session.h"
#include "frontend/ui_manager.h"
#include "garage/car_selection_example.h"
#include "platform/engine/game_object.h"
#include "platform/engine/physics.h"
#include "platform/vehiclekit/vehicle_controller.h"
#include "platform/vehiclekit/vehicle_kit.h"
#include "support/temp_dir.h"

namespace {

constexpr const char* kGarage = "RCC City (Car Selection with Load Next Scene)";

// The log is not echoed because the tests read it back through session.log_lines().
app::SessionOptions quiet(const std::filesystem::path& assets) {
    app::SessionOptions options;
    options.assets = assets;
    options.echo_log = false;
    return options;
}

// The shipped assets, with one more vehicle at the end of the catalogue.
class SixVehicleAssets {
public:
    // The order matters. The copy is made without an overwrite option, so it would throw on a
    // vehicles.json already in the directory; the catalogue is therefore replaced afterwards. The
    // stream is a temporary, so the file is flushed and closed before the constructor returns.
    SixVehicleAssets() {
        std::filesystem::copy(app::default_assets(), dir_.path(), std::filesystem::copy_options::recursive);
        // Entry 5 repeats the name of entry 0, so the sixth vehicle needs no assets of its own.
        std::ofstream(dir_.path() / "vehicles.json") << R"({"catalogue": ["vehicles/compact", "vehicles/sedan",
            "vehicles/pickup", "vehicles/sports", "vehicles/van", "vehicles/compact"]})";
    }
    const std::filesystem::path& path() const { return dir_.path(); }

private:
    prefs_test::TempDir dir_;
};

// Holds one session per test, built on the given assets but not yet started. Each test calls
// open() first, because garage() dereferences CarSelectionExample::instance. A derived fixture can
// pass another assets directory.
class Garage : public ::testing::Test {
protected:
    explicit Garage(const std::filesystem::path& assets = app::default_assets()) : session(quiet(assets)) {}

    void open() {
        session.start();
        session.world().load_scene(kGarage);
    }
    CarSelectionExample& garage() { return *CarSelectionExample::instance; }
    prefs::PrefStore& store() { return session.prefs(); }
    // Reads the log without emptying it, so errors add up over a test. Getting size 1 both before
    // and after an operation means that the operation logged no further error.
    std::vector<std::string> errors() {
        std::vector<std::string> lines;
        for (const engine::LogLine& l : session.log_lines().lines())
            if (l.level == engine::LogLevel::Error) lines.push_back(l.text);
        return lines;
    }
    // The active flags of some objects, as 0/1 digits.
    static std::string flags(const std::vector<engine::Ref<engine::GameObject>>& objects) {
        // Digit i belongs to object i, so "00100" means that just the third object is on. The flag
        // is the object's own and says nothing about its parents.
        std::string s;
        for (const auto& o : objects) s += o->active_self() ? '1' : '0';
        return s;
    }
    // Four labels serve the five shipped vehicles, as vehicle 0 shows none: it reads "0000", and
    // vehicle 4 reads "0001".
    std::string price_labels() {
        CarSelectionExample& g = garage();
        return flags({g.priceone, g.pricetwo, g.pricethree, g.pricefour});
    }

    app::Session session;
};

TEST_F(Garage, AVehiclePurchaseNeedsTheWholePrice) {
    struct Case {
        std::int32_t vehicle, balance;
        bool buys;
        std::int32_t left;
    };
    // The prices under test are 0, 2500, 5000, 7000 and 9000. Most rows pair the exact price,
    // which must leave 0, with one less, which must leave the balance alone. A balance of -1 does
    // not even cover a price of 0, and the INT32_MAX row checks the comparison and subtraction at
    // the top of the range.
    const std::vector<Case> cases = {
        {0, 0, true, 0},    {0, -1, false, -1},     {1, 2500, true, 0}, {1, 2499, false, 2499},
        {2, 5000, true, 0}, {2, 4999, false, 4999}, {3, 7000, true, 0}, {3, 6999, false, 6999},
        {4, 9000, true, 0}, {4, 8999, false, 8999}, {4, 9001, true, 1}, {2, INT32_MAX, true, INT32_MAX - 5000},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE("vehicle " + std::to_string(c.vehicle) + ", balance " + std::to_string(c.balance));
        const std::string key = "Car" + std::to_string(c.vehicle);
        // The cases share one session, so ownership and balance are written afresh; otherwise
        // vehicle 4 would still be owned from the row before.
        store().set_int(key, 0);
        store().set_int("scoretext", c.balance);
        garage().selectedIndex = c.vehicle;
        // Each flag starts opposite to the value that some outcome must give it. A purchase has to
        // hide the lock and show the select button, a refusal has to show the cash warning, and
        // both have to close the buy panel.
        garage().CarsLockPanel->set_active(true);
        garage().Selectbuttonoff->set_active(false);
        garage().buypanel->set_active(true);
        garage().notenoughcash->set_active(false);
        // The operation is looked up by name and the result dereferenced, so the string must match
        // an operation of the type exactly.
        session.world().call(garage(), *garage().type().operation("YesBuyCar"));
        EXPECT_EQ(store().get_int("scoretext"), c.left);
        EXPECT_EQ(store().get_int(key), c.buys ? 1 : 0);
        EXPECT_FALSE(garage().buypanel->active_self());
        EXPECT_EQ(garage().notenoughcash->active_self(), !c.buys);
        EXPECT_EQ(garage().CarsLockPanel->active_self(), !c.buys);
        EXPECT_EQ(garage().Selectbuttonoff->active_self(), c.buys);
        // The cash label is compared just after a purchase; for a refusal the test checks the
        // stored balance alone.
        if (c.buys) {
            EXPECT_EQ(UiManager::instance->totalCash->text, std::to_string(c.left));
        }
    }
    EXPECT_TRUE(errors().empty());
}

TEST_F(Garage, APaintPurchaseNeedsTheWholePriceAndPaysOnce) {
    struct Case {
        const char* confirm;
        const char* key;  // of vehicle 3
        std::int32_t price;
    };
    // For four of the colours the key number is 11 plus the vehicle index, so vehicle 3 gives 14.
    // Black breaks the pattern with Black11, and Yellow and Black are capitalised, so the keys are
    // spelled out here instead of being built.
    const std::vector<Case> cases = {
        {"RedYes", "red14", 700},       {"GreenYes", "green14", 300},  {"BlueYes", "blue14", 1000},
        {"YellowYes", "Yellow14", 300}, {"BlackYes", "Black11", 1300},
    };
    open();
    garage().selectedIndex = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.confirm);
        // One short of the price. The refusal must leave the key absent, not merely 0, which is
        // why has_key is asked.
        store().set_int("scoretext", c.price - 1);
        session.world().call(garage(), *garage().type().operation(c.confirm));
        EXPECT_FALSE(store().has_key(c.key));
        EXPECT_EQ(store().get_int("scoretext"), c.price - 1);
        EXPECT_TRUE(garage().notenoughcash->active_self());
        // Cleared by hand, so that the warning from the refusal cannot be mistaken for one from
        // the purchase below.
        garage().notenoughcash->set_active(false);

        // With exactly the price in hand the balance must end at 0; a second charge would take it
        // below that.
        store().set_int("scoretext", c.price);
        session.world().call(garage(), *garage().type().operation(c.confirm));
        EXPECT_EQ(store().get_int(c.key), 1);
        EXPECT_EQ(store().get_int("scoretext"), 0);
        EXPECT_FALSE(garage().notenoughcash->active_self());
    }
    // Vehicle 3's keys only: every other vehicle's colours are still to buy.
    for (const char* other : {"red11", "red12", "red13", "red15", "green15", "blue11", "Yellow13"})
        EXPECT_FALSE(store().has_key(other)) << other;
    // Entry 2 of these lists goes with vehicle 3, whose green was just bought. Entry 3 must still
    // be shut, which shows that the purchase opened one vehicle's button and not the whole list.
    EXPECT_TRUE(garage().GreenoneImage[2]->interactable);
    EXPECT_FALSE(garage().GreenLockImage[2]->active_self());
    EXPECT_FALSE(garage().GreenoneImage[3]->interactable);
    EXPECT_TRUE(errors().empty());
}

TEST_F(Garage, BackPutsTheVehicleAtRestOnTheSpot) {
    open();
    // Vehicle 1 is marked as owned before the carousel moves to it and selects it.
    store().set_int("Car1", 1);
    garage().NextVehicle();
    garage().SelectVehicle();
    vehiclekit::VehicleController& car = *garage()._spawnedVehicles[1];
    // Position, rotation, throttle and both velocities are all given values away from rest, so a
    // step that DeSelectVehicle left out would show up below.
    car.game_object().transform().position = {4.0f, 0.3f, 9.0f};
    car.game_object().transform().rotation = engine::rotation_from_euler_degrees({5.0f, 40.0f, 0.0f});
    car.throttle_input = 0.8f;
    engine::Rigidbody& body = car.rigidbody();
    body.velocity = {3.0f, 0.0f, -7.0f};
    body.angularVelocity = {0.0f, 1.5f, 0.0f};
    // Taken just before the call, so the later check for one more proves exactly one reset during
    // DeSelectVehicle.
    const int resets = body.inertia_resets;

    garage().DeSelectVehicle();
    // Compared in world space, so the check does not depend on the parents of either object.
    const engine::GameObject& spot = *garage().spawnPosition;
    EXPECT_EQ(car.game_object().world_position(), spot.world_position());
    EXPECT_EQ(car.game_object().world_rotation(), spot.world_rotation());
    EXPECT_EQ(body.velocity, glm::vec3(0.0f));
    EXPECT_EQ(body.angularVelocity, glm::vec3(0.0f));
    EXPECT_EQ(body.inertia_resets, resets + 1);
    EXPECT_EQ(car.throttle_input, 0.0f);
    EXPECT_FALSE(car.engine_running);
    EXPECT_FALSE(car.can_control);
    EXPECT_FALSE(vehiclekit::VehicleKit::of(session.world()).player_vehicle());
    // Going back ends the driving but keeps the stored choice of vehicle.
    EXPECT_EQ(store().get_int("SelectedRCCVehicle"), 1);
}

TEST_F(Garage, WithoutACameraTheCameraStepsAreSkipped) {
    open();
    // The reference is cleared after the scene has loaded, so both operations meet an empty camera
    // and must still finish without an error line.
    garage().vehicleCamera.reset();
    session.world().call(garage(), *garage().type().operation("SelectVehicle"));
    session.world().call(garage(), *garage().type().operation("DeSelectVehicle"));
    EXPECT_TRUE(errors().empty());
    EXPECT_EQ(store().get_int("SelectedRCCVehicle"), 0);
}

TEST_F(Garage, EachVehicleOpensOnlyItsOwnPanels) {
    open();
    UiManager& menu = *UiManager::instance;
    for (int vehicle = 0; vehicle < 5; ++vehicle) {
        SCOPED_TRACE("vehicle " + std::to_string(vehicle));
        ASSERT_EQ(garage().selectedIndex, vehicle);
        // For vehicle 2 this gives "00100": the panel index equals the vehicle index.
        std::string only = "00000";
        only[static_cast<std::size_t>(vehicle)] = '1';
        // Every panel is switched on first, so the checks prove that the other four are closed and
        // not just that the right one is opened.
        for (auto* panels : {&menu.CompleteCustomizationpanel, &menu.OpenColorsPanel})
            for (auto& p : *panels) p->set_active(true);

        menu.CompleteCustomization();
        EXPECT_EQ(flags(menu.CompleteCustomizationpanel), only);
        menu.OpenColorPanelComplete();
        EXPECT_EQ(flags(menu.OpenColorsPanel), only);
        menu.ColortoGarage();
        EXPECT_EQ(flags(menu.Colorspaneloff), "00000");
        menu.completecustooff();
        EXPECT_EQ(flags(menu.CompleteCustomizationpanel), "00000");
        // Moves to the next vehicle for the next round, where the ASSERT_EQ at the top confirms a
        // step of exactly one.
        garage().NextVehicle();
    }
    EXPECT_TRUE(errors().empty());
}

// The assets are static because the Garage base is constructed before any member of this class; a
// plain member would not exist yet when its path is passed on.
class SixthVehicle : public Garage {
protected:
    SixthVehicle() : Garage(assets.path()) {}
    static SixVehicleAssets assets;
};
// Built during static initialisation, so the directory is copied once per program run and shared
// by the tests of this fixture.
SixVehicleAssets SixthVehicle::assets;

TEST_F(SixthVehicle, HasNoPriceLabelNoPanelsAndNoPrice) {
    open();
    ASSERT_EQ(garage()._spawnedVehicles.size(), 6u);
    UiManager& menu = *UiManager::instance;
    // Four steps from vehicle 0 reach vehicle 4, the last one with a label and panels. Its state
    // is the baseline that vehicle 5 must leave untouched.
    for (int i = 0; i < 4; ++i) garage().NextVehicle();
    EXPECT_EQ(price_labels(), "0001");
    menu.CompleteCustomization();
    menu.OpenColorPanelComplete();
    // These copy the references, not the panels, so a later flags() call still reads the current
    // state of the same objects.
    const std::vector<engine::Ref<engine::GameObject>> custom(menu.CompleteCustomizationpanel.begin(),
                                                              menu.CompleteCustomizationpanel.end());
    const std::vector<engine::Ref<engine::GameObject>> colours(menu.OpenColorsPanel.begin(),
                                                               menu.OpenColorsPanel.end());
    EXPECT_EQ(flags(custom), "00001");
    EXPECT_EQ(flags(colours), "00001");

    // Vehicle 5: the labels, the panels and the paint buttons stay as they were.
    garage().NextVehicle();
    ASSERT_EQ(garage().selectedIndex, 5);
    EXPECT_TRUE(garage()._spawnedVehicles[5]->game_object().active_self());
    EXPECT_EQ(price_labels(), "0001");
    EXPECT_TRUE(garage().CarsLockPanel->active_self()) << "Car5 reads 0 until bought";
    // The last two operations close panels for vehicles 0 to 4. At vehicle 5 they must do nothing,
    // so the panels opened for vehicle 4 stay open.
    for (void (UiManager::*operation)() : {&UiManager::CompleteCustomization, &UiManager::OpenColorPanelComplete,
                                           &UiManager::ColortoGarage, &UiManager::completecustooff})
        (menu.*operation)();
    EXPECT_EQ(flags(custom), "00001");
    EXPECT_EQ(flags(colours), "00001");

    // No price to pay: nothing is bought, nothing written, one error line.
    store().set_int("scoretext", 100000);
    // The balance is far above the highest price, 9000, so a shortage of cash cannot be what stops
    // the purchase. The panel staying open shows that the operation ended before its closing step.
    garage().buypanel->set_active(true);
    session.world().call(garage(), *garage().type().operation("YesBuyCar"));
    EXPECT_EQ(store().get_int("scoretext"), 100000);
    EXPECT_EQ(store().get_int("Car5"), 0) << "as the main menu seeded it";
    EXPECT_TRUE(garage().buypanel->active_self());
    EXPECT_FALSE(garage().notenoughcash->active_self());
    EXPECT_EQ(errors().size(), 1u);

    // Nor paint: a sixth vehicle has no paint keys.
    session.world().call(garage(), *garage().type().operation("RedYes"));
    EXPECT_EQ(store().get_int("scoretext"), 100000);
    EXPECT_EQ(errors().size(), 1u);

    // And round again to vehicle 0.
    garage().NextVehicle();
    EXPECT_EQ(garage().selectedIndex, 0);
    EXPECT_EQ(price_labels(), "0000");
}

}  // namespace
