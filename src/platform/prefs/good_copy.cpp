/*
 * Rebuilds a store file from the copy beside it, page by page through SQLite's backup API. The
 * copy is opened read-only and checked before the target is created, so an unsound copy leaves no
 * new file behind.
 */
#include "platform/prefs/good_copy.h"

#include <sqlite3.h>

#include <memory>
#include <string>
#include <system_error>

namespace prefs::detail {

namespace {

namespace fs = std::filesystem;

struct CloseDb {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Db = std::unique_ptr<sqlite3, CloseDb>;

Db open_db(const fs::path& file, int flags) {
    sqlite3* db = nullptr;
    const int code = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
    // SQLite usually hands out a handle even when opening fails, so it is owned before the code is
    // checked and gets closed either way.
    Db owned(db);
    if (code != SQLITE_OK) owned.reset();
    return owned;
}

bool passes_integrity_check(sqlite3* db) {
    sqlite3_stmt* check = nullptr;
    bool ok = sqlite3_prepare_v2(db, "PRAGMA integrity_check(1)", -1, &check, nullptr) == SQLITE_OK &&
              sqlite3_step(check) == SQLITE_ROW &&
              std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    // Comes after the comparison because the column text dies with the statement; a null statement
    // from a failed prepare is allowed here.
    sqlite3_finalize(check);
    return ok;
}

}  // namespace

fs::path good_copy_of(const fs::path& file) {
    fs::path copy = file;
    copy += ".bak";
    return copy;
}

bool restore_good_copy(const fs::path& copy, const fs::path& file) {
    std::error_code ignored;
    if (!fs::is_regular_file(copy, ignored)) return false;
    const Db source = open_db(copy, SQLITE_OPEN_READONLY);
    if (!source || !passes_integrity_check(source.get())) return false;
    bool restored = false;
    {
        // The block closes the target before a failed restore removes its file.
        const Db target = open_db(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        if (!target) return false;
        sqlite3_backup* backup = sqlite3_backup_init(target.get(), "main", source.get(), "main");
        // A step of -1 copies all pages at once.
        restored = backup != nullptr && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
        if (sqlite3_backup_finish(backup) != SQLITE_OK) restored = false;
    }
    if (!restored) fs::remove(file, ignored);
    return restored;
}

}  // namespace prefs::detail
