/*
 * Gets a damaged store out of the way without overwriting anything: it picks a name that is free
 * for the file and for both companions, then renames the three to match. SQLite finds companions
 * by name, so they must keep the same stem as the file they belong to.
 */
#include "platform/prefs/move_aside.h"

#include <array>
#include <ctime>
#include <string>
#include <system_error>

#include "platform/prefs/pref_store.h"

namespace prefs::detail {

namespace {

namespace fs = std::filesystem;

// SQLite keeps a WAL store's latest commits in these; they belong with the file.
constexpr std::array<const char*, 2> companion_suffixes = {"-wal", "-shm"};

fs::path with_suffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

std::string timestamp_now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 32> text{};
    const size_t length = std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &local);
    return std::string(text.data(), length);
}

// A rename replaces an existing file silently, so a candidate is free only if its companion names
// are too. symlink_status does not follow links, which makes a dangling link count as taken.
bool taken(const fs::path& candidate) {
    std::error_code ignored;
    if (fs::exists(fs::symlink_status(candidate, ignored))) return true;
    for (const char* suffix : companion_suffixes)
        if (fs::exists(fs::symlink_status(with_suffix(candidate, suffix), ignored))) return true;
    return false;
}

fs::path unused_aside_name(const fs::path& file) {
    const fs::path base = with_suffix(file, ".damaged-" + timestamp_now());
    fs::path candidate = base;
    for (int attempt = 2; taken(candidate); ++attempt) {
        // Each try starts again from base, so the third name ends in "-3", not "-2-3".
        candidate = with_suffix(base, "-");
        candidate += std::to_string(attempt);
    }
    return candidate;
}

void rename_or_throw(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::rename(from, to, error);
    if (error)
        throw StoreError("saved progress '" + from.string() + "' is damaged and cannot be moved to '" + to.string() +
                         "': " + error.message());
}

}  // namespace

fs::path move_aside(const fs::path& file) {
    const fs::path aside = unused_aside_name(file);
    // The store file goes first: if this throws, nothing has moved yet. Companions may be absent,
    // and those are skipped.
    rename_or_throw(file, aside);
    for (const char* suffix : companion_suffixes) {
        const fs::path companion = with_suffix(file, suffix);
        std::error_code ignored;
        if (fs::exists(fs::symlink_status(companion, ignored))) rename_or_throw(companion, with_suffix(aside, suffix));
    }
    return aside;
}

}  // namespace prefs::detail
