/*
 * Makes opening or committing fail for reasons that lie outside the store's contents, such as a
 * path that cannot hold a file, missing write permission or a cap on file size, and checks that
 * the StoreError names the file. Such a failure is no sign of damage, so the tests also check that
 * nothing got a `.damaged-` name or that the old values can still be read. The helpers close their
 * stores before they return, which leaves the file free for the next step.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "platform/prefs/pref_store.h"
#include "platform/prefs/quoted_path.h"
#include "support/file_size_cap.h"
#include "support/modes_bind_root.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using prefs::PrefStore;
using prefs::StoreError;
using ::testing::HasSubstr;

// The message of the StoreError that opening `file` throws, or "" when nothing is thrown.
std::string open_error(const fs::path& file) {
    // Any other type of exception escapes and fails the test. The callers look for a quoted path
    // in the result, so an open that succeeds fails them as well.
    try {
        PrefStore::open(file);
    } catch (const StoreError& error) {
        return error.what();
    }
    return "";
}

bool nothing_moved_aside(const fs::path& dir) {
    // Covers only the directory's direct entries, where a moved-aside store would lie.
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().find(".damaged-") != std::string::npos) return false;
    return true;
}

void write_store_with_cash(const fs::path& file) {
    const auto store = PrefStore::open(file);
    store->set_int("cash", 250);
    store->commit();
}

class StoreErrors : public ::testing::Test {
protected:
    prefs_test::TempDir dir_;
    fs::path file_ = dir_ / "prefs.sqlite3";
};

TEST_F(StoreErrors, StoreUnderARegularFileCannotBeCreated) {
    std::ofstream(dir_ / "blocker") << "a file, not a directory";
    const fs::path file = dir_ / "blocker" / "prefs.sqlite3";
    EXPECT_THAT(open_error(file), HasSubstr(prefs_test::quoted(file)));
}

TEST_F(StoreErrors, StoreThatIsADirectoryIsRefusedAndLeftAlone) {
    fs::create_directory(file_);
    EXPECT_THAT(open_error(file_), HasSubstr(prefs_test::quoted(file_)));
    EXPECT_TRUE(fs::is_directory(file_));
    EXPECT_TRUE(nothing_moved_aside(dir_.path()));
}

struct ReadOnlyCase {
    const char* name;
    // Must be true when directory_read_only is false, because the test then changes the mode of
    // the store file itself.
    bool store_exists;
    bool directory_read_only;  // else the store file itself is
};

void PrintTo(const ReadOnlyCase& read_only, std::ostream* out) { *out << read_only.name; }

class ReadOnlyLocation : public StoreErrors, public ::testing::WithParamInterface<ReadOnlyCase> {};

TEST_P(ReadOnlyLocation, OpenThrowsNamingTheStoreAndKeepsIt) {
    const ReadOnlyCase& param = GetParam();
    if (param.store_exists) write_store_with_cash(file_);
    const fs::path locked = param.directory_read_only ? dir_.path() : file_;
    fs::permissions(locked, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    {
        // Lives for this block only, so it is gone before the mode is changed back and the store
        // is opened again.
        const prefs_test::ModesBindRoot modes_bind;
        // The effective rights, as the store's own open() meets them.
        if (::faccessat(AT_FDCWD, locked.c_str(), W_OK, AT_EACCESS) == 0)
            GTEST_SKIP() << "read-only modes do not hold here: "
                         << modes_bind.problem().value_or("this file system writes through them");
        EXPECT_THAT(open_error(file_), HasSubstr(prefs_test::quoted(file_)));
    }

    // The last open needs the write permission back: without it, opening throws, as just checked.
    fs::permissions(locked, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_TRUE(nothing_moved_aside(dir_.path()));
    if (param.store_exists) {
        EXPECT_EQ(PrefStore::open(file_)->get_int("cash"), 250);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadOnlyLocation,
                         ::testing::Values(ReadOnlyCase{"new_store_in_read_only_directory", false, true},
                                           ReadOnlyCase{"store_in_read_only_directory", true, true},
                                           ReadOnlyCase{"read_only_store_file", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreErrors, FailedCommitWritesNothingAndTheNextCommitRetriesIt) {
    auto store = PrefStore::open(file_);
    store->set_int("cash", 1);
    store->commit();

    store->set_int("cash", 2);
    // 1,048,576 bytes, four times the cap of 262,144 below, so the commit cannot fit.
    store->set_string("big", std::string(1 << 20, 'x'));
    {
        const support_test::FileSizeCap cap(256 * 1024);
        try {
            store->commit();
            FAIL() << "commit past the size cap succeeded";
        } catch (const StoreError& error) {
            EXPECT_THAT(error.what(), HasSubstr(prefs_test::quoted(file_)));
        }
    }
    // The failed commit must keep the writes pending, so this store still reads the new value.
    EXPECT_EQ(store->get_int("cash"), 2);
    {
        // A second connection shows what the file holds. The small change to "cash" must be
        // missing along with the big one, since a commit is all or nothing.
        const auto on_disk = PrefStore::open(file_);
        EXPECT_EQ(on_disk->get_int("cash"), 1);
        EXPECT_FALSE(on_disk->has_key("big"));
    }

    // Nothing is set again before this call, so what it saves can only come from the writes kept
    // after the failure.
    store->commit();
    store.reset();
    const auto reopened = PrefStore::open(file_);
    EXPECT_EQ(reopened->get_int("cash"), 2);
    EXPECT_EQ(reopened->get_string("big").size(), size_t{1} << 20);
}

}  // namespace
