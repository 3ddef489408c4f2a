// A game recorded in the window: its first lines, and the fault lines that name it.
#include "app/game_recording.h"

#include <gtest/gtest.h>

#include "app/recording_format.h"
#include "app/session.h"
#include "app_files.h"
#include "platform/engine/errors.h"

namespace {

using app_test::Folder;
using app_test::read_text;

// The log lines stay in the session, where the test reads them through log_lines(); echo_log only
// decides whether they are shown as well.
app::SessionOptions quiet_session() {
    app::SessionOptions o;
    o.assets = app::default_assets();
    o.echo_log = false;
    return o;
}

TEST(GameRecording, BeginsWithTheOriginTheNetworkAndTheProgressAndFaultLinesNameIt) {
    Folder folder;
    const auto file = folder.path() / "game.scn";
    app::Session session(quiet_session());
    // The fill and the prefs are set before begin(), because the recording opens with the state
    // that begin() finds.
    session.ads().set_fill(admediation::Channel::Rewarded, admediation::Fill::On);
    session.prefs().set_int("scoretext", 3000);
    session.prefs().set_string("name", "Ana \"Turbo\"");
    session.prefs().set_float("musicvolume", 0.3f);
    app::GameRecording recording(file);
    recording.begin(session);

    // guarded() turns the exception into a log line, so nothing is thrown into the test itself.
    // The fault comes after begin(), since its line must name the recording file.
    session.world().guarded(nullptr, "a test", [] { throw engine::MissingReference("no such thing"); });
    const auto& lines = session.log_lines().lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().text,
              "fault in a test: no such thing (the game so far is recorded in " + file.string() + ")");

    std::ostringstream err;
    EXPECT_TRUE(recording.finish(session, err)) << err.str();
    const std::string text = read_text(file);
    EXPECT_EQ(text.substr(0, text.find('\n')), app::origin_line(app::origin_here(app::default_assets())));
    // The newlines around a needle make it match a whole line, so "int 3000" cannot pass for "int
    // 30000". In the file, the quotes inside the name carry a backslash.
    for (const char* line :
         {"\nads fill rewarded on\n", "\nads fill banner off\n", "\nset pref scoretext int 3000\n",
          "\nset pref name string \"Ana \\\"Turbo\\\"\"\n", "\nset pref musicvolume float 0.3\n",
          "\nexpect scene \"\"\n", "\nexpect pref scoretext int 3000\n", "\n# end of the recording\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
}

}  // namespace
