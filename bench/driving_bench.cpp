// One frame of the driving workload: the player's raycast vehicle under way, 20
// kinematic traffic cars on loops, 100 static building boxes and 80 trigger volumes
// on a city grid. A steady frame must allocate nothing.
//
// Instructions per frame: valgrind --tool=callgrind --toggle-collect='*driving_frame*'
//   build-bench/bench/driving_bench --benchmark_filter=BM_DrivingFrame
// then divide the Ir total by the calls of driving_frame in the profile (the warm-up
// frames of each run count too: they are the same steady driving).
#include <LinearMath/btAlignedAllocator.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <new>
#include <string>
#include <vector>

#include "allocation_count.h"
#include "app/game_types.h"
#include "app/session.h"
#include "platform/engine/physics.h"
#include "platform/engine/world.h"
#include "platform/prefs/pref_store.h"
#include "platform/vehiclekit/road_network.h"
#include "platform/vehiclekit/traffic_car.h"
#include "platform/vehiclekit/vehicle_controller.h"
#include "platform/vehiclekit/vehicle_kit.h"

namespace {

// Bullet allocates through its own hooks: route them through operator new, so its
// allocations are counted with the rest.
void* bullet_allocate(std::size_t size) { return ::operator new(size); }
void bullet_free(void* memory) { ::operator delete(memory); }

constexpr int kGrid = 11;        // waypoints across the city, one at every crossing
constexpr float kBlock = 40.0f;  // metres between crossings
constexpr int kTrafficCars = 20;
constexpr int kTriggers = 80;

// The player holds about 30 km/h on a tight left-hand circle inside one block of the
// plaza, away from the roads. Out of line, so that callgrind can count the timed frames alone.
[[gnu::noinline]] void driving_frame(engine::World& world, vehiclekit::VehicleController& player) {
    player.drive_by({player.speed_kmh() < 30.0f ? 0.6f : 0.0f, 0.0f, -0.6f, false});
    world.run_frame();
}

// The city: a ground, a grid of roads with a building in every block but the four round
// the central crossing (the player's car circles there), traffic round the blocks, and
// check-point sized triggers along the roads.
class City {
public:
    City() {
        btAlignedAllocSetCustom(bullet_allocate, bullet_free);
        app::register_game_types();
        assets_ = std::make_unique<engine::AssetLibrary>(app::default_assets());
        prefs_ = prefs::PrefStore::in_memory();
        world_ = std::make_unique<engine::World>(engine::WorldSetup{*assets_, *prefs_, log_});
        build();
        vehiclekit::VehicleController& player = *vehiclekit::VehicleKit::of(*world_).player_vehicle();
        // Three minutes in: every body built, and every buffer grown to size, the contact
        // solver's too (the player's car meets the traffic in the first two).
        for (int i = 0; i < 3 * 60 * 60; ++i) driving_frame(*world_, player);
    }
    engine::World& world() { return *world_; }

private:
    engine::GameObject& box(const std::string& name, glm::vec3 at, glm::vec3 size, bool trigger) {
        engine::GameObject& o = world_->create_object(name);
        o.transform().position = at;
        auto& c = o.add_component<engine::BoxCollider>();
        c.size = size;
        c.isTrigger = trigger;
        return o;
    }

    void build() {
        const float half = (kGrid - 1) * kBlock * 0.5f;
        box("Ground", {0.0f, -0.5f, 0.0f}, {1200.0f, 1.0f, 1200.0f}, false);
        int buildings = 0;
        for (int i = 0; i + 1 < kGrid; ++i)
            for (int j = 0; j + 1 < kGrid; ++j) {
                const bool plaza = (i == 4 || i == 5) && (j == 4 || j == 5);
                if (plaza) continue;
                const glm::vec3 centre{-half + (i + 0.5f) * kBlock, 7.5f, -half + (j + 0.5f) * kBlock};
                box("Building" + std::to_string(buildings++), centre, {26.0f, 15.0f, 26.0f}, false);
            }
        for (int t = 0; t < kTriggers; ++t) {
            const int row = t % kGrid, along = t / kGrid;
            box("Gate" + std::to_string(t), {-half + row * kBlock, 1.5f, -half + (along + 0.5f) * kBlock},
                {8.0f, 3.0f, 1.0f}, true);
        }

        engine::GameObject& roads_object = world_->create_object("Roads");
        auto& roads = roads_object.add_component<vehiclekit::RoadNetwork>();
        auto index = [](int i, int j) { return static_cast<std::int32_t>(i * kGrid + j); };
        for (int i = 0; i < kGrid; ++i)
            for (int j = 0; j < kGrid; ++j) {
                roads.waypoints.push_back({-half + i * kBlock, 0.0f, -half + j * kBlock});
                if (i + 1 < kGrid) roads.links.push_back({index(i, j), index(i + 1, j)});
                if (j + 1 < kGrid) roads.links.push_back({index(i, j), index(i, j + 1)});
            }
        for (int c = 0; c < kTrafficCars; ++c) {
            const int i = (c * 3) % (kGrid - 1), j = (c * 7) % (kGrid - 1);
            engine::GameObject& car = world_->create_object("Traffic" + std::to_string(c));
            auto& body = car.add_component<engine::Rigidbody>();
            body.isKinematic = true;
            car.add_component<engine::BoxCollider>().size = {1.8f, 1.4f, 4.2f};
            auto& traffic = car.add_component<vehiclekit::TrafficCar>();
            traffic.network = roads;
            traffic.route = {index(i, j), index(i + 1, j), index(i + 1, j + 1), index(i, j + 1)};
            traffic.speed_kmh = 25.0f + static_cast<float>(c % 5) * 5.0f;
            car.set_active(false);  // fields first, then it enables and places itself
            car.set_active(true);
        }

        auto& kit = vehiclekit::VehicleKit::of(*world_);
        vehiclekit::VehicleController& player =
            kit.spawn(*world_, 1, {32.0f, 0.1f, 20.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                      vehiclekit::Registration::PlayerVehicle, vehiclekit::Control::Controllable,
                      vehiclekit::EngineState::Running);
    }

    engine::Log log_;
    std::unique_ptr<engine::AssetLibrary> assets_;
    std::unique_ptr<prefs::PrefStore> prefs_;
    std::unique_ptr<engine::World> world_;
};

void BM_DrivingFrame(benchmark::State& state) {
    City city;
    engine::World& world = city.world();
    vehiclekit::VehicleController& player = *vehiclekit::VehicleKit::of(world).player_vehicle();
    const std::uint64_t steps = world.physics().steps_taken();
    const std::size_t before = bench::heap_allocations();
    for (auto _ : state) driving_frame(world, player);
    bench::report_allocations(state, before);
    state.counters["x"] = player.game_object().world_position().x;
    state.counters["z"] = player.game_object().world_position().z;
    state.counters["kmh"] = player.speed_kmh();
    state.counters["contacts"] = static_cast<double>(world.physics().contacts().size());
    state.counters["physics_steps_per_frame"] =
        static_cast<double>(world.physics().steps_taken() - steps) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DrivingFrame);

}  // namespace
