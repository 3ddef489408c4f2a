// The runner's screenshot: a PNG of the frame at 1280x720, and where it went.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/scenario/runner.h"
#include "screen_test_support.h"
#include "support/temp_dir.h"

namespace window_test {
namespace {

struct Outcome {
    int status;
    std::string out, err;
};

Outcome run_script(const std::filesystem::path& script, const std::string& text) {
    std::ofstream(script) << text;
    scenario::RunOptions options;
    options.assets = app::default_assets();
    options.quiet = true;
    std::ostringstream out, err;
    const int status = scenario::run_scripts(options, {script.string()}, out, err);
    return {status, out.str(), err.str()};
}

TEST(ScreenshotCommand, WritesThePngAndSaysWhere) {
    prefs_test::TempDir dir;
    const std::filesystem::path file = dir.path() / "splash.png";
    const Outcome o = run_script(dir.path() / "shot.scn", "frames 1\nscreenshot \"" + file.string() + "\"\n");
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, "screenshot written to " + file.string() + "\n");
    const window::Picture picture = window::load_png(file);
    EXPECT_EQ(picture.width, 1280);
    EXPECT_EQ(picture.height, 720);
    // The loading screen: its caption in white over the progress bar's track.
    EXPECT_GT(share(picture, 540, 550, 200, 48, Rgb{255, 255, 255}), 0.1);
    EXPECT_GT(share(picture, 240, 600, 800, 28, rgb(0.15f, 0.15f, 0.18f)), 0.9);
}

TEST(ScreenshotCommand, RefusesWhatItCannotWrite) {
    prefs_test::TempDir dir;
    const Outcome not_png = run_script(dir.path() / "a.scn", "screenshot shot.jpg\n");
    EXPECT_EQ(not_png.status, 2);
    EXPECT_NE(not_png.err.find("a.scn:1: screenshot writes a .png file"), std::string::npos) << not_png.err;

    const Outcome no_folder =
        run_script(dir.path() / "b.scn", "screenshot \"" + (dir.path() / "none/x.png").string() + "\"\n");
    EXPECT_EQ(no_folder.status, 1);
    EXPECT_NE(no_folder.err.find("b.scn:1: screenshot: cannot write"), std::string::npos) << no_folder.err;
}

}  // namespace
}  // namespace window_test
