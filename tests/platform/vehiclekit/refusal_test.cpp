// The loader refuses kit components that could not drive: the message names the file,
// the place in it, and what is wrong.
#include <gtest/gtest.h>

#include <string>

#include "app/game_types.h"
#include "platform/engine/asset_error.h"
#include "support/test_world.h"

namespace {

using engine_test::TestWorld;

// Feeds the asset loader small prefabs, each with one fault, and checks that it throws an
// AssetError with the right place and reason. Helpers build the JSON for a car, its wheels and a
// taxi on a road network, so that a case spells out little more than what is wrong with it. Each
// case is loaded in a world holding only that file. A last test loads sound prefabs from the same
// helpers, which shows that the refusals come from the faults and not from the text round them.
const char* const kWheel = R"({"name": "W", "components": [{"type": "VehicleWheel"}]})";

std::string car(const std::string& controller, const std::string& body, const std::string& children) {
    // BODY is pasted in front of the BoxCollider, so it must be empty or end in a comma. It also
    // shifts the numbers in the expected places: with a Rigidbody the controller is component 2,
    // without one it is component 1.
    return R"({"name": "Car", "components": [)" + body + R"({"type": "BoxCollider"},
        {"type": "VehicleController", "fields": {)" +
           controller + R"(}}], "children": [)" + children + "]}";
}

// N wheels, each a child of its own.
std::string wheels(int n) {
    std::string list;
    // A comma goes before every wheel but the first; JSON allows none at the end.
    for (int i = 0; i < n; ++i) list += std::string(i ? ", " : "") + kWheel;
    return list;
}

// A prefab of a road network (a square, 0-1-2-3) and a taxi on it with these fields.
std::string taxi(const std::string& fields) {
    // FIELDS follows a comma and so must not be empty. The taxi is the second child, hence
    // /children/1 in the expected places.
    return R"({"name": "City", "children": [
        {"name": "Roads", "components": [{"type": "RoadNetwork", "fields": {
            "waypoints": [[0, 0, 0], [10, 0, 0], [10, 0, 10], [0, 0, 10]], "links": [[0, 1], [1, 2], [2, 3], [3, 0]]}}]},
        {"name": "Taxi", "components": [{"type": "TrafficCar", "fields": {"network": "Roads", )" +
           fields + "}}]}]}";
}

TEST(KitRefusals, EachNamesTheFileAndTheField) {
    const std::string body = R"({"type": "Rigidbody", "fields": {"mass": 1200}}, )";
    struct Case {
        std::string prefab;
        // Where the fault lies, as a path of keys and zero-based indices through the JSON.
        std::string location;
        // Any part of the message will do, since it is only searched for.
        std::string message;
    };
    // A value that is wrong by itself is reported at its field, as with a mass of 0. What the
    // vehicle as a whole requires is reported at the controller, as with missing wheels or a mass
    // of 0.001, which is positive but too light for a vehicle. 3.4e38 still fits a float and so
    // reaches the range check, while 1e39 does not fit and is refused as a number. A route is a
    // closed loop: 0, 1, 2 fails at place 2, because the step from 2 back to 0 is no link.
    const Case cases[] = {
        {car("", body, ""), "/components/2",
         "VehicleController: a vehicle needs wheels: no child object has a VehicleWheel"},
        {car("", body, wheels(17)), "/components/2", "VehicleController: a vehicle has at most 16 wheels, found 17"},
        {car("", "", kWheel), "/components/1", "VehicleController: a vehicle needs a Rigidbody on its own object"},
        {car("", R"({"type": "Rigidbody", "fields": {"mass": 0}}, )", kWheel), "/components/0/fields/mass",
         "Rigidbody: a body's mass must be above 0 kg"},
        {car("", R"({"type": "Rigidbody", "fields": {"mass": -900}}, )", kWheel), "/components/0/fields/mass",
         "Rigidbody: a body's mass must be above 0 kg"},
        {car("", R"({"type": "Rigidbody", "fields": {"mass": 0.001}}, )", kWheel), "/components/2",
         "VehicleController: a vehicle's Rigidbody mass must be 100 to 50000 kg, found 0.001"},
        {car("", R"({"type": "Rigidbody", "fields": {"mass": 3.4e38}}, )", kWheel), "/components/2",
         "VehicleController: a vehicle's Rigidbody mass must be 100 to 50000 kg, found 3.4e+38"},
        {car("", R"({"type": "Rigidbody"}, )", kWheel), "/components/2",
         "VehicleController: a vehicle's Rigidbody sets its mass, 100 to 50000 kg"},
        {car("",
             R"({"type": "Rigidbody", "fields": {"mass": 1200}}, {"type": "BoxCollider", "fields": {"size": [0, 0, 0]}}, )",
             kWheel),
         "/components/1/fields/size", "BoxCollider: each side of a box must be above 0 m and at most 100000 m"},
        {car(R"("grip": 0)", body, kWheel), "/components/2/fields/grip",
         "VehicleController: must be 0.1 to 5 (tyre friction), found 0"},
        {car(R"("power": -1)", body, kWheel), "/components/2/fields/power",
         "VehicleController: must be 0 to 100000 N, found -1"},
        {car(R"("power": 1e10)", body, kWheel), "/components/2/fields/power",
         "VehicleController: must be 0 to 100000 N, found 1e+10"},
        {car(R"("max_steer_degrees": 90)", body, kWheel), "/components/2/fields/max_steer_degrees",
         "VehicleController: must be 0 to 60 degrees, found 90"},
        {car(R"("top_speed_kmh": 1e39)", body, kWheel), "/components/2/fields/top_speed_kmh", "beyond the range"},
        {car("", body, R"({"name": "W", "components": [{"type": "VehicleWheel", "fields": {"radius": 0}}]})"),
         "/children/0/components/0/fields/radius", "VehicleWheel: must be 0.05 to 2 m, found 0"},
        {car("", body, R"({"name": "W", "components": [{"type": "VehicleWheel", "fields": {"radius": 1e30}}]})"),
         "/children/0/components/0/fields/radius", "VehicleWheel: must be 0.05 to 2 m, found 1e+30"},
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
        {taxi(R"("route": [0, 2, 3])"), "/children/1/components/0/fields/route/0",
         "TrafficCar: the step from waypoint 0 to 2 is not a link of the network \"Roads\""},
        {taxi(R"("route": [0, 1, 2])"), "/children/1/components/0/fields/route/2",
         "TrafficCar: the step from waypoint 2 to 0 is not a link of the network \"Roads\""},
        {taxi(R"("route": [0, 1, 7])"), "/children/1/components/0/fields/route/2",
         "TrafficCar: waypoint 7 does not exist: the network \"Roads\" has 4 waypoints"},
        {taxi(R"("route": [0, 1, -1])"), "/children/1/components/0/fields/route/2",
         "TrafficCar: waypoint -1 does not exist"},
        {taxi(R"("route": [0, 1, 2, 3], "start": 4)"), "/children/1/components/0/fields/start",
         "TrafficCar: must be a place in the route, 0 to 3, found 4"},
        {taxi(R"("route": [0, 1, 2, 3], "speed_kmh": 1e6)"), "/children/1/components/0/fields/speed_kmh",
         "TrafficCar: must be 0 to 200 km/h, found 1e+06"},
    };
    app::register_game_types();
    for (const Case& c : cases) {
        TestWorld w{{{"prefabs/broken.json", c.prefab}}};
        try {
            // Reading the prefab must throw. If it returns, the next line records a failure and
            // the loop goes on to the other cases.
            w.assets().prefab("broken");
            ADD_FAILURE() << "loaded: " << c.prefab;
        } catch (const engine::AssetError& e) {
            const std::string text = e.what();
            // The colon and space after the place make the match exact: an error at
            // /components/2/fields/grip would not pass for one at /components/2.
            EXPECT_NE(text.find("broken.json:" + c.location + ": "), std::string::npos) << text;
            EXPECT_NE(text.find(c.message), std::string::npos) << text;
        }
    }
}

TEST(KitRefusals, ASoundVehicleAndRoadsLoad) {
    app::register_game_types();
    // Sits on the edges of what is allowed: no power, a single wheel, a start at the route's last
    // place, and a link given in both directions. The taxi's route runs against the order in which
    // its links are written, so a step is accepted either way along a link.
    TestWorld w{{{"prefabs/car.json",
                  car(R"("grip": 1.2, "power": 0)", R"({"type": "Rigidbody", "fields": {"mass": 900}}, )", kWheel)},
                 {"prefabs/roads.json", R"({"name": "Roads", "components": [{"type": "RoadNetwork", "fields": {
                     "waypoints": [[0, 0, 0], [10, 0, 0]], "links": [[0, 1], [1, 0]]}}]})"},
                 {"prefabs/taxi.json", taxi(R"("route": [3, 2, 1, 0], "start": 3)")}}};
    EXPECT_NO_THROW(w.assets().prefab("car"));
    EXPECT_NO_THROW(w.assets().prefab("roads"));
    EXPECT_NO_THROW(w.assets().prefab("taxi"));
}

}  // namespace
