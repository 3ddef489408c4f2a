#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/engine/saved_progress.h"

namespace prefs {

namespace detail {
class SqliteFile;
}

class StoreError : public std::runtime_error {
    using runtime_error::runtime_error;
};

// Same order as the alternatives of Value.
enum class ValueType { Int, Float, String };
using Value = std::variant<int32_t, float, std::string>;
static_assert(std::is_same_v<std::variant_alternative_t<size_t(ValueType::Int), Value>, int32_t>);
static_assert(std::is_same_v<std::variant_alternative_t<size_t(ValueType::Float), Value>, float>);
static_assert(std::is_same_v<std::variant_alternative_t<size_t(ValueType::String), Value>, std::string>);

struct Entry {
    std::string key;
    ValueType type;
    Value value;
};

// The player's saved progress: typed values by key, read from memory, written to disk in one
// transaction per commit so a crash never leaves half a frame (or half a purchase) behind.
class PrefStore : public engine::SavedProgress {
public:
    static std::unique_ptr<PrefStore> in_memory();
    // Creates the directories and the file when missing. A sound store is copied beside itself
    // ("prefs.sqlite3.bak"); a damaged one is moved aside and the store starts from that copy, or
    // fresh without one (see notice()). A file that cannot be created or written, or a database
    // of another program, throws StoreError.
    static std::unique_ptr<PrefStore> open(const std::filesystem::path& file);
    // $XDG_DATA_HOME/boulevard/prefs.sqlite3, else ~/.local/share/boulevard/prefs.sqlite3.
    static std::filesystem::path default_location();

    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;
    // Writes not yet committed are dropped: only commit() reaches the disk.
    ~PrefStore() override;

    bool has_key(std::string_view key) const override;
    // An absent key, or one written with another type, reads as the fallback.
    int32_t get_int(std::string_view key, int32_t fallback = 0) const override;
    float get_float(std::string_view key, float fallback = 0.0f) const override;
    std::string get_string(std::string_view key, std::string_view fallback = {}) const override;

    void set_int(std::string_view key, int32_t value) override;
    void set_float(std::string_view key, float value) override;
    void set_string(std::string_view key, std::string_view value) override;

    // Writes everything set since the last commit in one transaction. On failure throws
    // StoreError and keeps those writes, so the next commit tries them again.
    void commit();

    // Keys set since the last successful commit, sorted.
    std::vector<std::string> pending_keys() const;
    // How long a commit waits for another process to release the store; by default not at all,
    // so that a frame never stalls.
    void set_lock_wait(std::chrono::milliseconds wait);

    // Every key, sorted by key.
    std::vector<Entry> entries() const;
    // Set when a damaged store was moved aside at open.
    const std::optional<std::string>& notice() const;
    // Set when the good copy could not be kept; the store itself is fine.
    const std::optional<std::string>& warning() const;
    // Empty for an in-memory store.
    const std::filesystem::path& location() const;

private:
    struct Slot {
        Value value;
        bool pending = false;
    };
    using Slots = std::map<std::string, Slot, std::less<>>;

    PrefStore(std::unique_ptr<detail::SqliteFile> file, std::filesystem::path location,
              std::optional<std::string> notice);

    const Value* find(std::string_view key) const;
    Value& value_for_write(std::string_view key);

    Slots slots_;
    // Map nodes never move and keys are never removed, so these stay valid.
    std::vector<Slots::iterator> pending_;
    std::unique_ptr<detail::SqliteFile> file_;
    std::filesystem::path location_;
    std::optional<std::string> notice_;
    std::optional<std::string> warning_;
};

}  // namespace prefs
