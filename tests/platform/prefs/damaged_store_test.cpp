/*
 * Puts broken bytes where a store should be, opens them through PrefStore::open, and checks that
 * they end up under a new `.damaged-` name while the store starts empty and carries a notice. The
 * fixture gives each test its own temporary directory, and moved_aside() finds the result by
 * scanning it, so most checks need not know the time stamp in the name. The damages table feeds a
 * parameterized suite but is also used by index in the test of the `.bak` copy, so the order of
 * its rows matters.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/prefs/pref_store.h"
#include "platform/prefs/quoted_path.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using prefs::PrefStore;
using ::testing::HasSubstr;
using ::testing::Not;

void write_file(const fs::path& file, const std::string& contents) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << contents;
}

std::string read_file(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

fs::path with_suffix(fs::path file, const char* suffix) { return file += suffix; }

// A real store spread over several pages, checkpointed into the main file on close.
void write_healthy_store(const fs::path& file) {
    const auto store = PrefStore::open(file);
    // 200 values of 100 bytes are at least 20,000 bytes, more than four pages of 4096 can hold, so
    // the table needs a root page with others below it.
    for (int i = 0; i < 200; ++i) store->set_string("key " + std::to_string(i), std::string(100, 'v'));
    store->commit();
}

struct Damage {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique in the table.
    const char* name;
    void (*apply)(const fs::path& file);
};

// GoogleTest finds this by argument-dependent lookup. Without it a failing case would be shown as
// the raw bytes of two pointers.
void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

const Damage damages[] = {
    {"text_file", [](const fs::path& file) { write_file(file, "cash=500\nthis is not a database\n"); }},
    {"truncated_database",
     [](const fs::path& file) {
         write_healthy_store(file);
         // The header at the front survives the cut, so the file still looks like a database, but
         // its later pages are gone.
         fs::resize_file(file, fs::file_size(file) / 2);
     }},
    {"overwritten_page",
     [](const fs::path& file) {
         write_healthy_store(file);
         // `in` together with `out` keeps the existing contents; `out` alone would empty the file
         // first.
         std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
         out.seekp(4096);  // page 2, the root of the table
         // Covers offsets 4096 to 8191. Page 1, with the header and the schema, stays intact, so
         // the damage shows only when the table itself is read or checked.
         out << std::string(4096, '\x5a');
     }},
};

class DamagedStore : public ::testing::Test {
protected:
    // Moved-aside store files, their -wal and -shm companions left out.
    std::vector<fs::path> moved_aside() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir_.path())) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("prefs.sqlite3.damaged-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
                found.push_back(entry.path());
        }
        // A directory_iterator promises no order, so sorting keeps the results repeatable.
        std::sort(found.begin(), found.end());
        return found;
    }

    // Must stay ahead of file_, whose initializer uses it.
    prefs_test::TempDir dir_;
    fs::path file_ = dir_ / "prefs.sqlite3";
};

class EachDamage : public DamagedStore, public ::testing::WithParamInterface<Damage> {};

TEST_P(EachDamage, IsMovedAsideWithANoticeAndTheStoreStartsFresh) {
    GetParam().apply(file_);
    // Written after the damage, because some damages open and close a real store at this path
    // first, and these exact bytes must be the ones lying there at the open.
    write_file(with_suffix(file_, "-wal"), "wal bytes");
    write_file(with_suffix(file_, "-shm"), "shm bytes");
    // Taken before the open, which moves the file away from this name.
    const std::string damaged = read_file(file_);

    auto store = PrefStore::open(file_);
    ASSERT_TRUE(store->notice());
    const auto aside = moved_aside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(read_file(aside[0]), damaged);
    EXPECT_EQ(read_file(with_suffix(aside[0], "-wal")), "wal bytes");
    // Only an index SQLite rebuilds at will; it need not keep its bytes.
    EXPECT_TRUE(fs::exists(with_suffix(aside[0], "-shm")));
    EXPECT_THAT(*store->notice(), HasSubstr(prefs_test::quoted(file_)));
    EXPECT_THAT(*store->notice(), HasSubstr(prefs_test::quoted(aside[0])));
    EXPECT_THAT(*store->notice(), Not(HasSubstr("\n")));
    EXPECT_TRUE(store->entries().empty());

    store->set_int("cash", 10);
    store->commit();
    // Closes the store so that the second open starts from the file alone. It must find a healthy
    // store there and give no notice.
    store.reset();
    const auto reopened = PrefStore::open(file_);
    EXPECT_FALSE(reopened->notice());
    EXPECT_EQ(reopened->get_int("cash"), 10);
}

INSTANTIATE_TEST_SUITE_P(Damages, EachDamage, ::testing::ValuesIn(damages),
                         [](const auto& info) { return std::string(info.param.name); });

// Both opens may fall in the same second and so get the same time stamp. The second move must
// still find a free name instead of replacing the first file.
TEST_F(DamagedStore, EachDamagedOpenGetsItsOwnName) {
    write_file(file_, "first damage");
    // The temporary store is destroyed at the end of this statement, so it is closed before the
    // file is overwritten below.
    const std::string first_notice = *PrefStore::open(file_)->notice();
    write_file(file_, "second damage");
    const std::string second_notice = *PrefStore::open(file_)->notice();

    const auto aside = moved_aside();
    ASSERT_EQ(aside.size(), 2u);
    std::vector<std::string> contents = {read_file(aside[0]), read_file(aside[1])};
    // The order of the names need not be the order of the damages, so the contents are compared as
    // a sorted set.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first damage", "second damage"}));
    EXPECT_NE(first_notice, second_notice);
}

TEST_F(DamagedStore, AGoodCopyThatIsItselfDamagedIsNeverRestored) {
    const fs::path copy = with_suffix(file_, ".bak");
    damages[2].apply(copy);  // a real store whose table's root page is overwritten
    damages[0].apply(file_);

    const auto store = PrefStore::open(file_);
    ASSERT_TRUE(store->notice());
    // Tells a fresh start apart from a store restored out of the copy.
    EXPECT_THAT(*store->notice(), HasSubstr("and started fresh."));
    EXPECT_TRUE(store->entries().empty());
    store->set_int("cash", 10);
    EXPECT_NO_THROW(store->commit());
}

// What an earlier move-aside may have left behind under the name this one would pick.
class EachLeftover : public DamagedStore, public ::testing::WithParamInterface<const char*> {};

TEST_P(EachLeftover, IsNeitherOverwrittenNorPairedWithTheNewAside) {
    // Cover every second the open below may fall in, since the name holds the time.
    std::vector<fs::path> leftovers;
    const std::time_t now = std::time(nullptr);
    // Seven stamps, from one second back to five ahead, so the open still meets a leftover if the
    // clock moves on meanwhile.
    for (std::time_t t = now - 1; t <= now + 5; ++t) {
        std::tm local{};
        localtime_r(&t, &local);
        std::array<char, 32> stamp{};
        std::strftime(stamp.data(), stamp.size(), "%Y%m%d-%H%M%S", &local);
        leftovers.push_back(with_suffix(dir_ / "prefs.sqlite3.damaged-", stamp.data()));
        write_file(with_suffix(leftovers.back(), GetParam()), "left over");
    }
    write_file(file_, "damaged");
    write_file(with_suffix(file_, "-wal"), "wal bytes");
    write_file(with_suffix(file_, "-shm"), "shm bytes");

    const auto store = PrefStore::open(file_);
    ASSERT_TRUE(store->notice());
    fs::path aside;
    // moved_aside() may list leftovers as well, so the new file is recognized by its contents.
    for (const auto& found : moved_aside())
        if (read_file(found) == "damaged") aside = found;
    ASSERT_FALSE(aside.empty()) << *store->notice();
    EXPECT_THAT(*store->notice(), HasSubstr(prefs_test::quoted(aside)));
    EXPECT_EQ(read_file(with_suffix(aside, "-wal")), "wal bytes");
    // A leftover companion alone must also rule its name out: a store moved to that name would be
    // paired with a -wal that belongs to other data.
    for (const auto& leftover : leftovers) {
        EXPECT_NE(aside, leftover);
        EXPECT_EQ(read_file(with_suffix(leftover, GetParam())), "left over") << leftover;
    }
}

// Skips the hyphen, which a test name may not hold, so "-wal" becomes "wal".
INSTANTIATE_TEST_SUITE_P(Leftovers, EachLeftover, ::testing::Values("", "-wal", "-shm"),
                         [](const auto& info) { return info.param[0] ? std::string(info.param + 1) : "store"; });

}  // namespace
