// docs/scenario-language.md is where script writers look: every command the runner
// takes must be on it.
#include <gtest/gtest.h>

#include <string>

#include "app/scenario/command_families.h"
#include "app/scenario/commands.h"
#include "app_files.h"

namespace {

// A command is documented where the page writes it in code, as `WORD ...` or `WORD`.
bool documents(const std::string& page, const std::string& command) {
    return page.find("`" + command + " ") != std::string::npos || page.find("`" + command + "`") != std::string::npos;
}

TEST(ScenarioDocs, EveryCommandAndExpectationTheRunnerTakesIsOnThePage) {
    const std::string page = app_test::read_text(BOULEVARD_SCENARIO_DOCS);
    const std::vector<std::string> words = scenario::command_words();
    ASSERT_FALSE(words.empty());
    for (const std::string& word : words) EXPECT_TRUE(documents(page, word)) << "`" << word << "` is not documented";
    for (const std::string& kind : scenario::expectation_kinds())
        EXPECT_TRUE(documents(page, "expect " + kind)) << "`expect " << kind << "` is not documented";
}

TEST(ScenarioDocs, ACommandMissingFromThePageIsFound) {
    EXPECT_TRUE(documents("| `drive TARGET [SECONDS]` | ...", "drive"));
    EXPECT_TRUE(documents("`show` prints", "show"));
    EXPECT_FALSE(documents("| `driver X` | ... drive ...", "drive"));
}

}  // namespace
