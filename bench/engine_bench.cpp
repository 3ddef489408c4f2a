// What a frame of the engine costs, and proof that a steady frame allocates nothing:
// every operator new of the process is counted, and a benchmark whose timed loop
// allocated fails with an error instead of reporting a figure.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "allocation_count.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/log.h"
#include "platform/engine/physics.h"
#include "platform/engine/routine.h"
#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"
#include "platform/prefs/frame_commit.h"
#include "platform/prefs/pref_store.h"

namespace {

// Turns its object a little every frame, as a wheel or a pickup does.
class Spinner : public engine::Component {
public:
    static void describe(engine::TypeBuilder<Spinner>& type) { type.operation("Tick", &Spinner::Tick); }
    void on_update() override {
        game_object().transform().position.y += world().time().delta;
        ++updates;
    }
    void Tick() { ++ticks; }

    std::size_t updates = 0;
    std::size_t ticks = 0;
};

// Data only, like most components of a scene.
class Marker : public engine::Component {
public:
    static void describe(engine::TypeBuilder<Marker>&) {}
};

engine::Routine resume_every_frame(std::size_t& resumes) {
    for (;;) {
        ++resumes;
        co_await engine::next_frame();
    }
}

// A world on an assets folder that holds one empty scene; the benchmarks build their objects in code.
class BenchWorld {
public:
    BenchWorld() {
        std::string pattern = (std::filesystem::temp_directory_path() / "boulevard-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
        root_ = pattern;
        std::filesystem::create_directories(root_ / "scenes");
        std::ofstream(root_ / "scenes/empty.json") << R"({"scene": "empty", "objects": []})";

        engine::TypeRegistry::global().add<Spinner>("Spinner");
        engine::TypeRegistry::global().add<Marker>("Marker");
        assets_ = std::make_unique<engine::AssetLibrary>(root_);
        world_ = std::make_unique<engine::World>(engine::WorldSetup{*assets_, *prefs_, log_});
        world_->add_frame_end_listener(commits_);
        world_->load_scene("empty");
    }
    ~BenchWorld() {
        world_.reset();
        std::filesystem::remove_all(root_);
    }

    engine::World& world() { return *world_; }

    // Runs frames until everything has started and the buffers have grown to size.
    void settle() {
        for (int i = 0; i < 10; ++i) world_->run_frame();
    }

private:
    std::filesystem::path root_;
    std::unique_ptr<prefs::PrefStore> prefs_ = prefs::PrefStore::in_memory();
    engine::Log log_;
    std::unique_ptr<engine::AssetLibrary> assets_;
    prefs::FrameCommit commits_{*prefs_, log_};
    std::unique_ptr<engine::World> world_;
};

// 200 calls pending far in the future, spread over the spinners, as in a busy scene.
void schedule_far_calls(engine::World& world, const std::vector<Spinner*>& spinners) {
    for (std::size_t i = 0; i < 200; ++i)
        world.invoke(*spinners[i % spinners.size()], "Tick", 1.0e6f + static_cast<float>(i));
}

// A car driving along z, past trigger boxes that stand off the road.
void add_traffic(engine::World& world, int triggers) {
    for (int i = 0; i < triggers; ++i) {
        engine::GameObject& gate = world.create_object("Gate" + std::to_string(i));
        gate.transform().position = {50.0f, 0.0f, 10.0f * static_cast<float>(i)};
        gate.add_component<engine::BoxCollider>().isTrigger = true;
    }
    engine::GameObject& car = world.create_object("Car");
    car.add_component<engine::BoxCollider>();
    car.add_component<engine::Rigidbody>().velocity = {0.0f, 0.0f, 10.0f};
}

// 1,000 objects in 100 trees of 10; each tree's root spins, the rest only hold data.
// The argument adds that many trigger boxes and a moving car.
void BM_Frame(benchmark::State& state) {
    BenchWorld bench;
    engine::World& world = bench.world();
    std::vector<Spinner*> spinners;
    for (int tree = 0; tree < 100; ++tree) {
        engine::GameObject& root = world.create_object("Tree" + std::to_string(tree));
        spinners.push_back(&root.add_component<Spinner>());
        for (int leaf = 0; leaf < 9; ++leaf)
            world.create_object("Leaf" + std::to_string(leaf), &root).add_component<Marker>();
    }
    if (state.range(0) > 0) add_traffic(world, static_cast<int>(state.range(0)));
    schedule_far_calls(world, spinners);
    bench.settle();
    const std::size_t updates_before = spinners.front()->updates;

    const std::size_t before = bench::heap_allocations();
    for (auto _ : state) world.run_frame();
    bench::report_allocations(state, before);

    if (spinners.front()->updates - updates_before != static_cast<std::size_t>(state.iterations()))
        state.SkipWithError("the spinners did not update once a frame");
    if (world.pending_timed_calls() != 200) state.SkipWithError("the far calls did not stay pending");
}
BENCHMARK(BM_Frame)->ArgName("triggers")->Arg(0)->Arg(10);

// invoke() with no delay, and the frame that fires it, beside 200 pending far calls.
void BM_TimedCallScheduleAndFire(benchmark::State& state) {
    BenchWorld bench;
    engine::World& world = bench.world();
    Spinner& spinner = world.create_object("Clock").add_component<Spinner>();
    schedule_far_calls(world, {&spinner});
    bench.settle();

    const std::size_t before = bench::heap_allocations();
    for (auto _ : state) {
        world.invoke(spinner, "Tick", 0.0f);
        world.run_frame();
    }
    bench::report_allocations(state, before);
    if (spinner.ticks != static_cast<std::size_t>(state.iterations())) state.SkipWithError("a call did not fire");
}
BENCHMARK(BM_TimedCallScheduleAndFire);

// 100 routines that wait one frame in a loop; a frame resumes each once.
void BM_RoutineResume(benchmark::State& state) {
    constexpr std::size_t kRoutines = 100;
    BenchWorld bench;
    engine::World& world = bench.world();
    Marker& owner = world.create_object("Owner").add_component<Marker>();
    std::size_t resumes = 0;
    for (std::size_t i = 0; i < kRoutines; ++i) world.start_routine(owner, resume_every_frame(resumes));
    bench.settle();
    const std::size_t resumes_before = resumes;

    const std::size_t before = bench::heap_allocations();
    for (auto _ : state) world.run_frame();
    bench::report_allocations(state, before);

    const auto expected = static_cast<std::size_t>(state.iterations()) * kRoutines;
    if (resumes - resumes_before != expected) state.SkipWithError("a routine was not resumed once a frame");
    state.counters["per_resume"] =
        benchmark::Counter(static_cast<double>(expected), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutineResume);

// Unloads a scene of that many updating components (one per object) and builds the next
// one again outside the timing: the cost per component stays flat as the scene grows.
void BM_UnloadUpdating(benchmark::State& state) {
    BenchWorld bench;
    engine::World& world = bench.world();
    const auto count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < count; ++i) world.create_object("Wheel").add_component<Spinner>();
        world.run_frame();
        state.ResumeTiming();
        world.load_scene("empty");
    }
    state.SetComplexityN(state.range(0));
    state.counters["per_component"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UnloadUpdating)->Arg(2000)->Arg(8000)->Arg(32000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
