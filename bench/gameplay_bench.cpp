// One whole frame of the level "final" as a player drives it: game logic, physics,
// triggers, timed calls and the traffic. A steady frame must allocate nothing, and
// 100,000 frames must leave the heap where it was.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include "allocation_count.h"
#include "app/session.h"
#include "frontend/scene_names.h"
#include "gameplay/mission_triggers.h"
#include "gameplay/random_mission.h"
#include "platform/engine/world.h"
#include "platform/vehiclekit/autopilot.h"
#include "platform/vehiclekit/vehicle_controller.h"
#include "platform/vehiclekit/vehicle_kit.h"
#include "quiet_game.h"

namespace {

constexpr int kSettleLimit = 10 * 60 * 60;  // frames: ten minutes of play

// The level with traffic on (no "traffic" key: mode one) and the player's car driven by the
// kit's autopilot from one health pickup to the next, round the city for as long as it runs.
class Level {
public:
    Level() {
        // No advert network: the SDK's load retries against an empty network are its own
        // background work, not the level's.
        session_.ads().set_init_outcome(admediation::InitOutcome::Failure);
        session_.start();
        world().load_scene(std::string(scenes::gameplay));
        world().walk_objects([this](engine::GameObject& o) {
            if (o.get_component<healthIncrease>()) stops_.emplace_back(o);
            return true;
        });
        // Until the life bar has run out, and a second more: everything started, every buffer
        // grown to size, and the level's one-off moments (the captions at 10 s, the dialog
        // and its advert request) behind it. The drive goes on as before.
        for (int i = 0; i < kSettleLimit && !randomMission::instance->gameFailedDia->active_self(); ++i) frame();
        for (int i = 0; i < 60; ++i) frame();
    }
    engine::World& world() { return session_.world(); }

    // One frame as the player drives it. Planning the way to the next pickup is the
    // driver's work, not the game's: its allocations are kept apart.
    void frame() {
        if (!pilot_ || !stops_[next_]->active_self()) {
            const std::size_t before = bench::heap_allocations();
            next_ = (next_ + 1) % stops_.size();
            pilot_.reset();
            pilot_.emplace(world(), *vehiclekit::VehicleKit::of(world()).player_vehicle(), *stops_[next_]);
            planning_allocations_ += bench::heap_allocations() - before;
        }
        pilot_->steer();
        world().run_frame();
    }
    std::size_t planning_allocations() const { return planning_allocations_; }

private:
    app::Session session_{bench::quiet_game()};
    std::vector<engine::Ref<engine::GameObject>> stops_;
    std::size_t next_ = 0;
    std::optional<vehiclekit::Autopilot> pilot_;
    std::size_t planning_allocations_ = 0;
};

// The level's own allocations since `before`, the driver's planning left out.
void report_level_allocations(benchmark::State& state, const Level& level, std::size_t before,
                              std::size_t planning_before) {
    bench::report_allocations(state, before + (level.planning_allocations() - planning_before));
}

// Out of line, so that callgrind can count the timed frames alone:
//   valgrind --tool=callgrind --toggle-collect='*measured_frame*' \
//       build-bench/bench/gameplay_bench --benchmark_filter=BM_GameplayFrame
// then instructions per frame = the total Ir / the calls of measured_frame.
[[gnu::noinline]] void measured_frame(Level& level) { level.frame(); }

void BM_GameplayFrame(benchmark::State& state) {
    Level level;
    const std::size_t planning_before = level.planning_allocations();
    const std::size_t before = bench::heap_allocations();
    for (auto _ : state) measured_frame(level);
    report_level_allocations(state, level, before, planning_before);
}
BENCHMARK(BM_GameplayFrame);

// 100,000 frames (about 28 minutes of play) in one go: the heap must not grow.
void BM_GameplayMemoryOver100kFrames(benchmark::State& state) {
    Level level;
    const std::size_t live_before = bench::live_heap_bytes();
    const std::size_t planning_before = level.planning_allocations();
    const std::size_t before = bench::heap_allocations();
    for (auto _ : state)
        for (int i = 0; i < 100'000; ++i) level.frame();
    const auto growth = static_cast<double>(bench::live_heap_bytes()) - static_cast<double>(live_before);
    report_level_allocations(state, level, before, planning_before);
    state.counters["heap_growth_bytes"] = growth;
    if (growth != 0.0) state.SkipWithError("the heap grew over 100,000 frames");
}
BENCHMARK(BM_GameplayMemoryOver100kFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
