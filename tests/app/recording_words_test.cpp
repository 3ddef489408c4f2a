// The runner's words for recorded games: frames of a given length, the game in the
// background, the third axis of the tilt, a point to be near; and how `run` takes a
// recording from elsewhere or one that was cut off.
#include <gtest/gtest.h>

#include <sstream>

#include "app/recording_format.h"
#include "app/scenario/runner.h"
#include "app/scenario/script.h"
#include "app/session.h"
#include "app_files.h"

namespace {

using app_test::Folder;

// In these tests a status of 0 means the script played to its end, and 2 means it was refused
// before playing.
struct Outcome {
    int status;
    std::string out, err;
};

// Goes through the same entry point as a run of script files, so the checks on origin and cut-off
// recordings apply, which the in-process Played below does not exercise.
Outcome run_file(const std::string& script, const std::filesystem::path& assets = app::default_assets()) {
    scenario::RunOptions options;
    options.assets = assets;
    options.quiet = true;
    std::ostringstream out, err;
    const int status = scenario::run_scripts(options, {script}, out, err);
    return {status, out.str(), err.str()};
}

// Plays TEXT in process and hands over the game it leaves.
class Played {
public:
    // Parses and plays the whole text during construction, so a test looks at a finished game. The
    // script is named t.scn, which is the name that error messages carry.
    explicit Played(const std::string& text) : session_(options()), runner_(session_, out_) {
        status_ = scenario::play_script(scenario::parse_script("t.scn", text), runner_, err_);
    }
    int status() const { return status_; }
    std::string err() const { return err_.str(); }
    // The world belongs to the session inside this object, so the reference is good only while the
    // Played lives.
    engine::World& world() { return session_.world(); }

private:
    // Static because it is called while the members are still being built and must not touch them.
    static app::SessionOptions options() {
        app::SessionOptions o;
        o.assets = app::default_assets();
        o.echo_log = false;
        return o;
    }
    // The order of these members matters: the runner is given the session and the out stream, so
    // it is declared after both, built last and destroyed first.
    app::Session session_;
    std::ostringstream out_, err_;
    scenario::Runner runner_;
    int status_ = 0;
};

TEST(FrameWord, RunsOneFrameOfThatLengthToTheMicrosecond) {
    Played game("frame 8\nframe 40.5\nframe 16.667\nframe 16.6674\n");
    ASSERT_EQ(game.status(), 0) << game.err();
    EXPECT_EQ(game.world().time().frame, 4u);
    // 16.6674 ms is rounded to 16667 microseconds, the same length as the frame before it. The sum
    // is compared with a few units of rounding allowed, while the single length below must match
    // exactly.
    EXPECT_DOUBLE_EQ(game.world().time().real_time, 0.008 + 0.0405 + 0.016667 + 0.016667);
    EXPECT_EQ(game.world().time().real_delta, 0.016667);
}

TEST(FrameWord, RefusesALengthOutsideAFrame) {
    // The range leaves out 0 and includes 1000. A number must be the whole word, so "16ms" is
    // refused and not read as 16.
    const std::pair<const char*, const char*> cases[] = {
        {"frame 0", "a frame lasts more than 0 and at most 1000 ms, found 0"},
        {"frame -8", "a frame lasts more than 0 and at most 1000 ms, found -8"},
        {"frame 1000.5", "a frame lasts more than 0 and at most 1000 ms, found 1000.5"},
        {"frame 16ms", "expected a number for the frame's length in milliseconds, found \"16ms\""},
        {"frame", "missing the frame's length in milliseconds"},
    };
    Folder folder;
    for (const auto& [line, message] : cases) {
        const std::string script = folder.write("f.scn", std::string("frames 1\n") + line + "\n").string();
        const Outcome o = run_file(script);
        EXPECT_EQ(o.status, 2) << line;
        EXPECT_EQ(o.err, script + ":2: " + message + "\n");
    }
}

TEST(FocusWord, NoFrameRunsWhileTheGameIsInTheBackground) {
    Played game("frames 2\nfocus lost\nwait 5\nframes 10\nframe 40\nfocus gained\nframes 1\n");
    ASSERT_EQ(game.status(), 0) << game.err();
    // Two frames before the loss and one after the return make 3. The wait, the ten frames and the
    // 40 ms frame in between are accepted but run nothing, and the script still succeeds.
    EXPECT_EQ(game.world().time().frame, 3u);
    // Driving needs frames to get anywhere, so in the background it fails at once with a message
    // instead of being passed over like a wait.
    Played driving("wait 2\nload final\nfocus lost\ndrive GPmission 5\n");
    EXPECT_EQ(driving.status(), 1);
    EXPECT_NE(driving.err().find("t.scn:4: drive to GPmission: the game is in the background"), std::string::npos)
        << driving.err();
}

TEST(TiltWord, TakesTheThirdAxisWhenGiven) {
    // A missing third number means 0. The values used are exact in binary, so the vectors can be
    // compared with plain equality.
    Played flat("tilt 0.25 -0.5\nframes 1\n");
    EXPECT_EQ(flat.world().input().tilt(), glm::vec3(0.25f, -0.5f, 0.0f));
    Played lying("tilt 0.25 -0.5 -0.75\nframes 1\n");
    EXPECT_EQ(lying.world().input().tilt(), glm::vec3(0.25f, -0.5f, -0.75f));
}

TEST(ExpectNearWord, TakesAPointOfTheWorld) {
    // Both points use a 3-4-5 triangle seen from the origin: (0.0003, 0.0004, 0) is 0.0005 m away,
    // right at the given limit, and (3, 4, 0) is 5 m away, just over 4.9.
    Played holds("expect near SplashManager 0.0003 0.0004 0 0.0005\n");
    EXPECT_EQ(holds.status(), 0) << holds.err();
    Played fails("expect near SplashManager 3 4 0 4.9\n");
    EXPECT_EQ(fails.status(), 1);
    EXPECT_EQ(fails.err(), "t.scn:1: expected SplashManager within 4.9 m of (3 4 0), found them 5 m apart\n");
}

// Worked out from the running program and the shipped assets, so these tests need no change when
// either does.
std::string origin_here_line() { return app::origin_line(app::origin_here(app::default_assets())) + "\n"; }

TEST(RecordedGame, FromAnotherVersionOrOtherAssetsIsRefusedNamingBoth) {
    Folder folder;
    const app::RecordingOrigin here = app::origin_here(app::default_assets());
    const std::string rest = "frame 16\nexpect scene splash\n# end of the recording\n";
    const std::string old_version =
        folder.write("old.scn", app::origin_line({"0.0.1", here.digest}) + "\n" + rest).string();
    Outcome o = run_file(old_version);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.err, old_version + ": recorded by boulevard 0.0.1 with assets " + here.digest +
                         ", but this is boulevard " + here.version + " with assets " + here.digest + "\n");

    // The same recording against assets that differ in one byte.
    const std::string recorded = folder.write("game.scn", origin_here_line() + rest).string();
    // The control: with unchanged assets the recording plays, so the refusal below can only come
    // from the changed byte.
    EXPECT_EQ(run_file(recorded).status, 0);
    const auto assets = folder.copy_assets("assets");
    // Swaps one letter and keeps the file's size, so the digest has to depend on the content and
    // not merely on names or sizes.
    app_test::replace_in(assets / "settings.json", "privacy.html", "privacz.html");
    o = run_file(recorded, assets);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.err, recorded + ": recorded by boulevard " + here.version + " with assets " + here.digest +
                         ", but this is boulevard " + here.version + " with assets " + app::origin_here(assets).digest +
                         "\n");
}

TEST(RecordedGame, CutOffReplaysItsWholeFramesAndSaysWhereItEnded) {
    Folder folder;
    // What follows the last whole frame never ran in the game: neither the check nor the piece.
    const std::string cut =
        folder.write("cut.scn", origin_here_line() + "frame 16\nkey up down\nframe 16\nexpect scene final\nfra")
            .string();
    const Outcome o = run_file(cut);
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.err, cut + ": the recording was cut off; it replayed up to its last whole frame, frame 2 at line 4\n");

    // No frame is complete, so nothing is left to replay and the message has no frame or line to
    // name. The unfinished "set pr" is not reported as a bad command.
    const std::string empty = folder.write("empty.scn", origin_here_line() + "ads fill banner on\nset pr").string();
    EXPECT_EQ(run_file(empty).err, empty + ": the recording was cut off before its first frame\n");
}

}  // namespace
