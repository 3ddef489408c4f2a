/*
 * Checks how device changes made between frames become the input that a frame sees. Presses,
 * releases and moves are collected and stay invisible until the next frame starts; that frame then
 * shows what is held and which edges occurred, and an edge lasts one frame. One set of cases runs
 * against a key, the pointer and a finger, so the three can't drift apart. The remaining tests
 * cover positions, tilt, the order of touches and key names.
 */
#include "platform/engine/input.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/test_world.h"

namespace {

using engine::Input;
using engine::Key;
using engine_test::TestWorld;

// What the device does before a frame ("p" press, "r" release, in order), and what
// the frame then sees: "H" held, "D" went down, "U" went up, "." for each that is not.
struct Gap {
    const char* device;
    const char* seen;
};

struct EdgeCase {
    const char* name;
    std::vector<Gap> frames;
};

void PrintTo(const EdgeCase& c, std::ostream* out) { *out << c.name; }

// The same edges for a key and for the pointer.
struct Button {
    // The functions do the same three things for different devices, so that the test body needs no
    // knowledge of which one it drives.
    const char* name;
    void (*press)(Input&);
    void (*release)(Input&);
    std::string (*seen)(const Input&);
};

// Held and gone down gives "HD.", for example, and nothing at all gives "...".
std::string seen_as(bool held, bool down, bool up) {
    return std::string(held ? "H" : ".") + (down ? "D" : ".") + (up ? "U" : ".");
}

const Button kSpaceKey{
    "space_key", [](Input& in) { in.press_key(Key::Space); }, [](Input& in) { in.release_key(Key::Space); },
    [](const Input& in) {
        return seen_as(in.key_held(Key::Space), in.key_went_down(Key::Space), in.key_went_up(Key::Space));
    }};
const Button kPointer{
    "pointer",
    [](Input& in) {
        in.press_pointer({0.25f, 0.75f});
    },
    [](Input& in) { in.release_pointer(); },
    [](const Input& in) { return seen_as(in.pointer_held(), in.pointer_went_down(), in.pointer_went_up()); }};

// A finger may show twice in a frame: lifted, then down again.
const Button kFinger{"finger",
                     [](Input& in) {
                         in.press_touch(7, {0.5f, 0.5f});
                     },
                     [](Input& in) { in.release_touch(7); },
                     [](const Input& in) {
                         bool held = false, down = false, up = false;
                         // Joins the entries of finger 7. Lifted and pressed again within one gap,
                         // it has one entry that went up and another that is held and went down,
                         // which together read "HDU".
                         for (const engine::Touch& t : in.touches()) {
                             if (t.finger != 7) continue;
                             held = held || t.held;
                             down = down || t.went_down;
                             up = up || t.went_up;
                         }
                         return seen_as(held, down, up);
                     }};

class InputEdges : public ::testing::TestWithParam<std::tuple<Button, EdgeCase>> {};

TEST_P(InputEdges, AreSeenFromTheNextFrameForOneFrame) {
    const auto& [button, c] = GetParam();
    TestWorld w;
    Input& input = w.world().input();
    // Nothing is held in a new world.
    std::string before = "...";
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
        for (const char* d = c.frames[i].device; *d; ++d) (*d == 'p' ? button.press : button.release)(input);
        // The device has already changed, but the answers must still be those of the last frame.
        EXPECT_EQ(button.seen(input), before) << "changed before frame " << i + 1;
        w.world().run_frame();
        EXPECT_EQ(button.seen(input), c.frames[i].seen) << "frame " << i + 1;
        before = c.frames[i].seen;
    }
}

// A tap that begins and ends between two frames is not lost: it reads ".DU", with both edges and
// nothing held. A second press without a release gives no new edge, and a release of something
// that isn't held gives none either.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputEdges,
    ::testing::Combine(::testing::Values(kSpaceKey, kPointer, kFinger),
                       ::testing::Values(EdgeCase{"press_then_hold", {{"p", "HD."}, {"", "H.."}, {"", "H.."}}},
                                         EdgeCase{"release", {{"p", "HD."}, {"r", "..U"}, {"", "..."}}},
                                         EdgeCase{"tap_between_two_frames", {{"pr", ".DU"}, {"", "..."}}},
                                         EdgeCase{"repeat_is_no_new_press", {{"p", "HD."}, {"p", "H.."}}},
                                         EdgeCase{"release_unheld_is_nothing", {{"r", "..."}}},
                                         EdgeCase{"release_and_press_again",
                                                  {{"p", "HD."}, {"rp", "HDU"}, {"", "H.."}}})),
    [](const auto& info) { return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name; });

TEST(Input, KeysAreApartAndPointerPositionAndTiltComeWithTheNextFrame) {
    TestWorld w;
    Input& input = w.world().input();
    input.press_key(Key::Left);
    input.press_pointer({0.2f, 0.3f});
    // Press and move fall in the same gap, so the frame shows only the last position.
    input.move_pointer({0.4f, 0.6f});
    input.set_tilt({-0.5f, 0.25f, 0.0f});
    // Until a frame has run, the pointer rests at the middle, 0.5 on both axes, and the tilt is
    // zero.
    EXPECT_EQ(input.pointer_position(), glm::vec2(0.5f));
    EXPECT_EQ(input.tilt(), glm::vec3(0.0f));

    w.world().run_frame();
    EXPECT_TRUE(input.key_held(Key::Left));
    EXPECT_FALSE(input.key_held(Key::Right));
    EXPECT_EQ(input.pointer_position(), glm::vec2(0.4f, 0.6f));
    EXPECT_EQ(input.tilt(), glm::vec3(-0.5f, 0.25f, 0.0f));
    w.world().run_frame();
    EXPECT_EQ(input.tilt(), glm::vec3(-0.5f, 0.25f, 0.0f)) << "a tilt stays until the next one";
}

TEST(Input, FingersComeInTheOrderTheyWentDownAndFollowTheirMoves) {
    TestWorld w;
    Input& input = w.world().input();
    // Finger 3 goes down before finger 1, so an order by finger number would fail the checks
    // below.
    input.press_touch(3, {0.1f, 0.1f});
    input.press_touch(1, {0.9f, 0.9f});
    input.move_touch(3, {0.2f, 0.1f});
    // It must not create a touch, which the count of two confirms.
    input.move_touch(8, {0.5f, 0.5f});  // a finger that is not down
    EXPECT_TRUE(input.touches().empty());
    w.world().run_frame();
    ASSERT_EQ(input.touches().size(), 2u);
    EXPECT_EQ(input.touches()[0].finger, 3);
    EXPECT_EQ(input.touches()[0].position, glm::vec2(0.2f, 0.1f));
    EXPECT_EQ(input.touches()[1].finger, 1);

    // Fingers 3 and 1 are lifted and finger 5 goes down in one gap. The next frame shows three
    // touches, the two lifted ones first.
    input.release_all_touches();
    input.press_touch(5, {0.5f, 0.5f});
    w.world().run_frame();
    ASSERT_EQ(input.touches().size(), 3u);
    EXPECT_TRUE(input.touches()[0].went_up && input.touches()[1].went_up);
    EXPECT_TRUE(input.touches()[2].held);
    w.world().run_frame();
    ASSERT_EQ(input.touches().size(), 1u) << "lifted fingers are seen for one frame";
    EXPECT_EQ(input.touches()[0].finger, 5);
}

TEST(Input, KeyNamesRoundTripAndUnknownOnesAreRefused) {
    // Counts through the numeric values, which relies on the keys being numbered from 0 without
    // gaps.
    for (std::size_t i = 0; i < engine::kKeyCount; ++i) {
        const auto key = static_cast<Key>(i);
        EXPECT_EQ(engine::key_named(engine::key_name(key)), key) << engine::key_name(key);
    }
    EXPECT_EQ(engine::key_name(Key::Escape), "escape");
    // Names are matched by exact case, so "Space" is refused although there is a key for it.
    EXPECT_EQ(engine::key_named("Space"), std::nullopt);
    EXPECT_EQ(engine::key_named(""), std::nullopt);
}

}  // namespace
