// The physics of the level "final", in its two driving workloads: the player's car
// driven by the kit's autopilot from check-point to check-point through the traffic
// (free driving), and full throttle straight ahead from the start into the traffic
// (the jam). A steady frame of either must allocate nothing. And unloading the city
// must cost in proportion to its bodies.
//
// Instructions per frame: valgrind --tool=callgrind --toggle-collect='*measured_frame*'
//   build-bench/bench/driving_bench --benchmark_filter=BM_FreeDrivingFrame
// (or BM_JammedFrame), then divide the Ir total by the calls of measured_frame.
#include <benchmark/benchmark.h>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <optional>
#include <string>

#include "allocation_count.h"
#include "app/session.h"
#include "frontend/scene_names.h"
#include "gameplay/mission_triggers.h"
#include "gameplay/random_mission.h"
#include "platform/engine/physics.h"
#include "platform/engine/world.h"
#include "platform/prefs/pref_store.h"
#include "platform/vehiclekit/autopilot.h"
#include "platform/vehiclekit/vehicle_controller.h"
#include "platform/vehiclekit/vehicle_kit.h"
#include "progress/keys.h"
#include "quiet_game.h"

namespace {

constexpr int kFreeDrivingFrames = 30 * 60;  // from the first mission's first check-point to its sixth
constexpr int kSettleFrames = 120;
constexpr float kBehindMetres = 8.0f;
constexpr int kJammedFrames = 1200;

// The level with traffic on (no "traffic" key: mode one).
class Level {
public:
    Level() {
        // No advert network: the SDK's load retries are its own background work, not the level's.
        session_.ads().set_init_outcome(admediation::InitOutcome::Failure);
        session_.start();
        // A returning player's profile: the cash key is there, so paying a bonus adds no key.
        session_.prefs().set_int(progress::keys::scoretext, 0);
        world().load_scene(std::string(scenes::gameplay));
    }
    engine::World& world() { return session_.world(); }
    engine::AssetLibrary& assets() { return session_.assets(); }
    vehiclekit::VehicleController& player() { return *vehiclekit::VehicleKit::of(world()).player_vehicle(); }

private:
    app::Session session_{bench::quiet_game()};
};

// The check-point a player drives to next: the shown one.
engine::GameObject* next_check_point(engine::World& world) {
    engine::GameObject* found = nullptr;
    world.walk_objects([&](engine::GameObject& o) {
        if (auto* mission = o.get_component<GPmission>(); mission && mission->is_active_and_enabled()) found = &o;
        return found == nullptr;
    });
    return found;
}

// The autopilot as `drive GPmission` runs it: a new plan for each check-point. Planning
// is the driver's work, not the game's: its allocations are kept apart.
class MissionDriver {
public:
    explicit MissionDriver(Level& level) : level_(level) {}
    void steer() {
        engine::GameObject* target = next_check_point(level_.world());
        if (target != target_) {
            const std::size_t before = bench::heap_allocations();
            pilot_.reset();
            if (target) pilot_.emplace(level_.world(), level_.player(), *target);
            target_ = target;
            planning_allocations_ += bench::heap_allocations() - before;
        }
        if (pilot_) pilot_->steer();
    }
    std::size_t planning_allocations() const { return planning_allocations_; }

private:
    Level& level_;
    engine::GameObject* target_ = nullptr;
    std::optional<vehiclekit::Autopilot> pilot_;
    std::size_t planning_allocations_ = 0;
};

// Out of line, so that callgrind can count the timed frames alone.
[[gnu::noinline]] void measured_frame(engine::World& world) { world.run_frame(); }

void report_state(benchmark::State& state, Level& level) {
    const engine::GameObject& car = level.player().game_object();
    state.counters["x"] = car.world_position().x;
    state.counters["z"] = car.world_position().z;
    state.counters["kmh"] = level.player().speed_kmh();
    state.counters["contacts"] = static_cast<double>(level.world().physics().contacts().size());
}

void BM_FreeDrivingFrame(benchmark::State& state) {
    Level level;
    MissionDriver driver(level);
    // The first check-point as warm-up: every body built, every buffer grown to size.
    while (randomMission::chkPointNo < 1) {
        driver.steer();
        level.world().run_frame();
    }
    const std::size_t planning_before = driver.planning_allocations();
    const std::size_t before = bench::heap_allocations();
    for (auto _ : state) {
        driver.steer();
        measured_frame(level.world());
    }
    bench::report_allocations(state, before + (driver.planning_allocations() - planning_before));
    report_state(state, level);
    state.counters["check_points"] = randomMission::chkPointNo;
    if (randomMission::isCompleted) state.SkipWithError("the mission ended inside the measured frames");
}
BENCHMARK(BM_FreeDrivingFrame)->Iterations(kFreeDrivingFrames);

// The player's car put on a traffic car's road behind it, at full throttle: it runs into the
// car and leans on it from then on.
void BM_JammedFrame(benchmark::State& state) {
    Level level;
    engine::World& world = level.world();
    for (int i = 0; i < kSettleFrames; ++i) world.run_frame();
    engine::GameObject& traffic = *world.active_scene().find("Traffic/TrafficCar0");
    engine::GameObject& car = level.player().game_object();
    const glm::quat heading = traffic.world_rotation();
    car.transform().position = traffic.world_position() + heading * glm::vec3(0.0f, 0.5f, kBehindMetres);
    car.transform().rotation = heading;
    world.input().press_key(engine::Key::Up);
    for (int i = 0; i < kSettleFrames; ++i) world.run_frame();
    // Until it leans on the car: the first contacts grow Bullet's buffers to size.
    while (world.physics().contacts().empty()) world.run_frame();
    const std::size_t before = bench::heap_allocations();
    int touching = 0;
    for (auto _ : state) {
        measured_frame(world);
        touching += !world.physics().contacts().empty();
    }
    bench::report_allocations(state, before);
    report_state(state, level);
    state.counters["frames_in_contact"] = touching;
}
BENCHMARK(BM_JammedFrame)->Iterations(kJammedFrames);

// Leaving the level with its city built range(0) times over (buildings and health pickups):
// the time must grow in proportion.
void BM_UnloadCity(benchmark::State& state) {
    std::size_t bodies = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto level = std::make_unique<Level>();
        engine::World& world = level->world();
        const engine::SceneBlueprint& final_scene = level->assets().scene(std::string(scenes::gameplay));
        for (const engine::ObjectBlueprint& root : final_scene.roots)
            if (root.name == "City" || root.name == "HealthPickups")
                for (int copy = 1; copy < state.range(0); ++copy) world.instantiate(root);
        world.run_frame();  // builds their bodies
        bodies = 0;
        world.walk_objects([&](engine::GameObject& o) {
            bodies += o.get_component<engine::BoxCollider>() != nullptr;
            return true;
        });
        state.ResumeTiming();
        world.load_scene(std::string(scenes::splash));
        world.run_frame();  // takes their bodies down
        state.PauseTiming();
        level.reset();
        state.ResumeTiming();
    }
    state.counters["bodies"] = static_cast<double>(bodies);
}
BENCHMARK(BM_UnloadCity)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

}  // namespace
