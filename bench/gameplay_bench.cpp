// One whole frame of the level "final" as a player drives it: game logic, physics,
// triggers, timed calls and the traffic. A steady frame must allocate nothing, and
// 100,000 frames must leave the heap where it was.
#include <benchmark/benchmark.h>

#include <string>

#include "allocation_count.h"
#include "app/session.h"
#include "frontend/scene_names.h"
#include "platform/engine/world.h"
#include "platform/vehiclekit/vehicle_controller.h"
#include "platform/vehiclekit/vehicle_kit.h"

namespace {

app::SessionOptions quiet_game() {
    app::SessionOptions options;
    options.assets = app::default_assets();
    options.echo_log = false;
    return options;
}

// The level with traffic on (no "traffic" key: mode one) and the player's car under way.
class Level {
public:
    Level() {
        // No advert network: the SDK's load retries against an empty network are its own
        // background work, not the level's.
        session_.ads().set_init_outcome(admediation::InitOutcome::Failure);
        session_.start();
        world().load_scene(std::string(scenes::gameplay));
        vehiclekit::VehicleController& car = *vehiclekit::VehicleKit::of(world()).player_vehicle();
        car.throttle_input = 1.0f;
        // A minute in: everything started, every buffer grown to size, and the level's
        // one-off moments (the captions at 10 s, the empty life bar at 50 s) behind it.
        for (int i = 0; i < 60 * 60; ++i) world().run_frame();
    }
    engine::World& world() { return session_.world(); }

private:
    app::Session session_{quiet_game()};
};

void BM_GameplayFrame(benchmark::State& state) {
    Level level;
    engine::World& world = level.world();
    const std::size_t before = bench::heap_allocations();
    for (auto _ : state) world.run_frame();
    bench::report_allocations(state, before);
}
BENCHMARK(BM_GameplayFrame);

// 100,000 frames (about 28 minutes of play) in one go: the heap must not grow.
void BM_GameplayMemoryOver100kFrames(benchmark::State& state) {
    Level level;
    engine::World& world = level.world();
    const std::size_t live_before = bench::live_heap_bytes();
    const std::size_t before = bench::heap_allocations();
    for (auto _ : state)
        for (int i = 0; i < 100'000; ++i) world.run_frame();
    const auto growth = static_cast<double>(bench::live_heap_bytes()) - static_cast<double>(live_before);
    bench::report_allocations(state, before);
    state.counters["heap_growth_bytes"] = growth;
    if (growth != 0.0) state.SkipWithError("the heap grew over 100,000 frames");
}
BENCHMARK(BM_GameplayMemoryOver100kFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
