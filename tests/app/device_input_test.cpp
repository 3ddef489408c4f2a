// Presses a player makes reach the game through the frame's input, the same under
// `run` as in the window: the pointer clicks and drags, Escape goes back.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/scenario/runner.h"
#include "app_files.h"

namespace {

struct Outcome {
    int status;
    std::string err;
};

// A canvas with a button in the top-left corner (AudioSource#0 plays on a click), a back
// button in the top-right one (AudioSource#1) and a slider across the middle.
class DeviceInput : public ::testing::Test {
protected:
    // The scripts give pointer positions as fractions of the 1280 by 720 canvas. 0.05 0.05 is
    // pixel 64, 36, inside the 200 by 100 Tap button; a height of 0.44 is pixel 317, inside the
    // slider's band from 300 to 340.
    DeviceInput() {
        assets = folder.copy_assets("assets");
        folder.write("assets/scenes/pads.json", R"({"scene": "pads", "objects": [
            {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "UiRect", "fields": {"width": 1280, "height": 720}}],
             "children": [
              {"name": "Tap", "components": [{"type": "UiRect", "fields": {"width": 200, "height": 100}}, {"type": "Image"},
                {"type": "AudioSource"},
                {"type": "Button", "fields": {"onClick": [{"target": "Canvas/Tap", "component": "AudioSource", "operation": "Play"}]}}]},
              {"name": "Back", "components": [{"type": "UiRect", "fields": {"x": 1080, "width": 200, "height": 100}},
                {"type": "Image"}, {"type": "AudioSource"},
                {"type": "Button", "fields": {"onClick": [{"target": "Canvas/Back", "component": "AudioSource", "operation": "Play"}]}}]},
              {"name": "Volume", "components": [{"type": "UiRect", "fields": {"y": 300, "width": 1280, "height": 40}},
                {"type": "Slider"}]}]}]})");
    }

    // Puts the load of the pads scene before the text, so each script starts with play counts of
    // zero.
    Outcome run(const std::string& text) {
        scenario::RunOptions options;
        options.assets = assets;
        options.quiet = true;
        const std::string script = folder.write("presses.scn", "load pads\n" + text).string();
        std::ostringstream out, err;
        return {scenario::run_scripts(options, {script}, out, err), err.str()};
    }

    app_test::Folder folder;
    std::filesystem::path assets;
};

TEST_F(DeviceInput, APointerLetGoOverTheButtonItPressedClicksItInTheNextFrame) {
    // The press and release come within one frame, yet the click is counted only once that frame
    // has run. The count then stays at 1 for a press on the button released elsewhere, and for a
    // press elsewhere released over the button.
    const Outcome o = run(R"(pointer down 0.05 0.05
pointer up
expect plays AudioSource#0 0
frames 1
expect plays AudioSource#0 1
pointer down 0.05 0.05
frames 1
pointer move 0.5 0.9
frames 1
pointer up
frames 1
expect plays AudioSource#0 1
pointer down 0.5 0.9
pointer move 0.05 0.05
pointer up
frames 1
expect plays AudioSource#0 1
)");
    EXPECT_EQ(o.status, 0) << o.err;
}

TEST_F(DeviceInput, EscapeGoingDownPressesTheBackButtonOnce) {
    // A second down without an up between them is no new press, so the count stays at 1. An up and
    // a down within the same frame do make one, which gives 2.
    const Outcome o = run(R"(key escape down
expect plays AudioSource#1 0
frames 3
expect plays AudioSource#1 1
key escape down
frames 1
expect plays AudioSource#1 1
key escape up
key escape down
frames 1
expect plays AudioSource#1 2
expect plays AudioSource#0 0
)");
    EXPECT_EQ(o.status, 0) << o.err;
}

TEST_F(DeviceInput, APressOnASliderDragsItWhileHeld) {
    // The slider spans the canvas, so its value equals the pointer's horizontal fraction. The held
    // pointer keeps dragging below the slider at height 0.9, and a position of 2 stops at 1. After
    // the release, moving to 0.3 changes nothing.
    const Outcome o = run(R"(drag 0.25 0.44 0.75 0.44 5
expect value Slider 0.75
pointer down 0.1 0.44
frames 1
expect value Slider 0.1
pointer move 2 0.9
frames 1
expect value Slider 1
pointer up
pointer move 0.3 0.44
frames 1
expect value Slider 1
)");
    EXPECT_EQ(o.status, 0) << o.err;
}

}  // namespace
