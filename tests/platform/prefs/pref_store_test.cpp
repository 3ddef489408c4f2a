/*
 * Checks how values are read, written, ordered and kept, first on in-memory stores and then on
 * files in a temporary directory. The helpers set() and show() lead from a Value to the typed
 * setters and to comparable text, so one table of mixed values can be written and checked in
 * loops. Where a file test has an inner block, the block ends the first store's life before the
 * file is opened again, so what is read back has gone through the disk.
 */
#include "platform/prefs/pref_store.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <limits>
#include <map>
#include <string>

#include "support/temp_dir.h"

namespace {

using prefs::PrefStore;
using prefs::Value;
using prefs::ValueType;

// Floats are shown by their bits, so -0.0 and NaN payloads compare exactly.
std::string show(const Value& value) {
    // The type leads the text, so int 5 and string "5" never compare equal.
    if (const auto* number = std::get_if<int32_t>(&value)) return "int " + std::to_string(*number);
    if (const auto* real = std::get_if<float>(&value)) {
        char bits[16];
        // With == 0.0f and -0.0f would be equal and a NaN would differ even from itself. Their
        // bits settle both: 00000000 against 80000000, and a NaN matches its own pattern.
        std::snprintf(bits, sizeof bits, "%08x", std::bit_cast<uint32_t>(*real));
        return std::string("float bits ") + bits;
    }
    // std::get throws std::bad_variant_access if the value holds anything but a string here.
    return "string \"" + std::get<std::string>(value) + "\"";
}

// Picks the setter by the alternative the Value holds, so the stored type follows the value's own.
void set(PrefStore& store, const std::string& key, const Value& value) {
    if (const auto* number = std::get_if<int32_t>(&value))
        store.set_int(key, *number);
    else if (const auto* real = std::get_if<float>(&value))
        store.set_float(key, *real);
    else
        store.set_string(key, std::get<std::string>(value));
}

TEST(PrefStoreReads, AbsentKeyReadsAsTheFallback) {
    const auto store = PrefStore::in_memory();
    EXPECT_FALSE(store->has_key("cash"));
    EXPECT_EQ(store->get_int("cash"), 0);
    EXPECT_EQ(store->get_int("cash", -7), -7);
    EXPECT_EQ(store->get_float("volume"), 0.0f);
    EXPECT_EQ(store->get_float("volume", 0.5f), 0.5f);
    EXPECT_EQ(store->get_string("paint"), "");
    EXPECT_EQ(store->get_string("paint", "3 0"), "3 0");
    // Reading with a fallback must not create the key.
    EXPECT_TRUE(store->entries().empty());
}

// Reads three keys as each of three types. Only the matching type gives the stored value, with no
// conversion between numbers: int 5 read as a float gives the fallback, not 5.0f.
TEST(PrefStoreReads, KeyWrittenWithAnotherTypeReadsAsTheFallback) {
    const auto store = PrefStore::in_memory();
    store->set_int("int", 5);
    store->set_float("float", 2.5f);
    store->set_string("string", "text");

    EXPECT_EQ(store->get_int("int", -1), 5);
    EXPECT_EQ(store->get_float("int", -1.0f), -1.0f);
    EXPECT_EQ(store->get_string("int", "fallback"), "fallback");

    EXPECT_EQ(store->get_int("float", -1), -1);
    EXPECT_EQ(store->get_float("float", -1.0f), 2.5f);
    EXPECT_EQ(store->get_string("float", "fallback"), "fallback");

    EXPECT_EQ(store->get_int("string", -1), -1);
    EXPECT_EQ(store->get_float("string", -1.0f), -1.0f);
    EXPECT_EQ(store->get_string("string", "fallback"), "text");

    // has_key() disregards the type, so getting a fallback does not prove that a key is absent.
    for (const char* key : {"int", "float", "string"}) EXPECT_TRUE(store->has_key(key)) << key;
}

TEST(PrefStoreWrites, LastWriteWinsTypeIncluded) {
    const auto store = PrefStore::in_memory();
    store->set_int("key", 1);
    store->set_string("key", "one");
    EXPECT_EQ(store->get_int("key", -1), -1);
    EXPECT_EQ(store->get_string("key"), "one");

    store->set_float("key", 1.5f);
    EXPECT_EQ(store->get_float("key"), 1.5f);
    EXPECT_EQ(store->get_string("key", "fallback"), "fallback");
    // One entry, not one for each type: a write under another type replaces the value that was
    // there.
    ASSERT_EQ(store->entries().size(), 1u);
    EXPECT_EQ(store->entries()[0].type, ValueType::Float);
}

TEST(PrefStoreEntries, ListsEveryKeyInByteOrderWithItsType) {
    const auto store = PrefStore::in_memory();
    store->set_string("b", "x");
    store->set_int("a", 1);
    store->set_float("c", 0.25f);
    store->set_int("B", 2);

    const auto entries = store->entries();
    ASSERT_EQ(entries.size(), 4u);
    // Byte order puts capitals first: 'B' is 0x42 and 'a' is 0x61, so "B" leads although it was
    // set last.
    const std::pair<std::string, Value> expected[] = {{"B", 2}, {"a", 1}, {"b", "x"}, {"c", 0.25f}};
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].key, expected[i].first);
        EXPECT_EQ(show(entries[i].value), show(expected[i].second));
        // The numbers of ValueType must follow the order of the alternatives in Value, so
        // reordering either one breaks this.
        EXPECT_EQ(static_cast<size_t>(entries[i].type), entries[i].value.index()) << entries[i].key;
    }
}

TEST(PrefStoreInMemory, HasNoLocationAndKeepsValuesOverCommits) {
    const auto store = PrefStore::in_memory();
    EXPECT_TRUE(store->location().empty());
    EXPECT_FALSE(store->notice());
    store->set_int("cash", 300);
    store->commit();
    // Writing and committing once more shows that the first commit left the store usable.
    store->set_int("cash", 400);
    store->commit();
    EXPECT_EQ(store->get_int("cash"), 400);
}

class PrefStoreFile : public ::testing::Test {
protected:
    std::unique_ptr<PrefStore> open() const { return PrefStore::open(file_); }

    prefs_test::TempDir dir_;
    std::filesystem::path file_ = dir_ / "prefs.sqlite3";
};

TEST_F(PrefStoreFile, OpenCreatesMissingDirectoriesAndFile) {
    // Neither "a" nor "b" exists yet, so open() has to create both levels before the file.
    const auto nested = dir_ / "a" / "b" / "prefs.sqlite3";
    const auto store = PrefStore::open(nested);
    EXPECT_TRUE(std::filesystem::is_regular_file(nested));
    EXPECT_EQ(store->location(), nested);
    EXPECT_FALSE(store->notice());
    EXPECT_TRUE(store->entries().empty());
}

TEST_F(PrefStoreFile, CommittedValuesReadBackExactlyAfterReopening) {
    // std::map orders string keys by unsigned bytes, the order entries() lists them in, so the two
    // can be walked in step below. The values sit at the edges: both int limits, floats that ==
    // cannot judge, and a text with a NUL byte, which any step through a C string would cut from
    // three bytes to one.
    const std::map<std::string, Value> values = {
        {"int max", std::numeric_limits<int32_t>::max()},
        {"int min", std::numeric_limits<int32_t>::min()},
        {"int zero", 0},
        {"int minus one", -1},
        {"float tenth", 0.1f},
        {"float negative zero", -0.0f},
        {"float smallest subnormal", std::numeric_limits<float>::denorm_min()},
        {"float max", std::numeric_limits<float>::max()},
        {"float minus infinity", -std::numeric_limits<float>::infinity()},
        {"float quiet nan with payload", std::bit_cast<float>(0x7fc00123u)},
        {"float signalling nan", std::bit_cast<float>(0xff800001u)},
        {"string empty", std::string()},
        {"string unicode", std::string("Größe 車 \xF0\x9F\x9A\x97")},
        {"string with nul", std::string("a\0b", 3)},
        {"string long", std::string(10000, 'x')},
        {"", 42},
        {"schlüssel \xF0\x9F\x94\x91", std::string("unicode key")},
    };
    {
        const auto store = open();
        for (const auto& [key, value] : values) set(*store, key, value);
        store->commit();
    }
    const auto reopened = open();
    const auto entries = reopened->entries();
    // Must be an ASSERT: with more entries than values the loop below would move `expected` past
    // the end of the map.
    ASSERT_EQ(entries.size(), values.size());
    auto expected = values.begin();
    for (const auto& entry : entries) {
        EXPECT_EQ(entry.key, expected->first);
        EXPECT_EQ(show(entry.value), show(expected->second)) << entry.key;
        ++expected;
    }
}

TEST_F(PrefStoreFile, UncommittedWritesAreSeenButNeverReachTheDisk) {
    {
        const auto store = open();
        store->set_int("kept", 1);
        store->commit();
        // These two writes get no commit. The store is destroyed at the end of the block and must
        // not save them on its way out.
        store->set_int("kept", 2);
        store->set_int("dropped", 3);
        // Reads prefer the pending write: 2, although the last committed value is 1.
        EXPECT_EQ(store->get_int("kept"), 2);
        EXPECT_EQ(store->get_int("dropped"), 3);
    }
    const auto reopened = open();
    EXPECT_EQ(reopened->get_int("kept"), 1);
    EXPECT_FALSE(reopened->has_key("dropped"));
}

TEST_F(PrefStoreFile, LaterCommitsReplaceValuesAndTypes) {
    {
        const auto store = open();
        store->set_int("changes type", 1);
        store->set_int("counter", 1);
        store->commit();
        store->set_string("changes type", "now text");
        store->set_int("counter", 2);
        // Two writes to one key between commits; only the later one, 3, may show up in the file.
        store->set_int("counter", 3);
        store->commit();
    }
    const auto reopened = open();
    EXPECT_EQ(reopened->get_string("changes type"), "now text");
    EXPECT_EQ(reopened->get_int("changes type", -1), -1);
    EXPECT_EQ(reopened->get_int("counter"), 3);
    // Changing a key's type must replace its row and not add a second one.
    EXPECT_EQ(reopened->entries().size(), 2u);
}

}  // namespace
