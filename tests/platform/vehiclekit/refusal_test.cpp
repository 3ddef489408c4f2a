// The loader refuses kit components that could not drive: the message names the file,
// the place in it, and what is wrong.
#include <gtest/gtest.h>

#include <string>

#include "app/game_types.h"
#include "platform/engine/asset_error.h"
#include "support/test_world.h"

namespace {

using engine_test::TestWorld;

const char* const kWheel = R"({"name": "W", "components": [{"type": "VehicleWheel"}]})";

std::string car(const std::string& controller, const std::string& body, const std::string& children) {
    return R"({"name": "Car", "components": [)" + body + R"({"type": "BoxCollider"},
        {"type": "VehicleController", "fields": {)" +
           controller + R"(}}], "children": [)" + children + "]}";
}

TEST(KitRefusals, EachNamesTheFileAndTheField) {
    const std::string body = R"({"type": "Rigidbody"}, )";
    struct Case {
        std::string prefab;
        std::string location;
        std::string message;
    };
    const Case cases[] = {
        {car("", body, ""), "/components/2",
         "VehicleController: a vehicle needs wheels: no child object has a VehicleWheel"},
        {car("", "", kWheel), "/components/1", "VehicleController: a vehicle needs a Rigidbody on its own object"},
        {car("", R"({"type": "Rigidbody", "fields": {"mass": 0}}, )", kWheel), "/components/0/fields/mass",
         "Rigidbody: a body's mass must be above 0 kg"},
        {car("", R"({"type": "Rigidbody", "fields": {"mass": -900}}, )", kWheel), "/components/0/fields/mass",
         "Rigidbody: a body's mass must be above 0 kg"},
        {car(R"("grip": 0)", body, kWheel), "/components/2/fields/grip", "VehicleController: must be above 0"},
        {car(R"("power": -1)", body, kWheel), "/components/2/fields/power", "VehicleController: cannot be below 0"},
        {car(R"("top_speed_kmh": 1e39)", body, kWheel), "/components/2/fields/top_speed_kmh", "beyond the range"},
        {car("", body, R"({"name": "W", "components": [{"type": "VehicleWheel", "fields": {"radius": 0}}]})"),
         "/children/0/components/0/fields/radius", "VehicleWheel: must be above 0"},
        {R"({"name": "Roads", "components": [{"type": "RoadNetwork", "fields": {
             "waypoints": [[0, 0, 0], [10, 0, 0]], "links": [[0, 1], [1, 2]]}}]})",
         "/components/0/fields/links/1",
         "RoadNetwork: a link to waypoint 2, which does not exist: the network has 2 waypoints"},
        {R"({"name": "Roads", "components": [{"type": "RoadNetwork", "fields": {
             "waypoints": [[0, 0, 0]], "links": [[0]]}}]})",
         "/components/0/fields/links/0", "RoadNetwork: a link joins two waypoints: [a, b]"},
        {R"({"name": "Pedal", "components": [{"type": "TouchControl", "fields": {"action": "jump"}}]})",
         "/components/0/fields/action", "TouchControl: expected \"left\", \"right\", \"accelerate\" or \"brake\""},
        {R"({"name": "Taxi", "components": [{"type": "TrafficCar", "fields": {"route": [3]}}]})",
         "/components/0/fields/route", "TrafficCar: a route needs two waypoints or more"},
    };
    app::register_game_types();
    for (const Case& c : cases) {
        TestWorld w{{{"prefabs/broken.json", c.prefab}}};
        try {
            w.assets().prefab("broken");
            ADD_FAILURE() << "loaded: " << c.prefab;
        } catch (const engine::AssetError& e) {
            const std::string text = e.what();
            EXPECT_NE(text.find("broken.json:" + c.location + ": "), std::string::npos) << text;
            EXPECT_NE(text.find(c.message), std::string::npos) << text;
        }
    }
}

TEST(KitRefusals, ASoundVehicleAndRoadsLoad) {
    app::register_game_types();
    TestWorld w{{{"prefabs/car.json",
                  car(R"("grip": 1.2, "power": 0)", R"({"type": "Rigidbody", "fields": {"mass": 900}}, )", kWheel)},
                 {"prefabs/roads.json", R"({"name": "Roads", "components": [{"type": "RoadNetwork", "fields": {
                     "waypoints": [[0, 0, 0], [10, 0, 0]], "links": [[0, 1], [1, 0]]}}]})"}}};
    EXPECT_NO_THROW(w.assets().prefab("car"));
    EXPECT_NO_THROW(w.assets().prefab("roads"));
}

}  // namespace
