/*
 * Checks the vehicle kit in a small garage world written out as text here, then the shipped
 * vehicle prefabs read from disk. The wheel and car helpers write the prefab text, the garage map
 * joins it with a scene, and the Kit fixture loads that scene anew for each test. The kit is
 * looked up through the world, so its slots and settings are tested per world. The catalogue test
 * uses no fixture and compares tuning values across the real prefabs.
 */
#include "platform/vehiclekit/vehicle_kit.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <set>
#include <string>

#include "app/game_types.h"
#include "platform/engine/render.h"
#include "platform/vehiclekit/catalogue.h"
#include "platform/vehiclekit/kit_camera.h"
#include "platform/vehiclekit/vehicle_controller.h"
#include "platform/vehiclekit/vehicle_wheel.h"
#include "support/test_world.h"

namespace {

using engine_test::Files;
using engine_test::TestWorld;
using vehiclekit::Control;
using vehiclekit::EngineState;
using vehiclekit::MobileController;
using vehiclekit::Registration;
using vehiclekit::VehicleController;
using vehiclekit::VehicleKit;

// The height 0.3 equals the radius, so the wheel's lowest point is at the car's own y 0, level
// with the garage floor when spawned there.
std::string wheel(const char* name, float x, float z) {
    return std::string(R"({"name": ")") + name + R"(", "position": [)" + std::to_string(x) + ", 0.3, " +
           std::to_string(z) + R"(], "components": [{"type": "VehicleWheel", "fields": {"radius": 0.3}}]})";
}

// The box is 0.6 tall around y 0.6, so it spans 0.3 to 0.9 and starts clear of the floor while the
// wheels reach y 0. The controller names its engine_sound by the child's name, so renaming the
// Engine child means changing both.
std::string car(const char* name, float mass) {
    return std::string(R"({"name": ")") + name + R"(", "tag": "Player", "components": [
        {"type": "Rigidbody", "fields": {"mass": )" +
           std::to_string(mass) + R"(}},
        {"type": "BoxCollider", "fields": {"center": [0, 0.6, 0], "size": [1.6, 0.6, 3.6]}},
        {"type": "VehicleController", "fields": {"engine_sound": "Engine"}}],
      "children": [{"name": "Body", "components": [{"type": "Renderer"}]},
        {"name": "Engine", "components": [{"type": "AudioSource", "fields": {"loop": true}}]},
        )" +
           wheel("FL", -0.7f, -1.2f) + "," + wheel("FR", 0.7f, -1.2f) + "," + wheel("RL", -0.7f, 1.2f) + "," +
           wheel("RR", 0.7f, 1.2f) + "]}";
}

// Catalogue order sets the spawn index: 0 is Light at 900, 1 is Heavy at 2000. The floor box is 1
// thick and centred at y -0.5, which puts its top at y 0, the height of the fixture's spot.
const Files garage = {
    {"vehicles.json", R"({"catalogue": ["vehicles/light", "vehicles/heavy"]})"},
    {"prefabs/vehicles/light.json", car("Light", 900.0f)},
    {"prefabs/vehicles/heavy.json", car("Heavy", 2000.0f)},
    {"scenes/garage.json", R"({"scene": "garage", "objects": [
        {"name": "Floor", "position": [0, -0.5, 0], "components": [
            {"type": "BoxCollider", "fields": {"size": [100, 1, 100]}}]},
        {"name": "Camera", "components": [{"type": "KitCamera"}, {"type": "CarSelectionCamera"}]}]})"},
};

class Kit : public ::testing::Test {
protected:
    // The world is a member and already built when this body runs. The types are registered before
    // the load because the scene text names its components by type.
    Kit() {
        app::register_game_types();
        w.world().load_scene("garage");
    }
    VehicleKit& kit() { return VehicleKit::of(w.world()); }
    VehicleController& spawn(std::size_t index, Registration r = Registration::Unregistered,
                             Control c = Control::Locked, EngineState e = EngineState::Off) {
        return kit().spawn(w.world(), index, spot, turn, r, c, e);
    }

    TestWorld w{garage};
    const glm::vec3 spot{4.0f, 0.0f, -2.0f};
    const glm::quat turn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
};

TEST_F(Kit, SpawnBuildsTheCatalogueVehicleAtTheSpotWithTheFlagsAsked) {
    struct Case {
        Registration registration;
        Control control;
        EngineState engine;
    };
    const Case cases[] = {
        {Registration::Unregistered, Control::Locked, EngineState::Off},
        {Registration::PlayerVehicle, Control::Locked, EngineState::Off},
        {Registration::Unregistered, Control::Controllable, EngineState::Off},
        {Registration::Unregistered, Control::Locked, EngineState::Running},
        {Registration::PlayerVehicle, Control::Controllable, EngineState::Running},
    };
    // Cars from earlier cases stay in the world on the same spot. No frame is run between spawn
    // and checks, so they get no chance to push each other and the position can be compared
    // exactly.
    for (const Case& c : cases) {
        kit().deregister_player_vehicle();
        VehicleController& v = spawn(1, c.registration, c.control, c.engine);
        SCOPED_TRACE(std::to_string(static_cast<int>(c.registration)) + std::to_string(static_cast<int>(c.control)) +
                     std::to_string(static_cast<int>(c.engine)));
        EXPECT_EQ(v.game_object().name(), "Heavy");
        EXPECT_EQ(v.game_object().scene(), &w.world().active_scene());
        EXPECT_EQ(v.game_object().world_position(), spot);
        // For unit quaternions the dot product is the cosine of half the angle between them, so a
        // tolerance of 1e-5 allows about half a degree. The negated quaternion, though the same
        // rotation, would give -1 and fail.
        EXPECT_NEAR(glm::dot(v.game_object().world_rotation(), turn), 1.0f, 1e-5f);
        EXPECT_FLOAT_EQ(v.rigidbody().mass, 2000.0f);
        EXPECT_EQ(v.wheels().size(), 4u);
        EXPECT_EQ(v.can_control, c.control == Control::Controllable);
        EXPECT_EQ(v.engine_running, c.engine == EngineState::Running);
        EXPECT_EQ(v.engine_sound->playing(), c.engine == EngineState::Running) << "the engine note";
        EXPECT_EQ(kit().player_vehicle().get() == &v, c.registration == Registration::PlayerVehicle);
    }
}

TEST_F(Kit, SpawnPastTheCatalogueIsAFaultAndBuildsNothing) {
    EXPECT_EQ(kit().catalogue_size(w.world()), 2u);
    EXPECT_THROW(spawn(2), engine::IndexOutOfRange);
    EXPECT_EQ(w.world().active_scene().roots().size(), 2u) << "only the floor and the camera";
}

TEST_F(Kit, ThePlayerVehicleIsTheLastRegisteredUntilDeregisteredOrGone) {
    VehicleController& a = spawn(0);
    VehicleController& b = spawn(1);
    EXPECT_FALSE(kit().player_vehicle());
    kit().register_player_vehicle(a);
    kit().register_player_vehicle(b);
    EXPECT_EQ(kit().player_vehicle().get(), &b);
    // Deregistering b does not bring a back: the kit holds one vehicle, not a history.
    kit().deregister_player_vehicle();
    EXPECT_FALSE(kit().player_vehicle());

    kit().register_player_vehicle(a);
    kit().active_player_vehicle = a;
    w.world().destroy(a.game_object());
    // Both slots named a before it was destroyed. They are read one frame after that call, and the
    // reference a must not be used from here on.
    w.run_frames(1);
    EXPECT_FALSE(kit().player_vehicle()) << "a destroyed vehicle is nobody's";
    EXPECT_FALSE(kit().active_player_vehicle);
}

TEST_F(Kit, SelectAndDeselectAsTheGarageDoes) {
    // Browsing: every vehicle spawned hidden, the shown one in the active slot.
    VehicleController& shown = spawn(0);
    spawn(1).game_object().set_active(false);
    // The active slot is separate from the player's: filling it neither registers the vehicle nor
    // starts its engine nor hands over control.
    kit().active_player_vehicle = shown;
    EXPECT_FALSE(kit().player_vehicle());
    EXPECT_FALSE(shown.engine_running);
    EXPECT_FALSE(shown.can_control);

    // Select.
    kit().register_player_vehicle(shown);
    kit().start_engine(shown);
    shown.can_control = true;
    EXPECT_EQ(kit().player_vehicle().get(), &shown);
    EXPECT_TRUE(shown.engine_running);
    EXPECT_TRUE(shown.engine_sound->playing());
    shown.rigidbody().velocity = {0.0f, 0.0f, -5.0f};
    w.run_frames(10);

    // Deselect: back on the spot, at rest, released.
    kit().deregister_player_vehicle();
    shown.game_object().transform().position = spot;
    shown.game_object().transform().rotation = turn;
    shown.throttle_input = 0.0f;
    shown.engine_running = false;
    shown.can_control = false;
    shown.rigidbody().ResetInertiaTensor();
    // Both velocities are cleared along with the position; left as they were, they could carry the
    // car off the spot during the frames below.
    shown.rigidbody().velocity = glm::vec3(0.0f);
    shown.rigidbody().angularVelocity = glm::vec3(0.0f);
    // Time for the springs to settle. The horizontal check allows 0.02, while the height gets 0.15
    // because the body rests where the springs balance its weight.
    w.run_frames(90);
    EXPECT_FALSE(kit().player_vehicle());
    EXPECT_EQ(kit().active_player_vehicle.get(), &shown);
    const glm::vec3 stands = shown.game_object().world_position();
    EXPECT_NEAR(glm::distance(glm::vec2(stands.x, stands.z), glm::vec2(spot.x, spot.z)), 0.0f, 0.02f)
        << "stays on the spot";
    EXPECT_NEAR(stands.y, spot.y, 0.15f) << "settled on its springs";
    EXPECT_LT(shown.speed_kmh(), 0.5f);
}

TEST_F(Kit, AVehicleMarkedAsThePlayersRegistersItselfWhenShown) {
    VehicleController& v = spawn(0);
    v.game_object().set_active(false);
    // Set while the object is inactive, so the later activation is what registers it; the flag
    // alone does nothing yet.
    v.player_on_enable = true;
    EXPECT_FALSE(kit().player_vehicle());
    v.game_object().set_active(true);
    EXPECT_EQ(kit().player_vehicle().get(), &v);
}

TEST_F(Kit, TheMobileControllerTypeStaysForTheGameAndIsFreshForTheNext) {
    EXPECT_EQ(kit().mobile_controller(), MobileController::Touch);
    kit().set_mobile_controller(MobileController::Tilt);
    w.world().load_scene("empty");
    EXPECT_EQ(kit().mobile_controller(), MobileController::Tilt);
    // A second world while the first still exists: its kit starts at Touch although the first is
    // at Tilt, so the setting belongs to the world and not to the process.
    TestWorld next{garage};
    EXPECT_EQ(VehicleKit::of(next.world()).mobile_controller(), MobileController::Touch);
}

TEST_F(Kit, FindCameraLooksAtKeptObjectsFirstThenTheScene) {
    auto* in_scene = VehicleKit::find_camera(w.world());
    ASSERT_NE(in_scene, nullptr);
    EXPECT_EQ(in_scene->game_object().name(), "Camera");

    engine::GameObject& kept = w.world().create_object("KeptCamera");
    kept.add_component<vehiclekit::KitCamera>();
    w.world().keep_across_loads(kept);
    EXPECT_EQ(&VehicleKit::find_camera(w.world())->game_object(), &kept);

    // The kept camera would survive the load, so it is destroyed by hand; the scene's own goes
    // with the load.
    w.world().destroy(kept);
    w.world().load_scene("empty");
    EXPECT_EQ(VehicleKit::find_camera(w.world()), nullptr);
}

TEST_F(Kit, TheSkidTrailHookRunsInsideTheFailureBoundary) {
    int calls = 0;
    auto& builder = *w.object("Camera").get_component<vehiclekit::KitCamera>();
    kit().new_skid_trail(w.world(), builder);  // no hook yet: nothing happens
    kit().set_new_skid_trail_hook([&] {
        ++calls;
        throw engine::MissingReference("no counter");
    });
    // The throw must end inside the kit: this call returns normally, and the message reaches the
    // world's error list as one entry.
    kit().new_skid_trail(w.world(), builder);
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(w.errors().size(), 1u);
    EXPECT_NE(w.errors()[0].find("no counter"), std::string::npos);
}

TEST(Catalogue, ShipsFiveRecognisableCarsEachWithItsOwnTuning) {
    app::register_game_types();  // the shipped bodies carry the game's paint component
    engine::AssetLibrary assets(BOULEVARD_ASSETS_DIR);
    const auto names = vehiclekit::read_catalogue(assets.root() / vehiclekit::kCatalogueFile);
    ASSERT_EQ(names.size(), 5u);
    EXPECT_NO_THROW(vehiclekit::check_catalogue(assets));
    // Sets drop duplicates, so the size is the number of distinct values: five means no two cars
    // share it, while at least four for grip lets one pair match.
    std::set<float> masses, powers, grips, top_speeds;
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        const engine::ObjectBlueprint& prefab = assets.prefab(name);
        EXPECT_EQ(prefab.tag, "Player");
        std::set<std::string> parts;
        int wheels = 0;
        for (const auto& child : prefab.children) {
            parts.insert(child.name);
            for (const auto& c : child.components) wheels += c.type->name == "VehicleWheel";
        }
        EXPECT_TRUE(parts.count("Body") && parts.count("Cabin"));
        EXPECT_EQ(wheels, 4);
        for (const auto& c : prefab.components)
            for (const auto& f : c.fields) {
                // Both lookups give null on a mismatch, and get_if on null gives null again, so a
                // field holding no engine value, or one that is not a float, is skipped by the
                // same test.
                const auto* v = std::get_if<float>(std::get_if<engine::Value>(&f.value));
                if (!v) continue;
                if (f.field->name == "mass") masses.insert(*v);
                if (f.field->name == "power") powers.insert(*v);
                if (f.field->name == "grip") grips.insert(*v);
                if (f.field->name == "top_speed_kmh") top_speeds.insert(*v);
            }
    }
    EXPECT_EQ(masses.size(), 5u);
    EXPECT_EQ(powers.size(), 5u);
    EXPECT_GE(grips.size(), 4u);
    EXPECT_EQ(top_speeds.size(), 5u);
}

}  // namespace
