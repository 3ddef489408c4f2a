// The runner's screenshot: a PNG of the frame at 1280x720, and where it went.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/scenario/runner.h"
#include "app/window/replay_window.h"
#include "screen_test_support.h"
#include "support/file_size_cap.h"
#include "support/temp_dir.h"

namespace window_test {
namespace {

struct Outcome {
    int status;
    std::string out, err;
};

Outcome run_script(const std::filesystem::path& script, const std::string& text,
                   window::TimeOfDay light = window::TimeOfDay::Day) {
    std::ofstream(script) << text;
    scenario::RunOptions options;
    options.assets = app::default_assets();
    options.quiet = true;
    options.light = light;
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

struct MeanColour {
    double r = 0, g = 0, b = 0;
};

MeanColour mean_colour(const window::Picture& picture) {
    MeanColour m;
    for (std::size_t i = 0; i + 3 < picture.rgba.size(); i += 4) {
        m.r += picture.rgba[i];
        m.g += picture.rgba[i + 1];
        m.b += picture.rgba[i + 2];
    }
    const double pixels = static_cast<double>(picture.rgba.size() / 4);
    return {m.r / pixels, m.g / pixels, m.b / pixels};
}

// The light asked of the run: the same moment of a drive, darker and warmer at dusk.
TEST(ScreenshotCommand, DrawsInTheLightAskedFor) {
    prefs_test::TempDir dir;
    const auto shot_in = [&](window::TimeOfDay light, const std::string& name) {
        const std::filesystem::path file = dir.path() / (name + ".png");
        const Outcome o = run_script(dir.path() / (name + ".scn"),
                                     "load final\nkey up down\nwait 1\nscreenshot \"" + file.string() + "\"\n", light);
        EXPECT_EQ(o.status, 0) << o.err;
        return mean_colour(window::load_png(file));
    };
    const MeanColour day = shot_in(window::TimeOfDay::Day, "day"), dusk = shot_in(window::TimeOfDay::Dusk, "dusk");
    EXPECT_LT(dusk.r + dusk.g + dusk.b, 0.85 * (day.r + day.g + day.b));
    EXPECT_GT(dusk.r / dusk.b, day.r / day.b + 0.05);
}

// A replay in the window, as `play --replay --light` shows it: darker and warmer at dusk.
TEST(ScreenshotCommand, TheReplayWindowShowsTheLightAskedForToo) {
    prefs_test::TempDir dir;
    // A window on SDL's offscreen driver, with no sound device: this machine may have neither.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // A context that outlives the replay's window keeps the GL driver loaded after it closes:
    // the leak checker cannot name the frames of an unloaded library.
    use_gl(window::GlFlavour::Core);
    const std::filesystem::path script = dir.path() / "drive.scn";
    std::ofstream(script) << "load final\nkey up down\nwait 1.5\n";
    const auto shot_in = [&](window::TimeOfDay light, const std::string& name) {
        const std::filesystem::path file = dir.path() / (name + ".png"), input = dir.path() / (name + ".input");
        std::ofstream(input) << "1.0 shot " << file.string() << "\n";
        std::ostringstream out, err;
        EXPECT_EQ(window::replay_in_window({app::default_assets(), script, input, window::GlChoice::CoreThenEs, light},
                                           out, err),
                  0)
            << err.str();
        return mean_colour(window::load_png(file));
    };
    const MeanColour day = shot_in(window::TimeOfDay::Day, "day"), dusk = shot_in(window::TimeOfDay::Dusk, "dusk");
    unsetenv("SDL_VIDEODRIVER");
    EXPECT_LT(dusk.r + dusk.g + dusk.b, 0.85 * (day.r + day.g + day.b));
    EXPECT_GT(dusk.r / dusk.b, day.r / day.b + 0.05);
}

TEST(ScreenshotCommand, RefusesWhatItCannotWrite) {
    prefs_test::TempDir dir;
    const Outcome not_png = run_script(dir.path() / "a.scn", "screenshot shot.jpg\n");
    EXPECT_EQ(not_png.status, 2);
    EXPECT_NE(not_png.err.find("a.scn:1: screenshot writes a .png file"), std::string::npos) << not_png.err;
}

// Interrupts a write that would block, so that a runner that waits fails the test instead of hanging it.
class Watchdog {
public:
    Watchdog() {
        struct sigaction quiet {};
        quiet.sa_handler = [](int) {};
        ::sigaction(SIGALRM, &quiet, &before_);  // without SA_RESTART: a blocked open returns EINTR
        ::alarm(10);
    }
    ~Watchdog() {
        ::alarm(0);
        ::sigaction(SIGALRM, &before_, nullptr);
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    struct sigaction before_ {};
};

TEST(ScreenshotCommand, SaysWhyAFileCannotBeWritten) {
    prefs_test::TempDir dir;
    std::filesystem::create_directory(dir.path() / "folder.png");
    ::mkfifo((dir.path() / "pipe.png").c_str(), 0600);
    std::filesystem::create_symlink("/dev/full", dir.path() / "full.png");
    struct Case {
        std::string file, reason;
    };
    const Case cases[] = {
        {(dir.path() / "none/x.png").string(), "No such file or directory"},
        {(dir.path() / "folder.png").string(), "is a folder, not a file"},
        {(dir.path() / "pipe.png").string(), "is a named pipe, not a file"},
        {(dir.path() / "full.png").string(), "is a device, not a file"},
        {"/sys/x.png", "Permission denied"},
        {(dir.path() / (std::string(10000, 'a') + ".png")).string(), "File name too long"},
    };
    for (const Case& c : cases) {
        const Watchdog watchdog;
        const Outcome o = run_script(dir.path() / "b.scn", "screenshot \"" + c.file + "\"\n");
        EXPECT_EQ(o.status, 1) << c.file.substr(0, 80);
        EXPECT_NE(o.err.find("b.scn:1: screenshot: cannot write " + c.file + ": " + c.reason), std::string::npos)
            << o.err.substr(0, 300);
        EXPECT_EQ(o.out, "");
    }
}

TEST(ScreenshotCommand, AWriteThatFailsFailsTheLine) {
    prefs_test::TempDir dir;
    const std::filesystem::path file = dir.path() / "big.png";
    Outcome o;
    {
        const support_test::FileSizeCap cap(4096);  // every write past 4 KB fails, as on a full disk
        o = run_script(dir.path() / "c.scn", "frames 1\nscreenshot \"" + file.string() + "\"\n");
    }
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find("c.scn:2: screenshot: cannot write " + file.string() + ": File too large"), std::string::npos)
        << o.err;
    EXPECT_EQ(o.out, "");
}

}  // namespace
}  // namespace window_test
