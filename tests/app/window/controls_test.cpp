// The player's controls.json: what it binds, what it refuses (one line naming the
// entry), and the defaults written on first use.
#include "app/window/controls.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/engine/asset_error.h"
#include "support/temp_dir.h"

namespace {

using window::Control;
using window::PadInput;

// Feeds controls.json texts to Controls::parse, then checks the bindings by lookup, by a round
// trip through to_json, and through load_controls on a real file. Parsing reports a bad text by
// throwing engine::AssetError, while load_controls turns the same failure into a problem string
// and hands back the defaults. The table below pairs each text with the start of the message it
// should give.
struct Case {
    const char* name;
    const char* text;
    const char* problem;  // empty: the file is used
};

TEST(Controls, TableOfFiles) {
    const Case cases[] = {
        {"valid", R"({"keyboard": {"steer_left": ["J"], "handbrake": ["Left Shift", "space"]}})", ""},
        {"unknown key name", R"({"keyboard": {"brake": ["S", "Sprocket"]}})",
         R"(controls.json:/keyboard/brake/1: unknown key "Sprocket")"},
        {"unknown control", R"({"gamepad": {"jump": ["a"]}})",
         "controls.json:/gamepad/jump: unknown control \"jump\"; the controls are steer_left, steer_right, "
         "accelerate, brake, handbrake, back, confirm"},
        {"duplicate binding", R"({"keyboard": {"accelerate": ["W"], "brake": ["w"]}})",
         R"(controls.json:/keyboard/brake/0: "w" is bound twice: already to accelerate)"},
        {"same input twice in one control", R"({"gamepad": {"back": ["b", "b"]}})",
         R"(controls.json:/gamepad/back/1: "b" is bound twice: already to back)"},
        {"unknown gamepad input", R"({"gamepad": {"accelerate": ["leftx"]}})",
         R"(controls.json:/gamepad/accelerate/0: unknown gamepad input "leftx")"},
        {"not a list", R"({"keyboard": {"back": "Escape"}})", "controls.json:/keyboard/back: expected a list of keys"},
        {"unknown device", R"({"joystick": {}})",
         R"(controls.json:/joystick: unknown device "joystick"; expected "keyboard" or "gamepad")"},
        {"not JSON", "{\"keyboard\": {\"back\": [\"Escape\"]", "controls.json: not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            window::Controls::parse(c.text, "controls.json");
            // Reached only when parse accepted the text, so a case that lists a problem fails
            // here.
            EXPECT_STREQ(c.problem, "");
        } catch (const engine::AssetError& e) {
            // One mistake gives exactly one problem; the assertion stops the test before front()
            // could be called on an empty list.
            ASSERT_EQ(e.problems().size(), 1u);
            // Only the beginning is compared, cut to the expected length, so "not valid JSON" may
            // be followed by the parser's own detail. Key names match without regard to case: "W"
            // under accelerate and "w" under brake collide, and the entry named is the later one,
            // /keyboard/brake/0.
            EXPECT_EQ(e.problems().front().to_string().substr(0, std::string(c.problem).size()), c.problem);
            EXPECT_STRNE(c.problem, "") << e.what();
        }
    }
}

TEST(Controls, AFileBindsItsDeviceAloneAndKeepsTheOthersDefaults) {
    const auto controls =
        window::Controls::parse(R"({"keyboard": {"steer_left": ["J"], "handbrake": ["Left Shift"]}})", "controls.json");
    EXPECT_EQ(controls.for_key(SDLK_j), Control::SteerLeft);
    EXPECT_EQ(controls.for_key(SDLK_LSHIFT), Control::Handbrake);
    EXPECT_EQ(controls.for_key(SDLK_LEFT), std::nullopt) << "the keyboard is the file's alone";
    EXPECT_EQ(controls.for_key(SDLK_SPACE), std::nullopt);
    // The text has no gamepad section, so the pad keeps its default bindings.
    EXPECT_EQ(controls.for_pad({PadInput::Kind::Button, SDL_CONTROLLER_BUTTON_A}), Control::Handbrake);
    EXPECT_EQ(controls.for_pad({PadInput::Kind::AxisAbove, SDL_CONTROLLER_AXIS_TRIGGERRIGHT}), Control::Accelerate);
}

TEST(Controls, TheDefaultsReadBackAsWritten) {
    const window::Controls defaults = window::Controls::defaults();
    const window::Controls again = window::Controls::parse(defaults.to_json(), "controls.json");
    // Comparing both whole maps catches a name that to_json writes but parse reads back as another
    // input.
    EXPECT_EQ(again.keys(), defaults.keys());
    EXPECT_EQ(again.pad(), defaults.pad());
    // Names a player can read and write.
    const std::string text = defaults.to_json();
    // The quotes are part of the search, so each name must appear as a complete JSON string and
    // not inside a longer one.
    for (const char* name : {"\"Left\"", "\"Keypad Enter\"", "\"AC Back\"", "\"leftx-\"", "\"righttrigger\"",
                             "\"dpleft\"", "\"steer_left\""})
        EXPECT_NE(text.find(name), std::string::npos) << name;
}

TEST(Controls, FirstUseWritesTheDefaultsAndABadFileFallsBackToThem) {
    prefs_test::TempDir dir;
    // The test makes neither of the two folders, so load_controls has to create them along with
    // the file.
    const auto file = dir.path() / "config" / "boulevard" / "controls.json";

    const window::LoadedControls first = window::load_controls(file);
    EXPECT_EQ(first.problem, "");
    // The reads below need the file, hence an assertion that ends the test here.
    ASSERT_TRUE(std::filesystem::is_regular_file(file));
    EXPECT_EQ(window::Controls::read(file).keys(), window::Controls::defaults().keys());

    const std::string broken = R"({"keyboard": {"brake": ["Nope"]}})";
    std::ofstream(file) << broken;
    const window::LoadedControls bad = window::load_controls(file);
    // The message carries the file's full path, then the entry, then what is used instead.
    EXPECT_EQ(bad.problem, file.string() + R"(:/keyboard/brake/0: unknown key "Nope"; the default controls are used)");
    EXPECT_EQ(bad.controls.keys(), window::Controls::defaults().keys());
    std::ifstream in(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), broken) << "the player's file is left as it is";
}

}  // namespace
