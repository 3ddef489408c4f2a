/*
 * Answers questions about a scene's roads in world space: which waypoint is nearest, which way
 * between two is shortest, and where on a road a car can be set down. Each query works from the
 * current waypoints, links and object pose and caches nothing, so a change to any of them shows in
 * the next call. Queries that read links pass over those valid_link() refuses, so a bad link
 * cannot index past the waypoints.
 */
#include "platform/vehiclekit/road_network.h"

#include <algorithm>
#include <limits>
#include <queue>

#include "platform/engine/world.h"
#include "platform/vehiclekit/blueprint_checks.h"

namespace vehiclekit {

namespace {

bool valid_link(const std::vector<std::int32_t>& link, std::size_t count) {
    return link.size() == 2 && link[0] >= 0 && link[1] >= 0 && static_cast<std::size_t>(link[0]) < count &&
           static_cast<std::size_t>(link[1]) < count;
}

// A rotation facing `direction` on the ground (every object faces its -z).
glm::quat facing(glm::vec3 direction) {
    direction.y = 0.0f;
    // A vertical or zero direction has almost no length once flattened and cannot be normalized,
    // so it gets the identity rotation, which faces -z.
    if (glm::length(direction) < 1e-4f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return glm::quatLookAt(glm::normalize(direction), glm::vec3(0.0f, 1.0f, 0.0f));
}

}  // namespace

void RoadNetwork::describe(engine::TypeBuilder<RoadNetwork>& type) {
    type.field("waypoints", &RoadNetwork::waypoints).field("links", &RoadNetwork::links).check(check_road_network);
}

RoadNetwork* RoadNetwork::find(engine::World& world) {
    RoadNetwork* found = nullptr;
    world.walk_objects([&](engine::GameObject& object) {
        if (auto* network = object.get_component<RoadNetwork>(); network && network->is_active_and_enabled())
            found = network;
        return found == nullptr;
    });
    return found;
}

// Applies the object's rotation, then its position; its scale plays no part. An index out of range
// throws std::out_of_range through at().
glm::vec3 RoadNetwork::waypoint(std::size_t index) const {
    const engine::GameObject& o = game_object();
    return o.world_position() + o.world_rotation() * waypoints.at(index);
}

// Ties keep the lower index. An empty network also gives 0, so check that there are waypoints
// before using the result as an index.
std::size_t RoadNetwork::nearest_waypoint(glm::vec3 position) const {
    std::size_t best = 0;
    float best_distance = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < waypoints.size(); ++i) {
        const float d = glm::distance(waypoint(i), position);
        if (d < best_distance) best_distance = d, best = i;
    }
    return best;
}

bool RoadNetwork::linked(std::size_t a, std::size_t b) const {
    for (const auto& link : links)
        if (valid_link(link, waypoints.size()) &&
            ((static_cast<std::size_t>(link[0]) == a && static_cast<std::size_t>(link[1]) == b) ||
             (static_cast<std::size_t>(link[0]) == b && static_cast<std::size_t>(link[1]) == a)))
            return true;
    return false;
}

std::vector<std::size_t> RoadNetwork::shortest_path(std::size_t from, std::size_t to) const {
    const std::size_t n = waypoints.size();
    if (from >= n || to >= n) return {};
    // Each waypoint's roads and place, found once: the search then costs the links it follows,
    // not every link for every waypoint it reaches.
    std::vector<std::vector<std::size_t>> roads(n);
    for (const auto& link : links) {
        if (!valid_link(link, n)) continue;
        const auto a = static_cast<std::size_t>(link[0]), b = static_cast<std::size_t>(link[1]);
        roads[a].push_back(b);
        roads[b].push_back(a);
    }
    std::vector<glm::vec3> place(n);
    for (std::size_t i = 0; i < n; ++i) place[i] = waypoint(i);
    // Dijkstra over the links; ties go to the lower waypoint, so a plan is the same on every run.
    std::vector<float> distance(n, std::numeric_limits<float>::infinity());
    // n is no waypoint's index, so it stands for "no predecessor": the walk back from `to` ends
    // after `from`, whose entry stays n.
    std::vector<std::size_t> previous(n, n);
    using Entry = std::pair<float, std::size_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    distance[from] = 0.0f;
    open.emplace(0.0f, from);
    while (!open.empty()) {
        const auto [d, at] = open.top();
        open.pop();
        // A shorter way pushes a second entry and leaves the first queued. A waypoint queued at 9
        // and later at 7 is popped at 7 first; the 9 is then outdated and skipped here.
        if (d > distance[at]) continue;
        // Lengths are never negative, so the distance of `to` is final once it is popped.
        if (at == to) break;
        for (const std::size_t next : roads[at]) {
            const float via = d + glm::distance(place[at], place[next]);
            if (via < distance[next]) {
                distance[next] = via;
                previous[next] = at;
                open.emplace(via, next);
            }
        }
    }
    if (distance[to] == std::numeric_limits<float>::infinity()) return {};
    std::vector<std::size_t> path;
    for (std::size_t at = to; at != n; at = previous[at]) path.push_back(at);
    std::reverse(path.begin(), path.end());
    return path;
}

std::optional<RoadNetwork::Spot> RoadNetwork::nearest_spot(glm::vec3 position, glm::vec3 heading) const {
    std::optional<Spot> best;
    float best_distance = std::numeric_limits<float>::max();
    for (const auto& link : links) {
        if (!valid_link(link, waypoints.size())) continue;
        const glm::vec3 a = waypoint(static_cast<std::size_t>(link[0]));
        const glm::vec3 b = waypoint(static_cast<std::size_t>(link[1]));
        const glm::vec3 along = b - a;
        const float length2 = glm::dot(along, along);
        // The share of the road at which the point nearest `position` lies, held between its ends.
        // With a = (0,0,0), b = (10,0,0) and position (4,0,3), t is 40 / 100 = 0.4 and the point
        // (4,0,0) is 3 away. A link of no length would divide by zero, so it counts as the point
        // a.
        const float t = length2 > 0.0f ? std::clamp(glm::dot(position - a, along) / length2, 0.0f, 1.0f) : 0.0f;
        const glm::vec3 point = a + along * t;
        const float d = glm::distance(point, position);
        if (d >= best_distance) continue;
        best_distance = d;
        best = Spot{point, facing(glm::dot(along, heading) >= 0.0f ? along : -along)};
    }
    return best;
}

}  // namespace vehiclekit
