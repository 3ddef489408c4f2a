// `boulevard run` in process: exit status, messages, and what runs before a failure.
#include "app/scenario/runner.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/scenario/command_families.h"
#include "app/session.h"
#include "app_files.h"

namespace {

using app_test::Folder;

// Carries its own quotes because the name has spaces: spliced into a script line it stays one
// word, and messages print it in the same quoted form.
const std::string kGarage = "\"RCC City (Car Selection with Load Next Scene)\"";

// The status tells the stages apart: 2 for a script refused while it was read, 1 for a game that
// could not start or a command that failed during play, 0 for a run to the end.
struct Outcome {
    int status;
    std::string out, err;
};

// Fills in the shipped assets only when the test chose none, so a test can pass its own folder.
// The options come by value, and the caller's copy stays as it was.
Outcome run(const std::vector<std::string>& scripts, scenario::RunOptions options = {}) {
    if (options.assets.empty()) options.assets = app::default_assets();
    options.quiet = true;
    std::ostringstream out, err;
    const int status = scenario::run_scripts(options, scripts, out, err);
    return {status, out.str(), err.str()};
}

// The message is stored without the "file:line: " in front of it, which each test adds, since the
// script's path changes with the temporary folder.
struct Case {
    const char* line;
    const char* message;
};

// Line 1 would run frames and line 2 would print: neither may happen before line 3 is refused.
TEST(RunScripts, RefusesAScriptItCannotUnderstandBeforeAnyFrameRuns) {
    // All of these can be judged without a game: unknown names are checked against the known
    // classes, fields and operations, and numbers against their type. 3000000000 is past the
    // largest 32-bit int, 2147483647, and the long row of zeros is past the largest float, about
    // 3.4e38, so both are refused although they are made of digits alone.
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
        {R"(expect scene "spl\ash")", R"(in a string, a backslash must be followed by ", \ or x and two hex digits)"},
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
    // This script would print if it were played, so the empty output at the end shows that it was
    // held back because of the second one.
    const std::string good = folder.write("good.scn", "show\n").string();
    const std::string bad = folder.write("bad.scn", "# fine so far\n\nexpect nothing\n").string();
    const Outcome o = run({good, bad});
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.err, bad + ":3: unknown expectation \"nothing\"\n");
    EXPECT_EQ(o.out, "");
}

// Line 1 holds; line 2 fails; the `show` of line 3 must not run.
TEST(RunScripts, StopsAtTheFirstExpectationOrActionThatFails) {
    // These commands are well formed and name known classes, so they pass the reading stage;
    // whether the object, button or scene exists is known only during play. That gives status 1
    // and not 2. Instances count from 0, so #1 asks for a second SplashManager.
    const Case cases[] = {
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

// A scene beside the shipped ones, with what the splash has none of.
const char* const kBodies = R"({"scene": "bodies", "objects": [
  {"name": "Body", "position": [1, 2, 3], "rotation": [0, 90, 0],
   "components": [{"type": "Rigidbody", "fields": {"velocity": [4, 5, 6], "angularVelocity": [0.5, 0.25, 0.125],
                                                   "isKinematic": true}}]},
  {"name": "Locked", "components": [{"type": "Button", "fields": {"interactable": false}}]}
]})";

// Quoted for the same reason as the garage's name: it is one word in a script and appears with its
// quotes in the message.
const std::string kNoFill = "\"[Adlyne] OnNativeAdFailedToLoadEvent event received with error: no fill (code 2)\"";

// One row gives one script: the setup, then the line that holds, then the near miss. The setup may
// have several lines, each ending in a newline; the other two have none and get theirs when the
// script is put together.
struct ExpectCase {
    std::string setup;  // lines before the two
    std::string holds;  // an expectation that holds there; empty: none
    std::string fails;  // a near miss of it, which must stop the run
    std::string message;
};

// Returns the second word of an expectation: "expect scene splash" gives "scene". A line that is
// empty or starts with another word gives an empty string, which matches no kind and so does not
// disturb the sets it is put into.
std::string kind_of(const std::string& line) {
    std::istringstream words(line);
    std::string expect, kind;
    words >> expect >> kind;
    return expect == "expect" ? kind : "";
}

// Scenarios trust every expectation both ways: each kind holds when it should and
// fails, with its message, on a near miss.
TEST(RunScripts, EveryExpectationHoldsAndFailsOnANearMiss) {
    // Three seconds are enough to leave the splash for the garage scene, which has the menu
    // buttons and sound sources that the rows below refer to.
    const std::string garage = "wait 3\n", music = "set pref musicvolume float 0.5\nwait 3\n";
    const std::string bodies = "load bodies\n", hidden_bar = "frames 1\nset active SplashManager.loading false\n";
    // Each near miss changes as little as it can, so that a check which is too loose is caught.
    // The distance sqrt(14) is 3.741657 m, so a limit of 3.7417 holds and 3.74 fails. The speed
    // sqrt(77) is 8.77496 m/s, times 3.6 is 31.5899 km/h, so 31.58 to 31.6 holds and 0 to 31.58
    // fails by a hundredth.
    const ExpectCase cases[] = {
        {"", "expect scene splash", "expect scene final", R"(expected scene "final", found "splash")"},
        {"", "expect timescale 1", "expect timescale 0.999", "expected time scale 0.999, found 1"},
        // The bar is active itself, but hidden with its parent.
        {hidden_bar, "expect active SplashManager.slider", "expect active SplashManager.loading",
         "expected SplashManager.loading active, found it inactive"},
        {hidden_bar, "expect inactive SplashManager.loading", "expect inactive SplashManager.slider",
         "expected SplashManager.slider inactive, found it active"},
        {hidden_bar, "expect shown Text", "expect shown SplashManager.slider",
         "expected SplashManager.slider shown, found it hidden"},
        {hidden_bar, "expect hidden SplashManager.slider", "expect hidden Text",
         "expected Text hidden, found it shown"},
        {"", R"(expect text Text "BOULEVARD")", R"(expect text Text "BOULEVAR")",
         R"(expected text "BOULEVAR" at Text, found "BOULEVARD")"},
        {"frames 1\n", "expect value SplashManager.slider 0", "expect value SplashManager.slider 0.001",
         "expected SplashManager.slider = 0.001, found 0"},
        {"set pref cash int 5\n", "expect pref cash int 5", "expect pref cash int 6",
         "expected pref cash int 6, found int 5"},
        {"set pref cash int 5\n", "expect pref cash int 5", "expect pref cash float 5",
         "expected pref cash float 5, found int 5"},
        {"set pref cash int 5\n", "expect pref cash int 5", "expect pref cash absent",
         "expected pref cash absent, found int 5"},
        {"", "expect pref cash absent", "expect pref cash int 0", "expected pref cash int 0, found it absent"},
        {"frames 1\ncall CustomADS.rewardedload \"rwdCar2\"\n", R"(expect string CustomADS.value "rwdCar2")",
         R"(expect string CustomADS.value "rwdCar")", R"(expected CustomADS.value = "rwdCar", found "rwdCar2")"},
        {bodies, "expect interactable Button false", "expect interactable Button true",
         "expected Button interactable true, found false"},
        {"frames 1\n", "expect enabled SplashManager.loading:Image true",
         "expect enabled SplashManager.loading:Image false",
         "expected SplashManager.loading:Image enabled false, found true"},
        {music, "expect playing UiManager.musicoff true", "expect playing UiManager.musicbtn true",
         "expected UiManager.musicbtn playing true, found false"},
        {music, "expect plays UiManager.musicoff 1", "expect plays UiManager.musicoff 2",
         "expected UiManager.musicoff started 2 times, found 1"},
        {garage, "expect same SoundsAll.audioSrc UiManager.musicbtn",
         "expect same SoundsAll.audioSrc UiManager.musicoff",
         R"(expected SoundsAll.audioSrc and UiManager.musicoff to be the same, found AudioSource on "Audio/Effects" and )"
         R"(AudioSource on "Audio/MenuMusic")"},
        {"", "expect empty UiManager.instance", "expect empty CustomADS.instance",
         R"(expected CustomADS.instance empty, found CustomADS on "Ads Manager")"},
        // Each vector misses on z alone.
        {bodies, "expect position Rigidbody 1 2 3", "expect position Rigidbody 1 2 3.001",
         "expected Rigidbody position 1 2 3.001, found 1 2 3"},
        {bodies, "expect velocity Rigidbody 4 5 6", "expect velocity Rigidbody 4 5 6.001",
         "expected Rigidbody velocity 4 5 6.001, found 4 5 6"},
        {bodies, "expect angular Rigidbody 0.5 0.25 0.125", "expect angular Rigidbody 0.5 0.25 0.126",
         "expected Rigidbody angular 0.5 0.25 0.126, found 0.5 0.25 0.125"},
        // Within 0.01 degree, and the same turn written another way, hold.
        {bodies + "expect rotation Rigidbody 360 90 0\n", "expect rotation Rigidbody 0 90.005 0",
         "expect rotation Rigidbody 0 90 0.02", "expected Rigidbody rotation 0 90 0.02, found 0 90 0"},
        {"wait 0.5\n", R"(expect log "N3")", R"(expect log "N")", R"(expected the log line "N", found none)"},
        {"wait 0.5\nlog clear\n", R"(expect nolog "N3")", R"(expect log "N3")",
         R"(expected the log line "N3", found none)"},
        {"wait 0.5\n", R"(expect nolog "N5")", R"(expect nolog "N3")", R"(expected no log line "N3", found 1)"},
        {"wait 0.5\n", "expect logcount " + kNoFill + " 4", "expect logcount " + kNoFill + " 3",
         "expected 3 log lines " + kNoFill + ", found 4"},
        {"wait 0.5\n", R"(expect logcount "N3" 1)", R"(expect logcount "N3" 2)",
         R"(expected 2 log lines "N3", found 1)"},
        {garage + "click Canvas/MainMenu/Privacy\nclick Canvas/PrivacyPanel/Box/Yes\n",
         R"(expect url "https://example.com/boulevard/privacy.html")",
         R"(expect url "https://example.com/boulevard/privacy.htm")",
         R"(expected the address "https://example.com/boulevard/privacy.htm" opened, found )"
         R"("https://example.com/boulevard/privacy.html")"},
        {"", R"(expect url "")", R"(expect url "x")", R"(expected the address "x" opened, found none)"},
        {"", "", "expect quit", "expected the game to have asked to quit, found it running"},
        {garage + "click Canvas/MainMenu/Exit\nclick Canvas/ExitPanel/Box/Yes\n", "expect quit", "expect scene splash",
         "expected scene \"splash\", found " + kGarage},
        {"", "expect covered false", "expect covered true",
         "expected the game covered by an advert, found it not covered"},
        {"ads fill interstitial on\nwait 0.5\ncall CustomADS.CallCustomAds\n", "expect covered true",
         "expect covered false", "expected the game not covered, found it covered by interstitial"},
        {"ads fill banner on\nframes 1\n", "expect adview banner hidden", "expect adview banner shown",
         "expected banner shown, found it hidden"},
        {"frames 1\n", "expect adview native1 hidden", "expect adview native1 none",
         "expected native1 none, found it hidden"},
        {"frames 1\n", "expect sdkcount initialize 1", "expect sdkcount initialize 2",
         "expected 2 calls of initialize, found 1"},
        // The body stands sqrt(14) m from the button, moving at |(4, 5, 6)| m/s.
        {bodies, "expect near Rigidbody Button 3.7417", "expect near Rigidbody Button 3.74",
         "expected Rigidbody within 3.74 m of Button, found them 3.74166 m apart"},
        {bodies, "expect speed Rigidbody 31.58 31.6", "expect speed Rigidbody 0 31.58",
         "expected Rigidbody at 0 to 31.58 km/h, found 31.5899"},
        {bodies, "expect count Rigidbody 1", "expect count Button 0", "expected 0 active Button, found 1"},
    };
    Folder folder;
    scenario::RunOptions options;
    // The extra scene goes into a copy of the assets, next to the scenes the other rows need; the
    // shipped folder is left untouched.
    options.assets = folder.copy_assets("assets");
    folder.write("assets/scenes/bodies.json", kBodies);
    // Collected over all rows, since a row may show its two sides on different kinds: "expect
    // quit" fails in one row, and holds in another whose near miss is about the scene.
    std::set<std::string> holding, failing;
    for (const ExpectCase& c : cases) {
        // The line that holds comes right before the near miss, in the same game and the same
        // state, so the only difference between passing and failing is the expectation itself.
        const std::string lines = c.setup + (c.holds.empty() ? "" : c.holds + "\n") + c.fails + "\n";
        const std::string script = folder.write("near_miss.scn", lines + "show\n").string();
        const Outcome o = run({script}, options);
        EXPECT_EQ(o.status, 1) << c.fails;
        // The near miss is the last of these lines, so their newlines give its line number: one
        // setup line, one that holds and the near miss make 3. Matching that number also proves
        // that the line before it held, as a failure there would name an earlier line.
        const auto line = std::count(lines.begin(), lines.end(), '\n');
        EXPECT_EQ(o.err, script + ":" + std::to_string(line) + ": " + c.message + "\n");
        EXPECT_EQ(o.out, "") << c.fails;
        holding.insert(kind_of(c.holds));
        failing.insert(kind_of(c.fails));
    }
    // Asks the program for its own list of kinds, so a newly added expectation fails here until it
    // has a row for each side.
    for (const std::string& kind : scenario::expectation_kinds()) {
        EXPECT_TRUE(holding.contains(kind)) << "no case where expect " << kind << " holds";
        EXPECT_TRUE(failing.contains(kind)) << "no case where expect " << kind << " fails";
    }
}

// A # opens a comment only where a word could start. Inside a word, as in SplashManager#0.slider,
// or inside quotes it is an ordinary character. Tabs separate words as spaces do.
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
    // The dump goes through the quoting the other way: the stored text is say "hi" \o/ without
    // escapes, and printing it puts the backslashes back.
    const Outcome o = run({script});
    EXPECT_EQ(o.status, 0) << o.err;
    // A key with a space is quoted, as a script would write it.
    EXPECT_EQ(o.out, "\"a key\" string \"say \\\"hi\\\" \\\\o/\"\nhash string \"#not a comment\"\n");
}

TEST(RunScripts, PlaysEachScriptOnAFreshGame) {
    Folder folder;
    // Leaves traces on purpose, another scene and a saved value, which the second script would
    // find if the two shared a game.
    const std::string first =
        folder.write("first.scn", "wait 2\nexpect scene " + kGarage + "\nset pref cash int 10\n").string();
    // Checks the scene, the state of an object and the saved values, as each could leak
    // separately. No prefs file is set, so the value from the first script must not outlast it.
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
    // The folder "saves" does not exist yet, so the run has to create it before it can save.
    options.prefs_file = folder.path() / "saves" / "prefs.sqlite3";
    const Outcome first = run({folder.write("first.scn", "set pref cash int 3000\n").string()}, options);
    // Stops the test here, because the second run has nothing to find if the first did not save.
    ASSERT_EQ(first.status, 0) << first.err;
    const Outcome second = run({folder.write("second.scn", "expect pref cash int 3000\n").string()}, options);
    EXPECT_EQ(second.status, 0) << second.err;
    // Without the option a run starts with no saved values, even right after runs that did save.
    const Outcome fresh = run({folder.write("fresh.scn", "expect pref cash absent\n").string()});
    EXPECT_EQ(fresh.status, 0) << fresh.err;
}

// `wait` counts frames of the rate given, and the splash's 1.5 s wait ends on the frame
// that reaches it: at 10 fps the load then takes 3 frames, so the bar shows thirds; at
// 50 fps, whose steps fall short of 1.5 s, it moves 0.08 a frame from frame 76.
TEST(RunScripts, SimulatesTheFrameRateItIsGiven) {
    // At 10 fps "wait 1.5" is 15 frames and at 50 fps it is 75. In the second case the five frames
    // that follow, 76 to 80, move the bar by 5 times 0.08, which is 0.4. The value 0.333333 is
    // accepted for a third, so the comparison has a small tolerance.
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
    // The write creates the folder along with a file in it, and parent_path turns the file's path
    // into the folder's. The same trick gives the bare assets below.
    const auto a_folder = folder.write("a-folder/.keep", "").parent_path();
    const auto bare_assets = folder.write("bare/settings.json", "{}").parent_path();
    const auto unreadable_scene = folder.copy_assets("broken");
    // The JSON stops inside the array. The script never loads this scene, yet the game must refuse
    // to start: broken JSON is found at the beginning, whereas a wrong component type in valid
    // JSON is found only when its scene is loaded.
    folder.write("broken/scenes/final.json", "{\"scene\": \"final\", \"objects\": [");
    // An empty path means that the option is left at its default, so each row sets only the one
    // thing that goes wrong.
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
        // The owner may read and enter the folder but not write to it, so the database file cannot
        // be created. Root is not bound by these permissions, and the row would then expect an
        // error that does not come.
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
        // Set only when the row has a path, since an empty path assigned here would count as a
        // chosen file. Empty assets need no such test: run() replaces them with the shipped ones.
        if (!s.prefs.empty()) options.prefs_file = s.prefs;
        if (!s.log.empty()) options.log_file = s.log;
        options.assets = s.assets;
        const Outcome o = run({script}, options);
        EXPECT_EQ(o.status, 1) << s.what;
        // With a start position of 0, rfind tries that position alone, so this asks whether the
        // text begins with the message. What follows it may be wording from the system or a
        // library and is left open.
        EXPECT_EQ(o.err.rfind(s.message, 0), 0u) << s.what << ": " << o.err;
        // The first newline must also be the last character, which makes it exactly one line. The
        // check before this one rules out empty text, for which both sides would be npos.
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
    // The message chains three places: the script's line, the scene file, and the path inside it,
    // where /objects/0/components/0/type is the type of the first component of the first object.
    EXPECT_EQ(o.err, script + ":1: " + (assets / "scenes/final.json").string() +
                         ":/objects/0/components/0/type: unknown component type \"Camerra\"\n");
    EXPECT_EQ(o.out, "");
}

// What `show` prints, on a splash of its own: UI objects shown, indented by depth, with
// their texts, button states, slider values and partial fills; hidden objects and
// disabled labels left out;
// then the advert views, none of which this splash makes.
TEST(Show, PrintsTheSceneAndEveryShownUiObject) {
    Folder folder;
    const auto assets = folder.copy_assets("assets");
    // Replaces the splash in the copied assets, so the game starts in this scene and the script
    // needs no load. Each child of the menu shows one case: a text with quotes, a disabled button,
    // a slider, a partial fill, an inactive object and a disabled label.
    folder.write("assets/scenes/splash.json", R"({"scene": "splash", "objects": [
        {"name": "Main Camera", "components": [{"type": "Camera"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Menu", "components": [{"type": "UiRect"}], "children": [
                {"name": "Title", "components": [{"type": "UiRect"}, {"type": "Text", "fields": {"text": "Say \"go\""}}]},
                {"name": "Play", "components": [{"type": "UiRect"}, {"type": "Button", "fields": {"interactable": false}}]},
                {"name": "Volume", "components": [{"type": "UiRect"}, {"type": "Slider", "fields": {"value": 0.5}}]},
                {"name": "Fuel", "components": [{"type": "UiRect"}, {"type": "Image", "fields": {"fillAmount": 0.25}}]},
                {"name": "Secret", "active": false, "components": [{"type": "UiRect"}, {"type": "Text"}]},
                {"name": "Muted", "components": [{"type": "UiRect"}, {"type": "Text", "enabled": false, "fields": {"text": "unseen"}}]}]}]}
    ]})");
    scenario::RunOptions options;
    options.assets = assets;
    const Outcome o = run({folder.write("show.scn", "frames 2\nshow\n").string()}, options);
    EXPECT_EQ(o.status, 0) << o.err;
    // Secret is inactive and has no line at all, while Muted is active with a disabled Text, so
    // its name stays and only the text is left out. The camera has no line either, as it is no UI
    // object. Each level of depth adds two spaces, and frame 2 comes from the two frames run
    // before.
    EXPECT_EQ(o.out, R"(scene "splash"  (frame 2, time scale 1)
  Canvas
    Menu
      Title  text "Say \"go\""
      Play  [button, not interactable]
      Volume  slider 0.5
      Fuel  fill 0.25
      Muted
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
    // The order is not the order of setting, and it is by character code: the capital M sorts
    // before the small a, so Mid comes ahead of alpha.
    EXPECT_EQ(o.out, "Mid string \"x y\"\nalpha float 0.5\nzeta int -3\n");
}

}  // namespace
