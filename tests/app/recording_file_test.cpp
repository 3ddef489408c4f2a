// The recording's file and its text: numbers that read back exactly, the origin line,
// where a cut-off recording ends, the background writer and the last-game folder.
#include "app/recording_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <random>
#include <thread>

#include "app/last_game.h"
#include "app/recording_format.h"
#include "app/script_numbers.h"
#include "app_files.h"

namespace {

using app_test::Folder;
using app_test::read_text;

// Reads a double and then narrows it, which rounds twice. The test takes this same path instead of
// strtof, since the two could differ in the last bit.
float read_as_the_runner_does(const std::string& text) {
    return static_cast<float>(std::strtod(text.c_str(), nullptr));
}

// The list picks the edges of the format: both zeros, a subnormal (1e-45f), the smallest normal
// and the largest finite value. Random values then fill the rest.
TEST(ScriptNumbers, EveryFloatReadsBackExactlyAsAPlainDecimal) {
    std::vector<float> values = {0.0f,
                                 -0.0f,
                                 0.5f,
                                 0.1f,
                                 -0.3f,
                                 1.0f / 3.0f,
                                 1e-7f,
                                 -2.5e-30f,
                                 1e-45f,
                                 3e38f,
                                 std::numeric_limits<float>::max(),
                                 std::numeric_limits<float>::min()};
    std::mt19937 random(21);
    std::uniform_int_distribution<std::uint32_t> bits;
    // Drawing bit patterns instead of values spreads the samples over the whole range of
    // exponents, tiny numbers included. Infinities and NaNs are dropped, so the loop runs until
    // the count is reached and not a fixed number of times.
    while (values.size() < 20000) {
        const std::uint32_t b = bits(random);
        float f;
        std::memcpy(&f, &b, sizeof f);
        if (std::isfinite(f)) values.push_back(f);
    }
    for (const float f : values) {
        const std::string text = app::float_text(f);
        // Rules out exponent notation such as 1e-07, which contains a letter; the runner takes
        // plain decimals only and refuses a number like 1e3.
        ASSERT_EQ(text.find_first_not_of("-0123456789."), std::string::npos) << text;
        ASSERT_EQ(read_as_the_runner_does(text), f) << text;
    }
    EXPECT_EQ(app::float_text(0.5f), "0.5");
    // The loop above cannot tell the zeros apart, since -0.0f == 0.0f, so the dropped sign is
    // pinned here.
    EXPECT_EQ(app::float_text(-0.0f), "0");
    EXPECT_EQ(app::float_text(0.1f), "0.1");
}

TEST(ScriptNumbers, FrameLengthsAreMillisecondsToTheMicrosecond) {
    // Microseconds are divided by 1000 and trailing zeros dropped: 40010 becomes 40.01, 16000
    // becomes 16 without a point, and 1 keeps its leading zeros as 0.001.
    const std::pair<std::int64_t, const char*> cases[] = {{16667, "16.667"}, {16000, "16"}, {8500, "8.5"},
                                                          {40010, "40.01"},  {1, "0.001"},  {100000, "100"}};
    for (const auto& [microseconds, text] : cases) {
        char buffer[app::kNumberChars];
        // The string is built from the buffer together with what the call returns, so the text
        // needs no terminating zero.
        EXPECT_EQ(std::string(buffer, app::write_milliseconds(buffer, microseconds)), text);
    }
}

TEST(RecordingFormat, TheFirstLineNamesTheProgramAndTheAssets) {
    const app::RecordingOrigin origin{"1.2.3", "00ff00ff00ff00ff"};
    const auto read = app::recording_origin(app::origin_line(origin) + "\nframe 16\n");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->version, "1.2.3");
    EXPECT_EQ(read->digest, "00ff00ff00ff00ff");
    // A comment in the user's own words is not an origin, and neither is a genuine origin line
    // that comes after a command: only the first line counts.
    EXPECT_FALSE(app::recording_origin("# a script of my own\nframe 16\n"));
    EXPECT_FALSE(app::recording_origin("frame 16\n" + app::origin_line(origin) + "\n"));

    // The recording's origin goes first and the running program's second; the message depends on
    // that order. Here only the version differs, and the message still names the assets of both.
    EXPECT_EQ(app::origin_problem(origin, origin), std::nullopt);
    EXPECT_EQ(app::origin_problem(origin, {"1.2.4", "00ff00ff00ff00ff"}),
              "recorded by boulevard 1.2.3 with assets 00ff00ff00ff00ff, but this is boulevard 1.2.4 with assets "
              "00ff00ff00ff00ff");
}

TEST(RecordingFormat, ACutOffRecordingKeepsItsWholeFrames) {
    const std::string head = "# recorded by boulevard 1 with assets 0\nads fill banner on\n";
    // The last three fields describe the cut and are compared only when the text is not whole: the
    // bytes to keep, the whole frames in them, and the line of the last one, counted from 1.
    struct Case {
        std::string text;
        bool whole;
        std::size_t kept;
        long frames;
        int line;
    };
    const std::string two = head + "frame 16\nkey up down\nframe 8\n";
    // A frame counts only with its newline: "frame 8" at the very end might have been the start of
    // "frame 8.5", so that case keeps the head plus the 9 bytes of "frame 16\n". The end mark, in
    // contrast, is accepted without its newline. With no whole frame nothing is kept, not even the
    // head.
    const Case cases[] = {
        {two + "expect quit\n# end of the recording\n", true, 0, 0, 0},
        {two + "expect quit\n# end of the recording", true, 0, 0, 0},
        {two, false, two.size(), 2, 5},
        {two + "key up up\n", false, two.size(), 2, 5},
        {two + "expect pref a int 1\n# end of the rec", false, two.size(), 2, 5},
        {two + "fra", false, two.size(), 2, 5},
        {head + "frame 16\nkey up down\nframe 8", false, head.size() + 9, 1, 3},
        {head, false, 0, 0, 0},
        {"", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const auto cut = app::recording_cut(c.text);
        ASSERT_EQ(!cut, c.whole) << c.text;
        if (!cut) continue;
        EXPECT_EQ(cut->length, c.kept) << c.text;
        EXPECT_EQ(cut->frames, c.frames) << c.text;
        EXPECT_EQ(cut->line, c.line) << c.text;
    }
}

TEST(RecordingFile, WritesWhatItWasGivenInTheBackgroundAndAllOfItAtTheEnd) {
    Folder folder;
    const auto file = folder.path() / "game.scn";
    app::RecordingFile recording(file, std::chrono::milliseconds(20));
    recording.append("frame 16\n");
    // The flusher writes without being asked; give it far longer than its interval.
    for (int i = 0; i < 500 && read_text(file).empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The loop above polls for up to 5 s (500 times 10 ms) and stops as soon as the file has any
    // text, so the usual run takes only about one interval.
    EXPECT_EQ(read_text(file), "frame 16\n");
    std::string many;
    // Roughly 229 kB in one append, given right before finish, so the end has a large rest to
    // write and not just a line or two.
    for (int i = 0; i < 20000; ++i) many += "frame " + std::to_string(i) + "\n";
    recording.append(many);
    recording.finish();
    // Text given after finish is dropped without an error: the file must not contain it, and
    // problem() stays empty.
    recording.append("after the end\n");
    EXPECT_EQ(read_text(file), "frame 16\n" + many);
    EXPECT_EQ(recording.problem(), std::nullopt);
}

// Opening happens in the constructor, so a bad path throws there, before a game has been played.
// The reasons are the system's own texts for the two errors.
TEST(RecordingFile, SaysWhyAFileCannotBeWritten) {
    Folder folder;
    const struct {
        std::filesystem::path file;
        const char* reason;
    } cases[] = {
        {folder.path() / "missing" / "game.scn", "No such file or directory"},
        {folder.path(), "Is a directory"},
    };
    for (const auto& c : cases) {
        try {
            app::RecordingFile recording(c.file);
            ADD_FAILURE() << c.file;
        } catch (const app::RecordingError& e) {
            EXPECT_EQ(std::string(e.what()), "cannot record to " + c.file.string() + ": " + c.reason);
        }
    }
}

TEST(RecordingFile, AFailedWriteIsReported) {
    // On Linux this device opens normally and fails each write with "no space left", so the error
    // can only show up after the constructor has succeeded. It is reported through problem() and
    // not thrown.
    app::RecordingFile recording("/dev/full");
    recording.append("frame 16\n");
    recording.finish();
    EXPECT_EQ(recording.problem(), "No space left on device");
}

// Sets an environment variable for one test.
class ScopedEnv {
public:
    // A null value removes the variable for the length of the scope. The old value is copied into
    // a string because setenv may invalidate the pointer getenv returned; the name is kept as a
    // pointer and has to outlive the object.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // A variable that was not set before is removed again, not left behind as an empty string,
    // which programs may treat differently.
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(LastGame, LivesInTheStateFolderAndMovesTheOneBeforeAside) {
    Folder folder;
    {
        const ScopedEnv state("XDG_STATE_HOME", folder.path().c_str());
        EXPECT_EQ(app::state_folder(), folder.path() / "boulevard");
    }
    {
        // A relative path in this variable is ignored, and the folder under HOME is used in its
        // place.
        const ScopedEnv state("XDG_STATE_HOME", "relative/state");
        const ScopedEnv home("HOME", "/home/ana");
        EXPECT_EQ(app::state_folder(), "/home/ana/.local/state/boulevard");
    }
    {
        // With neither variable there is no place to put the file, and the call throws instead of
        // falling back to the current folder.
        const ScopedEnv state("XDG_STATE_HOME", nullptr);
        const ScopedEnv home("HOME", nullptr);
        EXPECT_THROW(app::state_folder(), app::RecordingError);
    }

    // Neither folder exists yet. The call has to create both, since the ofstream below creates
    // files but no folders.
    const auto games = folder.path() / "deep" / "boulevard";
    const auto last = app::make_room_for_last_game(games);
    EXPECT_EQ(last, games / "last-game.scn");
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // it is moved aside.
    std::ofstream(last) << "first game\n";
    app::make_room_for_last_game(games);
    EXPECT_FALSE(std::filesystem::exists(last));
    EXPECT_EQ(read_text(games / "previous-game.scn"), "first game\n");
    std::ofstream(last) << "second game\n";
    // This time previous-game.scn already exists and is replaced, so one earlier game is kept and
    // the first one is gone.
    app::make_room_for_last_game(games);
    EXPECT_EQ(read_text(games / "previous-game.scn"), "second game\n");
}

}  // namespace
