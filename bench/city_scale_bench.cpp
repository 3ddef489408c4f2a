// What grows with the city: traffic cars that share one route (the worst case: every car on
// the same loop, in the same place) or are spread over the city, and the planning of a
// `drive` across the road network. Each runs at 1x, 10x and 100x the shipped city (20
// traffic cars; 26 waypoints of roads), and Google Benchmark fits the growth: it must stay
// linear (or n log n for the planning).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/game_types.h"
#include "app/session.h"
#include "platform/engine/physics.h"
#include "platform/engine/world.h"
#include "platform/prefs/pref_store.h"
#include "platform/vehiclekit/autopilot.h"
#include "platform/vehiclekit/road_network.h"
#include "platform/vehiclekit/traffic_car.h"
#include "platform/vehiclekit/vehicle_controller.h"
#include "platform/vehiclekit/vehicle_kit.h"

namespace {

constexpr int kShippedTraffic = 20;
constexpr int kShippedWaypoints = 26;
constexpr float kBlock = 60.0f;

// An empty world on the shipped assets, with a ground and the player's car at the origin.
class Town {
public:
    Town() {
        app::register_game_types();
        assets_ = std::make_unique<engine::AssetLibrary>(app::default_assets());
        prefs_ = prefs::PrefStore::in_memory();
        world_ = std::make_unique<engine::World>(engine::WorldSetup{*assets_, *prefs_, log_});
        engine::GameObject& ground = world_->create_object("Ground");
        ground.transform().position = {0.0f, -0.5f, 0.0f};
        ground.add_component<engine::BoxCollider>().size = {20000.0f, 1.0f, 20000.0f};
        player_ = &vehiclekit::VehicleKit::of(*world_).spawn(
            *world_, 1, {0.0f, 0.1f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), vehiclekit::Registration::PlayerVehicle,
            vehiclekit::Control::Controllable, vehiclekit::EngineState::Running);
    }
    engine::World& world() { return *world_; }
    vehiclekit::VehicleController& player() { return *player_; }

    vehiclekit::RoadNetwork& roads(const std::string& name) {
        return world_->create_object(name).add_component<vehiclekit::RoadNetwork>();
    }

private:
    engine::Log log_;
    std::unique_ptr<engine::AssetLibrary> assets_;
    std::unique_ptr<prefs::PrefStore> prefs_;
    std::unique_ptr<engine::World> world_;
    vehiclekit::VehicleController* player_ = nullptr;
};

// A traffic car on `route` of `roads`, placed where its route starts.
void add_traffic(Town& town, vehiclekit::RoadNetwork& roads, std::vector<std::int32_t> route, int number) {
    engine::GameObject& car = town.world().create_object("Traffic" + std::to_string(number));
    car.add_component<engine::Rigidbody>().isKinematic = true;
    car.add_component<engine::BoxCollider>().size = {1.8f, 1.4f, 4.2f};
    auto& traffic = car.add_component<vehiclekit::TrafficCar>();
    traffic.network = roads;
    traffic.route = std::move(route);
    traffic.speed_kmh = 30.0f;
    car.set_active(false);  // fields first, then it enables and places itself
    car.set_active(true);
}

void run_traffic(benchmark::State& state, Town& town, int cars) {
    for (int i = 0; i < 60; ++i) town.world().run_frame();
    for (auto _ : state) town.world().run_frame();
    state.SetComplexityN(cars);
    state.counters["cars"] = cars;
}

// N traffic cars on one small loop round the player, all starting at its first corner: near
// enough to the player's car that every one of them collides, all in the same place.
void BM_TrafficSharingOneRoute(benchmark::State& state) {
    Town town;
    vehiclekit::RoadNetwork& loop = town.roads("Loop");
    const float h = 10.0f;
    loop.waypoints = {{-h, 0.0f, -h}, {h, 0.0f, -h}, {h, 0.0f, h}, {-h, 0.0f, h}};
    loop.links = {{0, 1}, {1, 2}, {2, 3}, {3, 0}};
    const auto cars = static_cast<int>(state.range(0));
    for (int c = 0; c < cars; ++c) add_traffic(town, loop, {0, 1, 2, 3}, c);
    run_traffic(state, town, cars);
}
BENCHMARK(BM_TrafficSharingOneRoute)
    ->Arg(kShippedTraffic)
    ->Arg(10 * kShippedTraffic)
    ->Arg(100 * kShippedTraffic)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// Waypoint (i, j) of a square grid of roads `side` waypoints wide.
std::int32_t grid_index(int side, int i, int j) { return static_cast<std::int32_t>(i * side + j); }

// A square grid of roads, kBlock apart, each waypoint linked to its neighbours.
void lay_square_grid(vehiclekit::RoadNetwork& grid, int side) {
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j) {
            grid.waypoints.push_back({i * kBlock, 0.0f, -j * kBlock});
            if (i + 1 < side) grid.links.push_back({grid_index(side, i, j), grid_index(side, i + 1, j)});
            if (j + 1 < side) grid.links.push_back({grid_index(side, i, j), grid_index(side, i, j + 1)});
        }
}

// N traffic cars spread out, each round a block of its own in a square grid of blocks with
// the player's car at one corner: most of them far away, where they collide with nothing.
void BM_TrafficSpreadOut(benchmark::State& state) {
    Town town;
    vehiclekit::RoadNetwork& grid = town.roads("Grid");
    const auto cars = static_cast<int>(state.range(0));
    const int blocks = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(cars))));
    const int side = blocks + 1;
    const auto index = [side](int i, int j) { return grid_index(side, i, j); };
    lay_square_grid(grid, side);
    for (int c = 0; c < cars; ++c) {
        const int i = c / blocks, j = c % blocks;
        add_traffic(town, grid, {index(i, j), index(i + 1, j), index(i + 1, j + 1), index(i, j + 1)}, c);
    }
    run_traffic(state, town, cars);
}
BENCHMARK(BM_TrafficSpreadOut)
    ->Arg(kShippedTraffic)
    ->Arg(10 * kShippedTraffic)
    ->Arg(100 * kShippedTraffic)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// A square grid of about N waypoints, the player's car at one corner and the target at the
// other: the plan a `drive` makes before its first frame.
void BM_DrivePlan(benchmark::State& state) {
    Town town;
    vehiclekit::RoadNetwork& grid = town.roads("Grid");
    const int side = static_cast<int>(std::lround(std::sqrt(static_cast<double>(state.range(0)))));
    lay_square_grid(grid, side);
    engine::GameObject& target = town.world().create_object("Target");
    target.transform().position = {(side - 1) * kBlock, 0.0f, -(side - 1) * kBlock};
    for (auto _ : state) {
        const vehiclekit::Autopilot plan(town.world(), town.player(), target);
        benchmark::DoNotOptimize(plan.planned());
    }
    state.SetComplexityN(side * side);
    state.counters["waypoints"] = side * side;
}
BENCHMARK(BM_DrivePlan)
    ->Arg(kShippedWaypoints)
    ->Arg(10 * kShippedWaypoints)
    ->Arg(100 * kShippedWaypoints)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oNLogN);

}  // namespace
