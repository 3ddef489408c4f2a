/*
 * Keeps all values in an ordered map in memory, which answers every read. A set changes the map
 * and queues the slot once, and commit() writes the queued slots to SQLite in one transaction.
 * Opening a store loads all rows, then either refreshes the good copy or, on damage, moves the
 * file aside and tries to go back to that copy.
 */
#include "platform/prefs/pref_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <utility>

#include "platform/prefs/good_copy.h"
#include "platform/prefs/move_aside.h"
#include "platform/prefs/sqlite_file.h"

namespace prefs {

namespace {

namespace fs = std::filesystem;

struct OpenedFile {
    std::unique_ptr<detail::SqliteFile> file;
    std::vector<std::pair<std::string, Value>> rows;
};

// Opens and reads in one go, so damage reported by either step reaches the handler in open(). If
// reading throws, the file object is destroyed on the way out, before the handler renames
// anything.
OpenedFile open_file(const fs::path& path) {
    auto file = std::make_unique<detail::SqliteFile>(path);
    auto rows = file->read_all();
    return {std::move(file), std::move(rows)};
}

// WAL mode keeps two more files beside the store, so its directory must take new files.
void prepare_directory(const fs::path& file) {
    // A bare name such as "prefs.sqlite3" has an empty parent path, which stands for the current
    // directory.
    const fs::path directory = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    std::error_code error;
    fs::create_directories(directory, error);
    if (error)
        throw StoreError("saved progress '" + file.string() + "': cannot create its directory: " + error.message());
    // AT_EACCESS tests the effective user and group, the ones that count when files are created;
    // plain access() would test the real ones.
    if (faccessat(AT_FDCWD, directory.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        throw StoreError("saved progress '" + file.string() +
                         "': cannot write to its directory: " + std::generic_category().message(errno));
}

const char* non_empty_env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

// Null both for a missing key and for a value of another type, so get_int() on a key last set as a
// float returns the fallback.
template <typename T>
const T* value_as(const Value* value) {
    return value != nullptr ? std::get_if<T>(value) : nullptr;
}

}  // namespace

// A null file marks a store without a disk side: commit() then only clears the queue.
std::unique_ptr<PrefStore> PrefStore::in_memory() {
    return std::unique_ptr<PrefStore>(new PrefStore(nullptr, {}, std::nullopt));
}

std::unique_ptr<PrefStore> PrefStore::open(const fs::path& file) {
    prepare_directory(file);
    const fs::path good_copy = detail::good_copy_of(file);
    std::optional<std::string> notice, warning;
    OpenedFile opened;
    try {
        opened = open_file(file);
        // Once a launch, while the store is known to be sound; a copy that cannot be kept loses nothing yet.
        try {
            // Must stay after open_file(): a store that fails to load then never replaces the good
            // copy.
            opened.file->copy_to(good_copy);
        } catch (const StoreError& e) {
            warning = e.what();
        }
    } catch (const detail::StoreDamaged& damage) {
        // The order matters: the restore needs the old name to be free, and the reopening below
        // needs the restore to be finished.
        const fs::path aside = detail::move_aside(file);
        const bool restored = detail::restore_good_copy(good_copy, file);
        notice = "Saved progress '" + file.string() + "' was damaged (" + damage.reason() + "); moved it to '" +
                 aside.string() + "' and " +
                 (restored ? "went back to the last good copy, '" + good_copy.string() + "'." : "started fresh.");
        // Outside the try block, so a second failure goes to the caller instead of starting
        // another recovery.
        opened = open_file(file);
    }
    auto store = std::unique_ptr<PrefStore>(new PrefStore(std::move(opened.file), file, std::move(notice)));
    store->warning_ = std::move(warning);
    // Rows go straight into the map, not through value_for_write(), so loaded values are not
    // queued for writing back.
    for (auto& [key, value] : opened.rows) store->slots_.emplace(std::move(key), Slot{std::move(value)});
    return store;
}

fs::path PrefStore::default_location() {
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (const char* data_home = non_empty_env("XDG_DATA_HOME"); data_home && fs::path(data_home).is_absolute())
        return fs::path(data_home) / "boulevard" / "prefs.sqlite3";
    // With XDG_DATA_HOME set to "data" and HOME to "/home/x", the first is relative and skipped,
    // giving "/home/x/.local/share/boulevard/prefs.sqlite3".
    if (const char* home = non_empty_env("HOME"))
        return fs::path(home) / ".local" / "share" / "boulevard" / "prefs.sqlite3";
    throw StoreError("no place for saved progress: neither XDG_DATA_HOME nor HOME is set");
}

PrefStore::PrefStore(std::unique_ptr<detail::SqliteFile> file, fs::path location, std::optional<std::string> notice)
    : file_(std::move(file)), location_(std::move(location)), notice_(std::move(notice)) {}

// Does not commit: writes still queued are dropped, so the last commit() has to come before this.
PrefStore::~PrefStore() = default;

bool PrefStore::has_key(std::string_view key) const { return find(key) != nullptr; }

int32_t PrefStore::get_int(std::string_view key, int32_t fallback) const {
    const auto* number = value_as<int32_t>(find(key));
    return number != nullptr ? *number : fallback;
}

float PrefStore::get_float(std::string_view key, float fallback) const {
    const auto* real = value_as<float>(find(key));
    return real != nullptr ? *real : fallback;
}

std::string PrefStore::get_string(std::string_view key, std::string_view fallback) const {
    const auto* text = value_as<std::string>(find(key));
    return text != nullptr ? *text : std::string(fallback);
}

void PrefStore::set_int(std::string_view key, int32_t value) { value_for_write(key) = value; }

void PrefStore::set_float(std::string_view key, float value) { value_for_write(key) = value; }

void PrefStore::set_string(std::string_view key, std::string_view value) {
    // Names the type because a string_view does not convert to std::string implicitly, so plain
    // assignment would not compile.
    value_for_write(key).emplace<std::string>(value);
}

// Flags and queue are cleared only after the transaction has committed. If anything in it throws,
// both stay as they were and the next call writes the same slots again, with whatever values they
// hold by then.
void PrefStore::commit() {
    if (pending_.empty()) return;
    if (file_ != nullptr) {
        detail::SqliteFile::Transaction transaction(*file_);
        for (const auto& slot : pending_) transaction.put(slot->first, slot->second.value);
        transaction.commit();
    }
    for (const auto& slot : pending_) slot->second.pending = false;
    pending_.clear();
}

std::vector<std::string> PrefStore::pending_keys() const {
    std::vector<std::string> keys;
    for (const auto& slot : pending_) keys.push_back(slot->first);
    // The queue is in order of first write; sorting makes the result independent of that.
    std::sort(keys.begin(), keys.end());
    return keys;
}

void PrefStore::set_lock_wait(std::chrono::milliseconds wait) {
    if (file_ != nullptr) file_->set_lock_wait(wait);
}

std::vector<Entry> PrefStore::entries() const {
    std::vector<Entry> result;
    result.reserve(slots_.size());
    // The cast relies on ValueType listing its types in the same order as the alternatives of
    // Value; change both together.
    for (const auto& [key, slot] : slots_)
        result.push_back(Entry{key, static_cast<ValueType>(slot.value.index()), slot.value});
    return result;
}

const std::optional<std::string>& PrefStore::notice() const { return notice_; }

const std::optional<std::string>& PrefStore::warning() const { return warning_; }

const fs::path& PrefStore::location() const { return location_; }

const Value* PrefStore::find(std::string_view key) const {
    const auto found = slots_.find(key);
    return found != slots_.end() ? &found->second.value : nullptr;
}

// Finds or creates the slot and queues it, even if the caller then assigns an equal value. The
// flag keeps a slot from being queued twice: three sets of one key between commits give one write,
// of the last value. The queue holds map iterators, which insertions leave valid but erasing a
// queued slot would not.
Value& PrefStore::value_for_write(std::string_view key) {
    auto found = slots_.lower_bound(key);
    // lower_bound() also gives the place for a new key, so inserting needs no second search.
    if (found == slots_.end() || found->first != key) found = slots_.emplace_hint(found, std::string(key), Slot{});
    if (!found->second.pending) {
        pending_.push_back(found);
        found->second.pending = true;
    }
    return found->second.value;
}

}  // namespace prefs
