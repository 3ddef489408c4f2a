// The window's place between launches: what a file gives, and what it cannot.
#include "app/window/window_place.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_dir.h"

namespace {

// Checks that a window's place survives a write and a read, and that an unusable file gives a
// one-line problem instead of a place. A missing file is neither: it gives no place and no
// problem. The first test writes into folders that do not exist yet, so writing has to create
// them, and it uses a negative x to show that positions, unlike sizes, may lie below 0.
TEST(WindowPlace, WrittenThenRead) {
    prefs_test::TempDir dir;
    const auto file = dir.path() / "state" / "boulevard" / "window.json";
    EXPECT_EQ(window::read_window_place(file).place, std::nullopt) << "a first launch";
    EXPECT_EQ(window::read_window_place(file).problem, "");

    const window::WindowPlace place{-40, 25, 900, 500, true};
    EXPECT_EQ(window::write_window_place(file, place), "");
    EXPECT_EQ(window::read_window_place(file).place, place);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".partial"));
}

TEST(WindowPlace, AFileThatCannotBeUsedSaysWhereInOneLine) {
    // A fault in one field is named by its path, such as :/width, while one of the whole document
    // has no path. 1e12 is whole in value but still refused.
    const struct {
        const char* text;
        const char* problem;  // after the file's name
    } cases[] = {
        {R"({"x": 1, "y": 2, "width": 800, "height": 450})", ":/full_screen: expected true or false"},
        {R"({"x": 1, "y": 2, "width": 0, "height": 450, "full_screen": false})", ":/width: expected a size above 0"},
        {R"({"x": 1.5, "y": 2, "width": 800, "height": 450, "full_screen": false})", ":/x: expected a whole number"},
        {R"({"x": 1, "y": 2, "width": 800, "height": 1e12, "full_screen": false})",
         ":/height: expected a whole number"},
        {R"([1, 2])", ": expected an object of x, y, width, height and full_screen"},
        {R"({"x": 1, "y": )", ": not valid JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        prefs_test::TempDir dir;
        const auto file = dir.path() / "window.json";
        std::ofstream(file) << c.text;
        const window::LoadedPlace loaded = window::read_window_place(file);
        EXPECT_EQ(loaded.place, std::nullopt);
        // A search from position 0 that returns 0 means the message begins with the file's name
        // and the expected text; more may follow.
        EXPECT_EQ(loaded.problem.rfind(file.string() + c.problem, 0), 0u) << loaded.problem;
        EXPECT_NE(loaded.problem.find("; the window opens at its first size"), std::string::npos);
        EXPECT_EQ(loaded.problem.find('\n'), std::string::npos);
    }
}

}  // namespace
