// A store is marked as ours; a database of another program is refused and left as it was.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "platform/prefs/pref_store.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using prefs::PrefStore;
using prefs::StoreError;
using ::testing::HasSubstr;

std::string bytes_of(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs SQL on FILE through a connection of its own, and returns the first column of the last row.
std::string sql(const fs::path& file, const std::string& statements) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    std::string result;
    // The callback runs once for each row and overwrites the result, so the last row wins. A NULL
    // column arrives as a null pointer, which must not be assigned to a std::string. Statements
    // that give no rows leave the result empty.
    sqlite3_exec(
        db, statements.c_str(),
        [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) = values[0] ? values[0] : "";
            // Anything but 0 would make sqlite3_exec stop with SQLITE_ABORT.
            return 0;
        },
        &result, nullptr);
    sqlite3_close(db);
    return result;
}

class StoreMark : public ::testing::Test {
protected:
    prefs_test::TempDir dir_;
    fs::path file_ = dir_ / "prefs.sqlite3";
};

TEST_F(StoreMark, ANewStoreCarriesTheMarkAndTheSchemaVersion) {
    // The returned store is dropped at once, so it is closed before another connection reads the
    // file.
    PrefStore::open(file_);
    EXPECT_EQ(sql(file_, "PRAGMA application_id"), "1114404452");
    EXPECT_EQ(sql(file_, "PRAGMA user_version"), "1");
}

TEST_F(StoreMark, AStoreFromBeforeTheMarkKeepsItsValuesAndIsMarked) {
    // Builds the table by hand and sets neither application_id nor user_version, so both are 0,
    // SQLite's default. The row has type 0, which get_int must accept for 250 to come back.
    sql(file_,
        "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value NOT NULL) WITHOUT ROWID;"
        "INSERT INTO prefs VALUES ('cash', 0, 250)");
    EXPECT_EQ(PrefStore::open(file_)->get_int("cash"), 250);
    EXPECT_EQ(sql(file_, "PRAGMA application_id"), "1114404452");
}

TEST_F(StoreMark, RefusesWithoutTouchingThem) {
    // `sql` builds the database to be refused, and `message` is a part of the error that must come
    // back. The cases show that a table named prefs is not enough: a mark or version that does not
    // fit turns the file away.
    const struct {
        const char* what;
        const char* sql;
        const char* message;
    } cases[] = {
        {"another program's tables", "CREATE TABLE scores (name TEXT); INSERT INTO scores VALUES ('ana')",
         "is a database of another program (tables: scores), not saved progress; not touching it"},
        {"a table named like ours, with another program's mark",
         "CREATE TABLE prefs (key TEXT); PRAGMA application_id = 7",
         "is a database of another program (tables: prefs)"},
        {"an empty database with another program's mark", "PRAGMA application_id = 7",
         "is a database of another program (no tables)"},
        {"a table named like ours, with no mark but a version of its own",
         "CREATE TABLE prefs (key TEXT, type INTEGER, value); PRAGMA user_version = 3",
         "is a database of another program (tables: prefs)"},
        {"a store of a newer version", "PRAGMA application_id = 1114404452; PRAGMA user_version = 2",
         "was written by a newer version of the game (store version 2); not touching it"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(file_);
        sql(file_, c.sql);
        const std::string before = bytes_of(file_);
        try {
            PrefStore::open(file_);
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "opened";
        } catch (const StoreError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.message));
        }
        EXPECT_EQ(bytes_of(file_), before);
        // The single entry is the database itself: a refused open may leave no copy, no
        // moved-aside file and no -wal or -shm behind.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), 1) << "files beside it";
    }
}

TEST_F(StoreMark, ASoundStoreIsCopiedBesideItselfAtOpen) {
    {
        const auto store = PrefStore::open(file_);
        store->set_int("cash", 250);
        store->commit();
    }
    EXPECT_EQ(sql(dir_ / "prefs.sqlite3.bak", "SELECT count(*) FROM prefs"), "0") << "copied before the writes";
    // The second open finds 250 in the file and must replace the copy made by the first, which
    // still has no rows.
    PrefStore::open(file_);
    EXPECT_EQ(sql(dir_ / "prefs.sqlite3.bak", "SELECT value FROM prefs WHERE key = 'cash'"), "250");
    EXPECT_EQ(sql(dir_ / "prefs.sqlite3.bak", "PRAGMA journal_mode"), "delete") << "a copy that stands alone";
}

TEST_F(StoreMark, ACommitWaitsForALockWhenAskedTo) {
    const auto store = PrefStore::open(file_);
    sqlite3* other = nullptr;
    sqlite3_open(file_.c_str(), &other);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    store->set_int("cash", 5);
    store->set_int("Car1", 1);
    // The other connection holds its lock throughout this call and no wait has been asked for, so
    // the commit must throw.
    EXPECT_THROW(store->commit(), StoreError);
    // Both keys stay pending, listed in byte order: 'C' is 0x43 and 'c' is 0x63, so "Car1" comes
    // first although it was set second.
    EXPECT_EQ(store->pending_keys(), (std::vector<std::string>{"Car1", "cash"}));

    // The lock is released after about 100 ms, far inside the five seconds, so a slow machine
    // still passes.
    store->set_lock_wait(std::chrono::seconds(5));
    std::thread release([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    // Must not be an ASSERT: leaving the test here would destroy a thread that has not been
    // joined, which calls std::terminate.
    EXPECT_NO_THROW(store->commit());
    // The thread uses `other`, so it has to finish before the connection is closed.
    release.join();
    sqlite3_close(other);
    EXPECT_TRUE(store->pending_keys().empty());
}

}  // namespace
