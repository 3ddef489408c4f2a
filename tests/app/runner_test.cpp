// `boulevard run` in process: exit status, messages, and what runs before a failure.
#include "app/scenario/runner.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/session.h"
#include "app_files.h"

namespace {

using app_test::Folder;

const std::string kGarage = "\"RCC City (Car Selection with Load Next Scene)\"";

struct Outcome {
    int status;
    std::string out, err;
};

Outcome run(const std::vector<std::string>& scripts, scenario::RunOptions options = {}) {
    if (options.assets.empty()) options.assets = app::default_assets();
    options.quiet = true;
    std::ostringstream out, err;
    const int status = scenario::run_scripts(options, scripts, out, err);
    return {status, out.str(), err.str()};
}

struct Case {
    const char* line;
    const char* message;
};

// Line 1 would run frames and line 2 would print: neither may happen before line 3 is refused.
TEST(RunScripts, RefusesAScriptItCannotUnderstandBeforeAnyFrameRuns) {
    const Case cases[] = {
        {"bogus 1", R"(unknown command "bogus")"},
        {"expect value Nope.x 1", R"(unknown class "Nope")"},
        {"expect value SplashManager.nofield 1", R"(SplashManager has no field "nofield")"},
        {"call SplashManager.Fly", R"(SplashManager has no operation "Fly")"},
        {"expect enabled SplashManager.loading:Nope true",
         R"(unknown component type "Nope" in "SplashManager.loading:Nope")"},
        {"expect colour SplashManager red", R"(unknown expectation "colour")"},
        {"wait 1.5s", R"(expected a number for the seconds to wait, found "1.5s")"},
        {"expect timescale 1e3", R"(expected a number for the time scale, found "1e3")"},
        {"expect timescale 1000000000000000000000000000000000000000000",
         R"(expected a number for the time scale, found "1000000000000000000000000000000000000000000")"},
        {"frames 2.5", R"(expected a whole number (0 or more) for the number of frames, found "2.5")"},
        {"set pref cash int 3000000000", R"(expected a whole number for the value, found "3000000000")"},
        {"expect scene \"splash", "unterminated string"},
        {R"(expect scene "spl\ash")", R"(in a string, a backslash must be followed by " or \)"},
        {"frames 1 2", R"(unexpected "2" at the end of the command)"},
        {"expect value SplashManager.slider", "missing the value"},
    };
    Folder folder;
    for (const Case& c : cases) {
        const std::string script =
            folder.write("broken.scn", std::string("frames 10\nshow\n") + c.line + "\n").string();
        const Outcome o = run({script});
        EXPECT_EQ(o.status, 2) << c.line;
        EXPECT_EQ(o.err, script + ":3: " + c.message + "\n");
        EXPECT_EQ(o.out, "") << c.line;
    }
}

TEST(RunScripts, ChecksEveryScriptBeforeRunningTheFirst) {
    Folder folder;
    const std::string good = folder.write("good.scn", "show\n").string();
    const std::string bad = folder.write("bad.scn", "# fine so far\n\nexpect nothing\n").string();
    const Outcome o = run({good, bad});
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.err, bad + ":3: unknown expectation \"nothing\"\n");
    EXPECT_EQ(o.out, "");
}

// Line 1 holds; line 2 fails; the `show` of line 3 must not run.
TEST(RunScripts, StopsAtTheFirstExpectationOrActionThatFails) {
    const Case cases[] = {
        {"expect scene garage", R"(expected scene "garage", found "splash")"},
        {"expect timescale 0.5", "expected time scale 0.5, found 1"},
        {"expect hidden SplashManager.loading", "expected SplashManager.loading hidden, found it shown"},
        {"expect inactive SplashManager.loading", "expected SplashManager.loading inactive, found it active"},
        {"expect value SplashManager.slider 0.5", "expected SplashManager.slider = 0.5, found 0"},
        {"expect text Text \"GO\"", R"(expected text "GO" at Text, found "BOULEVARD")"},
        {"expect pref cash int 5", "expected pref cash int 5, found it absent"},
        {"expect log \"hello\"", R"(expected the log line "hello", found none)"},
        {"expect value SplashManager#1.slider 0", "no live SplashManager #1 in the game"},
        {"click \"Canvas/Play\"", R"(no object "Canvas/Play" in the scene)"},
        {"click \"Canvas/Title\"", R"("Canvas/Title" is not a button)"},
        {"load nowhere", R"(no scene is named "nowhere")"},
    };
    Folder folder;
    for (const Case& c : cases) {
        const std::string script =
            folder.write("fails.scn", std::string("expect scene splash\n") + c.line + "\nshow\n").string();
        const Outcome o = run({script});
        EXPECT_EQ(o.status, 1) << c.line;
        EXPECT_EQ(o.err, script + ":2: " + c.message + "\n");
        EXPECT_EQ(o.out, "") << c.line;
    }
}

TEST(RunScripts, ReadsCommentsHashesInsideWordsAndQuotedWords) {
    Folder folder;
    const std::string script = folder
                                   .write("lexical.scn", R"(# a comment line
   # an indented one
expect scene splash # a comment after a command
expect	scene	"splash"
expect value SplashManager#0.slider 0   # '#' inside a word belongs to it
set pref "a key" string "say \"hi\" \\o/"
set pref hash string "#not a comment"
expect pref "a key" string "say \"hi\" \\o/"
dump prefs
)")
                                   .string();
    const Outcome o = run({script});
    EXPECT_EQ(o.status, 0) << o.err;
    // A key with a space is quoted, as a script would write it.
    EXPECT_EQ(o.out, "\"a key\" string \"say \\\"hi\\\" \\\\o/\"\nhash string \"#not a comment\"\n");
}

TEST(RunScripts, PlaysEachScriptOnAFreshGame) {
    Folder folder;
    const std::string first =
        folder.write("first.scn", "wait 2\nexpect scene " + kGarage + "\nset pref cash int 10\n").string();
    const std::string second =
        folder
            .write("second.scn", "expect scene splash\nexpect value SplashManager.slider 0\nexpect pref cash absent\n")
            .string();
    const Outcome o = run({first, second});
    EXPECT_EQ(o.status, 0) << o.err;
}

TEST(RunScripts, KeepsAPrefsFileFromOneRunToTheNext) {
    Folder folder;
    scenario::RunOptions options;
    options.prefs_file = folder.path() / "saves" / "prefs.sqlite3";
    const Outcome first = run({folder.write("first.scn", "set pref cash int 3000\n").string()}, options);
    ASSERT_EQ(first.status, 0) << first.err;
    const Outcome second = run({folder.write("second.scn", "expect pref cash int 3000\n").string()}, options);
    EXPECT_EQ(second.status, 0) << second.err;
    const Outcome fresh = run({folder.write("fresh.scn", "expect pref cash absent\n").string()});
    EXPECT_EQ(fresh.status, 0) << fresh.err;
}

// `wait` counts frames of the rate given, and the splash's 1.5 s wait ends on the frame
// that reaches it: at 10 fps the load then takes 3 frames, so the bar shows thirds; at
// 50 fps, whose steps fall short of 1.5 s, it moves 0.08 a frame from frame 76.
TEST(RunScripts, SimulatesTheFrameRateItIsGiven) {
    const struct {
        double fps;
        std::string script;
    } cases[] = {
        {10,
         "wait 1.5\nexpect scene splash\nexpect value SplashManager.slider 0\n"
         "frames 1\nexpect value SplashManager.slider 0.333333\n"
         "frames 1\nexpect scene " +
             kGarage + "\n"},
        {50, "wait 1.5\nexpect value SplashManager.slider 0\nframes 5\nexpect value SplashManager.slider 0.4\n"},
    };
    Folder folder;
    for (const auto& c : cases) {
        scenario::RunOptions options;
        options.fps = c.fps;
        const Outcome o = run({folder.write("fps.scn", c.script).string()}, options);
        EXPECT_EQ(o.status, 0) << c.fps << " fps: " << o.err;
    }
}

TEST(RunScripts, SaysInOneLineWhyAGameCannotStart) {
    Folder folder;
    const std::string script = folder.write("any.scn", "show\n").string();
    const auto a_folder = folder.write("a-folder/.keep", "").parent_path();
    const auto bare_assets = folder.write("bare/settings.json", "{}").parent_path();
    const auto unreadable_scene = folder.copy_assets("broken");
    folder.write("broken/scenes/final.json", "{\"scene\": \"final\", \"objects\": [");
    struct Setup {
        const char* what;
        std::filesystem::path prefs, assets, log;
        std::string message;
    };
    std::vector<Setup> setups = {
        {"a prefs file that is a folder", a_folder, {}, {}, "boulevard: saved progress '" + a_folder.string() + "'"},
        {"assets without scenes", {}, bare_assets, {}, "boulevard: " + (bare_assets / "scenes").string()},
        {"a scene file that is not JSON",
         {},
         unreadable_scene,
         {},
         "boulevard: " + (unreadable_scene / "scenes/final.json").string() + ": not valid JSON"},
        {"a log file in no folder",
         {},
         {},
         folder.path() / "nowhere" / "run.log",
         "boulevard: cannot open the log file " + (folder.path() / "nowhere" / "run.log").string()},
    };
    if (geteuid() != 0) {  // root writes into a read-only folder all the same
        const auto read_only = folder.write("ro/.keep", "").parent_path();
        std::filesystem::permissions(read_only,
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        setups.push_back({"a prefs file in a read-only folder",
                          read_only / "prefs.sqlite3",
                          {},
                          {},
                          "boulevard: saved progress '" + (read_only / "prefs.sqlite3").string() + "'"});
    }
    for (const Setup& s : setups) {
        scenario::RunOptions options;
        if (!s.prefs.empty()) options.prefs_file = s.prefs;
        if (!s.log.empty()) options.log_file = s.log;
        options.assets = s.assets;
        const Outcome o = run({script}, options);
        EXPECT_EQ(o.status, 1) << s.what;
        EXPECT_EQ(o.err.rfind(s.message, 0), 0u) << s.what << ": " << o.err;
        EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << s.what << ": one line, found " << o.err;
        EXPECT_EQ(o.out, "") << s.what;
    }
}

TEST(RunScripts, ReportsABrokenSceneMetByLoadWithItsFileAndLocation) {
    Folder folder;
    const auto assets = folder.copy_assets("assets");
    app_test::replace_in(assets / "scenes/final.json", R"("type": "Camera")", R"("type": "Camerra")");
    scenario::RunOptions options;
    options.assets = assets;
    const std::string script = folder.write("load.scn", "load final\nshow\n").string();
    const Outcome o = run({script}, options);
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.err, script + ":1: " + (assets / "scenes/final.json").string() +
                         ":/objects/0/components/0/type: unknown component type \"Camerra\"\n");
    EXPECT_EQ(o.out, "");
}

// What `show` prints, on a splash of its own: UI objects shown, indented by depth, with
// their texts, button states, slider values and partial fills; hidden ones left out;
// then the advert views, none of which this splash makes.
TEST(Show, PrintsTheSceneAndEveryShownUiObject) {
    Folder folder;
    const auto assets = folder.copy_assets("assets");
    folder.write("assets/scenes/splash.json", R"({"scene": "splash", "objects": [
        {"name": "Main Camera", "components": [{"type": "Camera"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Menu", "components": [{"type": "UiRect"}], "children": [
                {"name": "Title", "components": [{"type": "UiRect"}, {"type": "Text", "fields": {"text": "Say \"go\""}}]},
                {"name": "Play", "components": [{"type": "UiRect"}, {"type": "Button", "fields": {"interactable": false}}]},
                {"name": "Volume", "components": [{"type": "UiRect"}, {"type": "Slider", "fields": {"value": 0.5}}]},
                {"name": "Fuel", "components": [{"type": "UiRect"}, {"type": "Image", "fields": {"fillAmount": 0.25}}]},
                {"name": "Secret", "active": false, "components": [{"type": "UiRect"}, {"type": "Text"}]}]}]}
    ]})");
    scenario::RunOptions options;
    options.assets = assets;
    const Outcome o = run({folder.write("show.scn", "frames 2\nshow\n").string()}, options);
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, R"(scene "splash"  (frame 2, time scale 1)
  Canvas
    Menu
      Title  text "Say \"go\""
      Play  [button, not interactable]
      Volume  slider 0.5
      Fuel  fill 0.25
adverts: banner none, native1 none, native2 none, native3 none, native4 none
)");
}

TEST(DumpPrefs, PrintsEveryKeySortedWithItsTypeAndValue) {
    Folder folder;
    const Outcome o = run({folder
                               .write("dump.scn",
                                      "set pref zeta int -3\nset pref alpha float 0.5\n"
                                      "set pref Mid string \"x y\"\ndump prefs\n")
                               .string()});
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, "Mid string \"x y\"\nalpha float 0.5\nzeta int -3\n");
}

}  // namespace
