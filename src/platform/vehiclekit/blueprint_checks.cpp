/*
 * Judges the blueprints of vehicles, wheels, road networks and traffic cars, and appends a path
 * and a message to the caller's list for what it refuses; checking goes on after a problem, so one
 * pass can report several. Number fields go through check_ranges, while counts, waypoint numbers
 * and parts that must go together are tested in the check itself. check_traffic_route reaches a
 * second object through its lookup and tests waypoint numbers again on its own, so it does not
 * depend on check_road_network having run. No state is kept between calls.
 */
#include "platform/vehiclekit/blueprint_checks.h"

#include <cstdio>
#include <set>
#include <string>
#include <utility>

#include "platform/engine/type_registry.h"
#include "platform/vehiclekit/vehicle_wheel.h"

namespace vehiclekit {

namespace {

// %g keeps six significant digits and drops trailing zeros, so the float nearest 0.05 prints as
// "0.05" and 50000.0 as "50000".
std::string figure(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// Zero takes the plural too: "0 waypoints", "1 waypoint", "2 waypoints".
std::string plural(std::size_t n, const char* one) { return std::to_string(n) + " " + one + (n == 1 ? "" : "s"); }

// Counts through the whole tree below the object, at any depth. The object's own components are
// left out, so a VehicleWheel beside the controller does not count.
std::size_t wheels_below(const engine::ObjectBlueprint& object) {
    std::size_t wheels = 0;
    for (const auto& child : object.children) {
        for (const auto& c : child.components)
            if (c.type && c.type->type == typeid(VehicleWheel)) ++wheels;
        wheels += wheels_below(child);
    }
    return wheels;
}

// Looks on the object itself, not its children, and gives the first match or null. The pointer
// leads into the object's own component list, so it must not outlive that list or a change to it.
const engine::ComponentBlueprint* component_named(const engine::ObjectBlueprint& object, std::string_view type) {
    for (const auto& c : object.components)
        if (c.type && c.type->name == type) return &c;
    return nullptr;
}

// Null for anything but an integer: a nested list, or a value of another kind such as a float.
// Callers must test for null, and either skip the entry or show it as "?".
const std::int32_t* whole(const engine::PendingValue& v) {
    const auto* value = std::get_if<engine::Value>(&v);
    return value ? std::get_if<std::int32_t>(value) : nullptr;
}

// Far beyond any car on a road, and short of what breaks the physics (a car of a gram, a
// thousand wheels, a wheel the size of a house).
constexpr Range kMass{"mass", 100.0f, 50'000.0f, "kg"};
constexpr std::size_t kMostWheels = 16;

}  // namespace

void check_ranges(const engine::ComponentBlueprint& c, std::initializer_list<Range> ranges,
                  std::vector<engine::BlueprintProblem>& problems) {
    for (const Range& range : ranges) {
        const engine::Value* v = c.value_of(range.field);
        const float* number = v ? std::get_if<float>(v) : nullptr;
        // A field that is absent or holds no float passes here. Both ends are allowed: a radius of
        // 2 passes, 2.5 is reported. The test is written as "inside, or else report", so a NaN,
        // which fails both comparisons, is reported too.
        if (!number || (*number >= range.least && *number <= range.most)) continue;
        problems.push_back(
            {"/fields/" + std::string(range.field), "must be " + figure(range.least) + " to " + figure(range.most) +
                                                        " " + std::string(range.unit) + ", found " + figure(*number)});
    }
}

void check_vehicle(const engine::ObjectBlueprint& object, const engine::ComponentBlueprint& c,
                   std::vector<engine::BlueprintProblem>& problems) {
    // None and too many exclude each other, so the wheel count adds one problem at most: 16 wheels
    // pass, 17 do not.
    const std::size_t wheels = wheels_below(object);
    if (wheels == 0) problems.push_back({"", "a vehicle needs wheels: no child object has a VehicleWheel"});
    if (wheels > kMostWheels)
        problems.push_back(
            {"", "a vehicle has at most " + std::to_string(kMostWheels) + " wheels, found " + std::to_string(wheels)});
    // The mass sits in another component, so these problems carry an empty path rather than a
    // field of the one being checked. A mass of 60 is reported as out of range, one of -5 is left
    // to the body's own check, and a mass that is not set is asked for.
    if (const engine::ComponentBlueprint* body = component_named(object, "Rigidbody")) {
        const engine::Value* v = body->value_of(kMass.field);
        const float* mass = v ? std::get_if<float>(v) : nullptr;
        // Not above 0 is the body's own refusal.
        if (!mass)
            problems.push_back({"", "a vehicle's Rigidbody sets its mass, " + figure(kMass.least) + " to " +
                                        figure(kMass.most) + " kg"});
        else if (*mass > 0.0f && (*mass < kMass.least || *mass > kMass.most))
            problems.push_back({"", "a vehicle's Rigidbody mass must be " + figure(kMass.least) + " to " +
                                        figure(kMass.most) + " kg, found " + figure(*mass)});
    } else {
        problems.push_back({"", "a vehicle needs a Rigidbody on its own object"});
    }
    check_ranges(c,
                 {{"power", 0.0f, 100'000.0f, "N"},
                  {"brake_force", 0.0f, 200'000.0f, "N"},
                  {"grip", 0.1f, 5.0f, "(tyre friction)"},
                  {"top_speed_kmh", 1.0f, 500.0f, "km/h"},
                  {"max_steer_degrees", 0.0f, 60.0f, "degrees"},
                  {"sprint_seconds", 0.5f, 100.0f, "s"},
                  {"turning_circle_m", 1.0f, 100.0f, "m"},
                  {"throttle_input", 0.0f, 1.0f, "(of full throttle)"}},
                 problems);
}

void check_wheel(const engine::ObjectBlueprint&, const engine::ComponentBlueprint& c,
                 std::vector<engine::BlueprintProblem>& problems) {
    check_ranges(c, {{"radius", 0.05f, 2.0f, "m"}, {"suspension_length", 0.01f, 1.0f, "m"}}, problems);
}

void check_road_network(const engine::ObjectBlueprint&, const engine::ComponentBlueprint& c,
                        std::vector<engine::BlueprintProblem>& problems) {
    // A network without a waypoint list counts as having none, so each end of a well-formed link
    // is then reported. Without links there is nothing to check.
    const engine::PendingList* points = c.list_of("waypoints");
    const std::size_t waypoints = points ? points->size() : 0;
    const engine::PendingList* links = c.list_of("links");
    if (!links) return;
    for (std::size_t i = 0; i < links->size(); ++i) {
        const std::string where = "/fields/links/" + std::to_string(i);
        const auto* ends = std::get_if<engine::PendingList>(&(*links)[i]);
        // The shape is settled before the ends are read; a malformed link gives one problem and
        // the loop moves on to the next.
        if (!ends || ends->size() != 2) {
            problems.push_back({where, "a link joins two waypoints: [a, b]"});
            continue;
        }
        for (const auto& end : *ends) {
            const std::int32_t* index = whole(end);
            // Numbers start at 0, so with 3 waypoints the link [1, 3] is refused for its second
            // end. Each end is judged by itself: [-1, 3] gives two problems under the same path.
            if (index && *index >= 0 && static_cast<std::size_t>(*index) < waypoints) continue;
            problems.push_back({where, "a link to waypoint " + (index ? std::to_string(*index) : std::string("?")) +
                                           ", which does not exist: the network has " + plural(waypoints, "waypoint")});
        }
    }
}

void check_traffic_car(const engine::ObjectBlueprint&, const engine::ComponentBlueprint& c,
                       std::vector<engine::BlueprintProblem>& problems) {
    // A prefab may leave the route to each of its copies.
    const engine::PendingList* route = c.list_of("route");
    // A route that is present but holds no waypoint or one is refused; an absent one is not.
    // Without a route, start has no upper bound to meet and is refused only when negative.
    if (route && route->size() < 2) problems.push_back({"/fields/route", "a route needs two waypoints or more"});
    if (const engine::Value* v = c.value_of("start"))
        if (const auto* start = std::get_if<std::int32_t>(v);
            start && (*start < 0 || (route && route->size() >= 2 && static_cast<std::size_t>(*start) >= route->size())))
            problems.push_back({"/fields/start", "must be a place in the route" +
                                                     (route ? ", 0 to " + std::to_string(route->size() - 1) : "") +
                                                     ", found " + std::to_string(*start)});
    check_ranges(c, {{"speed_kmh", 0.0f, 200.0f, "km/h"}, {"pause_seconds", 0.0f, 3600.0f, "s"}}, problems);
}

void check_traffic_route(const engine::ComponentBlueprint& c, const engine::ReferenceLookup& lookup,
                         std::vector<engine::BlueprintProblem>& problems) {
    // Says nothing when the route is absent, the lookup finds no network or the object found has
    // no RoadNetwork: there is then nothing to compare.
    const engine::PendingList* route = c.list_of("route");
    const engine::ObjectBlueprint* network = lookup("network");
    const engine::ComponentBlueprint* roads = network ? component_named(*network, "RoadNetwork") : nullptr;
    if (!route || !roads) return;
    const engine::PendingList* points = roads->list_of("waypoints");
    const std::size_t waypoints = points ? points->size() : 0;
    // Each link is stored both ways, so a route may use it in either direction: [0, 1] allows the
    // steps 0 to 1 and 1 to 0. Links that are not two integers are skipped here, as
    // check_road_network reports those.
    std::set<std::pair<std::int32_t, std::int32_t>> linked;
    if (const engine::PendingList* links = roads->list_of("links"))
        for (const auto& link : *links)
            if (const auto* ends = std::get_if<engine::PendingList>(&link); ends && ends->size() == 2)
                if (const std::int32_t* a = whole((*ends)[0]), *b = whole((*ends)[1]); a && b) {
                    linked.insert({*a, *b});
                    linked.insert({*b, *a});
                }
    // The null test comes first because the number is read through the pointer straight after it.
    const auto exists = [&](const std::int32_t* index) {
        return index && *index >= 0 && static_cast<std::size_t>(*index) < waypoints;
    };
    // Driven in order and round again: the last step leads back to the first waypoint.
    for (std::size_t i = 0; i < route->size(); ++i) {
        const std::string where = "/fields/route/" + std::to_string(i);
        const std::int32_t* from = whole((*route)[i]);
        // The remainder closes the loop: the route [0, 1, 2] has the steps 0 to 1, 1 to 2 and 2 to
        // 0. For a single waypoint it leads back to itself, which is why the link test below asks
        // for two or more.
        const std::int32_t* to = whole((*route)[(i + 1) % route->size()]);
        // Only the step's start is reported as missing. Its end gets its own turn as a start, so a
        // bad number is named once for each place it has in the route, and no missing link is
        // reported on top.
        if (!exists(from)) {
            problems.push_back({where, "waypoint " + (from ? std::to_string(*from) : std::string("?")) +
                                           " does not exist: the network \"" + network->name + "\" has " +
                                           plural(waypoints, "waypoint")});
        } else if (route->size() >= 2 && exists(to) && !linked.count({*from, *to})) {
            problems.push_back({where, "the step from waypoint " + std::to_string(*from) + " to " +
                                           std::to_string(*to) + " is not a link of the network \"" + network->name +
                                           "\""});
        }
    }
}

}  // namespace vehiclekit
