// What recording a game costs a frame, and how big a recording grows: a drive with the
// throttle held, steering now and then, and the tilt read every frame (the worst case:
// a phone's accelerometer changes every frame).
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <vector>

#include "allocation_count.h"
#include "app/recorder.h"
#include "app/recording_file.h"
#include "support/temp_dir.h"

namespace {

enum class TiltSource { SteeringKeys, Accelerometer };

// One frame of a driver's input: the throttle held, a steering key every second or so.
void drive_input(engine::Input& input, long frame, TiltSource tilt) {
    if (frame == 0) input.press_key(engine::Key::Up);
    if (frame % 60 == 10) input.press_key(engine::Key::Left);
    if (frame % 60 == 40) input.release_key(engine::Key::Left);
    if (tilt == TiltSource::Accelerometer) {
        const float t = static_cast<float>(frame) * 0.01f;
        input.set_tilt({0.3f * std::sin(t), 0.1f * std::cos(t), -0.95f});
    } else {
        input.set_tilt({frame % 60 >= 10 && frame % 60 < 40 ? -0.5f : 0.0f, 0.0f, 0.0f});
    }
    input.begin_frame();
}

// A frame's length as a window measures it: about 60 fps, never twice the same.
std::int64_t frame_length(std::mt19937& random) {
    return std::uniform_int_distribution<std::int64_t>(16400, 16900)(random);
}

void record_frame(benchmark::State& state) {
    const auto tilt = static_cast<TiltSource>(state.range(0));
    // A minute of snapshots made beforehand, so that the loop times the recorder alone.
    std::vector<engine::Input> snapshots(3600);
    std::vector<std::int64_t> lengths(snapshots.size());
    engine::Input input;
    std::mt19937 random(21);
    for (std::size_t f = 0; f < snapshots.size(); ++f) {
        drive_input(input, static_cast<long>(f), tilt);
        snapshots[f] = input;
        lengths[f] = frame_length(random);
    }
    const prefs_test::TempDir dir;
    app::RecordingFile file(dir.path() / "game.scn");
    app::Recorder recorder(file);
    std::size_t frame = 0;
    // Warm up: the buffers reach their working size.
    for (; frame < 600; ++frame) recorder.frame(snapshots[frame], lengths[frame], app::FrameRan::Yes);
    const std::size_t before = bench::heap_allocations();
    // The loop runs far faster than a game: every game-minute of frames the file is written
    // out untimed, as the flusher does every two seconds of play, so the buffers stay at
    // the size that steady play gives them.
    for (auto _ : state) {
        recorder.frame(snapshots[frame], lengths[frame], app::FrameRan::Yes);
        if (++frame == snapshots.size()) {
            frame = 0;
            state.PauseTiming();
            file.flush();
            state.ResumeTiming();
        }
    }
    bench::report_allocations(state, before);
}
BENCHMARK(record_frame)->Arg(0)->Arg(1)->ArgNames({"accelerometer"});

// Ten minutes at 60 frames a second, written to disk: the file's size.
void ten_minute_drive(benchmark::State& state) {
    const auto tilt = static_cast<TiltSource>(state.range(0));
    constexpr long kFrames = 10 * 60 * 60;
    double bytes = 0;
    for (auto _ : state) {
        const prefs_test::TempDir dir;
        const auto path = dir.path() / "game.scn";
        {
            app::RecordingFile file(path);
            app::Recorder recorder(file);
            engine::Input input;
            std::mt19937 random(21);
            for (long frame = 0; frame < kFrames; ++frame) {
                drive_input(input, frame, tilt);
                recorder.frame(input, frame_length(random), app::FrameRan::Yes);
            }
        }
        bytes = static_cast<double>(std::filesystem::file_size(path));
    }
    state.counters["MB"] = bytes / (1024.0 * 1024.0);
}
BENCHMARK(ten_minute_drive)->Arg(0)->Arg(1)->ArgNames({"accelerometer"})->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
