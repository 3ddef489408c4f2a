// The window's scripted input is refused line by line, as a scenario is.
#include "app/window/autoplay.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_dir.h"

namespace {

// Writes each short script to a file, loads it with Autoplay::load and checks the outcome against
// the message listed beside it. A load either returns or throws AutoplayError, and both branches
// check that the case wanted that ending.
TEST(Autoplay, RefusesWhatItCannotReadNamingTheLine) {
    struct Case {
        const char* text;
        const char* message;  // empty: it reads
    };
    const Case cases[] = {
        {"# a comment\n\n0.5 click 260 230\n1 key right down\n2 focus lost\n2.5 shot a.png\n3 close\n", ""},
        {"click 260 230\n", "s.input:1: expected a time in seconds"},
        {"0.5 click 260\n", "s.input:1: cannot read"},
        {"0.5 key nosuchkey down\n", "s.input:1: cannot read"},
        {"1 close\n1.5 key left sideways\n", "s.input:2: cannot read"},
        {"1 focus away\n", "s.input:1: cannot read"},
        {"1 fly\n", "s.input:1: cannot read \"1 fly\""},
        {"3 close now\n", "s.input:1: cannot read"},
    };
    prefs_test::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The unnamed stream is closed at the semicolon, so the text is on disk before load opens
        // it; opening also truncates the previous case's script.
        std::ofstream(dir.path() / "s.input") << c.text;
        try {
            window::Autoplay::load(dir.path() / "s.input");
            EXPECT_STREQ(c.message, "");
        } catch (const window::AutoplayError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            // An empty message is found in any string, so this line is what fails a readable
            // script that throws.
            EXPECT_STRNE(c.message, "");
        }
    }
    EXPECT_THROW(window::Autoplay::load(dir.path() / "none.input"), window::AutoplayError);
}

}  // namespace
