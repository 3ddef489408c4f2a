// Saving that fails is logged once a spell, and once more when it works again.
#include "platform/prefs/frame_commit.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "platform/prefs/pref_store.h"
#include "support/temp_dir.h"

namespace {

// A second raw connection to the same file takes an exclusive transaction, which makes the store's
// commits fail for as long as it is held.
TEST(FrameCommit, LogsEachSpellOfFailedSavesOnceAndEachRecoveryOnce) {
    prefs_test::TempDir dir;
    const auto file = dir / "prefs.sqlite3";
    const auto store = prefs::PrefStore::open(file);
    engine::Log log;
    const auto lines = std::make_shared<engine::MemorySink>();
    log.add_sink(lines);
    prefs::FrameCommit commit(*store, log);
    sqlite3* other = nullptr;  // another program holding the store's lock
    sqlite3_open(file.c_str(), &other);
    const auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) commit.frame_ended(engine::FrameEnd::Frame);
    };
    const auto spell_of_failures = [&](int n) {
        ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        // Gives the frames something to save. The value is also the number of failing tries, so
        // after spells of 3 and 2 the store must hold 2.
        store->set_int("cash", n);
        frames(n);
        ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        // The first of these frames saves the pending value and logs the recovery; the other two
        // must add no line.
        frames(3);  // works again, and goes on working
    };
    spell_of_failures(3);
    // A second spell of another length shows that the count starts again: 2, not 5.
    spell_of_failures(2);
    sqlite3_close(other);

    std::vector<std::string> texts;
    // What follows the prefix is the error's own text, so it is left out of the comparison.
    for (const auto& line : lines->lines())
        texts.push_back(line.text.starts_with("saving progress failed: ") ? "failed" : line.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"failed", "saving progress works again, after 3 failed tries", "failed",
                                               "saving progress works again, after 2 failed tries"}));
    EXPECT_EQ(store->get_int("cash"), 2);
    EXPECT_TRUE(store->pending_keys().empty());
}

}  // namespace
