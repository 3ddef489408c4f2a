// The recorder's lines, played by the runner, rebuild every frame exactly as the game
// saw it: the same input snapshot and the same length.
#include "app/recorder.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <sstream>

#include "app/frame_length.h"
#include "app/scenario/runner.h"
#include "app/scenario/script.h"
#include "app/session.h"
#include "app_files.h"

namespace {

using app_test::Folder;

// Holds a full copy of the input as it stood after begin_frame, not a reference, because the
// player goes on changing its one Input for the next frame. The replay looks these up by frame
// index, so their order is the order in which the frames ran.
struct PlayedFrame {
    engine::Input input;
    std::int64_t microseconds;
};

// Compares exactly, floats included, with no tolerance: a position or tilt that came back one bit
// off is a failure. The ASSERT macros need a void function and leave only this one, so the caller
// carries on with the next frame after a mismatch.
void expect_same_snapshot(const engine::Input& replayed, const engine::Input& played, std::size_t frame) {
    for (std::size_t k = 0; k < engine::kKeyCount; ++k) {
        const auto key = static_cast<engine::Key>(k);
        ASSERT_EQ(replayed.key_held(key), played.key_held(key)) << "frame " << frame << ", " << engine::key_name(key);
        ASSERT_EQ(replayed.key_went_down(key), played.key_went_down(key)) << "frame " << frame;
        ASSERT_EQ(replayed.key_went_up(key), played.key_went_up(key)) << "frame " << frame;
    }
    ASSERT_EQ(replayed.pointer_held(), played.pointer_held()) << "frame " << frame;
    ASSERT_EQ(replayed.pointer_went_down(), played.pointer_went_down()) << "frame " << frame;
    ASSERT_EQ(replayed.pointer_went_up(), played.pointer_went_up()) << "frame " << frame;
    ASSERT_EQ(replayed.pointer_position(), played.pointer_position()) << "frame " << frame;
    ASSERT_EQ(replayed.pointer_press_position(), played.pointer_press_position()) << "frame " << frame;
    ASSERT_EQ(replayed.tilt(), played.tilt()) << "frame " << frame;
    // Comes before the loop because the loop indexes both lists up to the played size; a shorter
    // replayed list would otherwise be read past its end. The lists are compared index by index,
    // so the order of the touches has to survive too.
    ASSERT_EQ(replayed.touches().size(), played.touches().size()) << "frame " << frame;
    for (std::size_t i = 0; i < played.touches().size(); ++i) {
        const engine::Touch &a = replayed.touches()[i], &b = played.touches()[i];
        ASSERT_EQ(a.finger, b.finger) << "frame " << frame << ", touch " << i;
        ASSERT_EQ(a.position, b.position) << "frame " << frame << ", touch " << i;
        ASSERT_EQ(a.held, b.held) << "frame " << frame << ", touch " << i;
        ASSERT_EQ(a.went_down, b.went_down) << "frame " << frame << ", touch " << i;
        ASSERT_EQ(a.went_up, b.went_up) << "frame " << frame << ", touch " << i;
    }
}

// A restless player: several keys, presses and releases between two frames (taps, a
// release and a press again), the pointer going down, moving and up, fingers going
// down, sliding and lifting (the same finger again within one gap), the tilt changing;
// frames of 8 to 40 ms.
std::vector<PlayedFrame> play_randomly(app::Recorder& recorder, int frames) {
    // The fixed seed makes a failure repeat with the same input from run to run.
    std::mt19937 random(21);
    // Draws 0 to 99 and compares with "less than", so chance(25) is true for the 25 values 0 to
    // 24.
    const auto chance = [&](int percent) { return std::uniform_int_distribution(0, 99)(random) < percent; };
    const auto unit = [&] { return std::uniform_real_distribution<float>(0.0f, 1.0f)(random); };
    engine::Input input;
    std::vector<PlayedFrame> played;
    for (int f = 0; f < frames; ++f) {
        // Zero rounds are possible, which gives frames where nothing new happened and held keys
        // and fingers simply stay as they were.
        for (int n = std::uniform_int_distribution(0, 4)(random); n > 0; --n) {
            const auto key = static_cast<engine::Key>(std::uniform_int_distribution<std::size_t>(0, 10)(random));
            if (chance(25)) input.press_key(key);
            if (chance(25)) input.release_key(key);
            if (chance(10)) input.press_pointer({unit(), unit()});
            if (chance(10)) input.move_pointer({unit(), unit()});
            if (chance(10)) input.release_pointer();
            if (chance(5)) input.set_tilt({unit() - 0.5f, unit() - 0.5f, chance(50) ? 0.0f : -unit()});
            // Fingers as a device numbers them, one of them far past 32 bits.
            const std::int64_t finger =
                std::array<std::int64_t, 3>{0, 3, 1LL << 40}[std::uniform_int_distribution(0, 2)(random)];
            // The three draws do not depend on each other, so a move or a release may also name a
            // finger that is not down at that moment.
            if (chance(10)) input.press_touch(finger, {unit(), unit()});
            if (chance(15)) input.move_touch(finger, {unit(), unit()});
            if (chance(10)) input.release_touch(finger);
            if (chance(1)) input.release_all_touches();
        }
        // Closes the gap between two frames. The recorder's view and the copy kept for comparison
        // are both taken after this call, so both see the same snapshot; events added in between
        // would make them differ.
        input.begin_frame();
        const std::int64_t microseconds = std::uniform_int_distribution<std::int64_t>(8000, 40000)(random);
        recorder.frame(input, microseconds, app::FrameRan::Yes);
        played.push_back({input, microseconds});
    }
    return played;
}

TEST(Recorder, ItsLinesRebuildEveryFrameAsTheGameSawIt) {
    Folder folder;
    const auto file = folder.path() / "game.scn";
    std::vector<PlayedFrame> played;
    {
        // The block ends the recorder first and the file it writes to second, both before the
        // script is read back.
        app::RecordingFile recording(file);
        app::Recorder recorder(recording);
        played = play_randomly(recorder, 1500);
    }
    const scenario::Script script = scenario::read_script(file);

    app::SessionOptions options;
    options.assets = app::default_assets();
    options.echo_log = false;
    app::Session session(options);
    std::ostringstream out, err;
    scenario::Runner runner(session, out);
    std::size_t frame = 0;
    // The bound check comes first because a replay with too many frames would index past the end.
    // A failed ASSERT leaves the lambda before ++frame, so the counter advances only past frames
    // whose length matched.
    runner.set_frame_observer([&](double seconds) {
        ASSERT_LT(frame, played.size());
        ASSERT_EQ(seconds, app::frame_seconds(played[frame].microseconds)) << "frame " << frame;
        expect_same_snapshot(session.world().input(), played[frame].input, frame);
        ++frame;
    });
    EXPECT_EQ(scenario::play_script(script, runner, err), 0) << err.str();
    // Catches a replay that stops early, which the observer cannot notice because it is simply not
    // called again.
    EXPECT_EQ(frame, played.size());
}

}  // namespace
