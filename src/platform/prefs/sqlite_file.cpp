#include "platform/prefs/sqlite_file.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <fstream>
#include <limits>
#include <optional>
#include <system_error>

namespace prefs::detail {

namespace {

// The value column has no declared type, so SQLite keeps each value exactly as bound. Floats
// go in as their 32-bit pattern: a REAL column would turn -0.0 into 0 and NaN into NULL.
// The mark in the file's header that says it is one of our stores ("Blvd"), and the version of
// the table below; a store from before the mark has the table and no mark.
constexpr std::int64_t application_id = 0x426c7664;
constexpr std::int64_t schema_version = 1;

std::string schema_sql() {
    return "BEGIN IMMEDIATE;"
           "CREATE TABLE IF NOT EXISTS prefs ("
           "  key TEXT PRIMARY KEY NOT NULL,"
           "  type INTEGER NOT NULL,"
           "  value NOT NULL"
           ") WITHOUT ROWID;"
           "PRAGMA application_id = " +
           std::to_string(application_id) + ";PRAGMA user_version = " + std::to_string(schema_version) +
           ";"
           "COMMIT;";
}

constexpr std::string_view upsert_sql =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";

int type_code(const Value& value) { return static_cast<int>(value.index()); }

std::string column_string(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    if (text == nullptr) return {};
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(row, column)));
}

bool column_in_range(sqlite3_stmt* row, int column, int64_t low, int64_t high) {
    if (sqlite3_column_type(row, column) != SQLITE_INTEGER) return false;
    const int64_t number = sqlite3_column_int64(row, column);
    return number >= low && number <= high;
}

// A row we cannot read (edited by hand, say) reads as absent; the next write of its key
// replaces it.
std::optional<Value> decode_value(sqlite3_stmt* row) {
    constexpr int type = 1;
    constexpr int value = 2;
    if (sqlite3_column_type(row, type) != SQLITE_INTEGER) return std::nullopt;
    switch (sqlite3_column_int64(row, type)) {
        case static_cast<int>(ValueType::Int):
            if (!column_in_range(row, value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()))
                return std::nullopt;
            return Value{static_cast<int32_t>(sqlite3_column_int64(row, value))};
        case static_cast<int>(ValueType::Float):
            if (!column_in_range(row, value, 0, std::numeric_limits<uint32_t>::max())) return std::nullopt;
            return Value{std::bit_cast<float>(static_cast<uint32_t>(sqlite3_column_int64(row, value)))};
        case static_cast<int>(ValueType::String):
            if (sqlite3_column_type(row, value) != SQLITE_TEXT) return std::nullopt;
            return Value{column_string(row, value)};
        default:
            return std::nullopt;
    }
}

// A file SQLite did not write is turned away before SQLite opens it: SQLite would otherwise
// clear the -wal and -shm files lying beside it, which we keep with the damaged file.
bool could_be_sqlite(const std::filesystem::path& file) {
    constexpr std::string_view magic{"SQLite format 3\0", 16};
    std::ifstream in(file, std::ios::binary);
    std::array<char, magic.size()> header{};
    in.read(header.data(), header.size());
    // Nothing to read (a new or empty file, or one we may not read): SQLite decides.
    if (in.gcount() == 0) return true;
    return std::string_view(header.data(), static_cast<size_t>(in.gcount())) == magic;
}

// The integrity check reports over several lines; a notice is one.
std::string one_line(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

bool names_damage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool names_system_error(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR || primary == SQLITE_FULL;
}

}  // namespace

SqliteFile::SqliteFile(const std::filesystem::path& file) : path_(file.string()) {
    if (!could_be_sqlite(file)) throw StoreDamaged(describe("is not a SQLite database"), "not a SQLite database");
    sqlite3* db = nullptr;
    const int opened = sqlite3_open_v2(
        path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE,
        nullptr);
    db_.reset(db);
    if (opened != SQLITE_OK) fail(opened, "open it");
    // SQLite quietly falls back to reading when the file may not be written.
    if (sqlite3_db_readonly(db_.get(), "main") == 1)
        throw StoreError(describe("cannot write to it: the file is read-only"));

    // Closing would fold the WAL into a file that may be damaged, then delete it: not until
    // the file has passed its check.
    sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (const std::string verdict = one_line(first_text_result("PRAGMA integrity_check(1)", "check it"));
        verdict != "ok")
        throw StoreDamaged(describe("failed its integrity check: " + verdict), verdict);
    // Before anything is written: another program's database is left exactly as it is.
    refuse_unless_ours();
    sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    // WAL with synchronous=NORMAL: a commit survives a crash of the game and waits for no fsync.
    if (first_text_result("PRAGMA journal_mode = WAL", "switch it to WAL") != "wal")
        throw StoreError(describe("cannot switch it to WAL mode"));
    run_script("PRAGMA synchronous = NORMAL", "set its sync mode");
    // Takes the write lock even when the table exists, so a store we may not write fails here.
    run_script(schema_sql().c_str(), "write to it");

    begin_ = prepare("BEGIN IMMEDIATE", "prepare saving");
    commit_ = prepare("COMMIT", "prepare saving");
    rollback_ = prepare("ROLLBACK", "prepare saving");
    upsert_ = prepare(upsert_sql, "prepare saving");
}

void SqliteFile::refuse_unless_ours() {
    const std::int64_t id = first_integer_result("PRAGMA application_id", "check it");
    const std::int64_t version = first_integer_result("PRAGMA user_version", "check it");
    if (id == application_id) {
        if (version > schema_version)
            throw StoreError(describe("was written by a newer version of the game (store version " +
                                      std::to_string(version) + "); not touching it"));
        return;
    }
    std::vector<std::string> tables;
    const Statement list = prepare("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", "check it");
    while (sqlite3_step(list.get()) == SQLITE_ROW) tables.push_back(column_string(list.get(), 0));
    const bool empty = tables.empty() && id == 0;
    const bool unmarked_store = tables == std::vector<std::string>{"prefs"} && id == 0 && version == 0;
    if (empty || unmarked_store) return;
    std::string names;
    for (const auto& t : tables) names += (names.empty() ? "" : ", ") + t;
    throw StoreError(describe("is a database of another program (" +
                              (tables.empty() ? std::string("no tables") : "tables: " + names) +
                              "), not saved progress; not touching it"));
}

void SqliteFile::copy_to(const std::filesystem::path& copy) {
    std::filesystem::path partial = copy;
    partial += ".partial";
    std::error_code ignored;
    std::filesystem::remove(partial, ignored);
    {
        sqlite3* target = nullptr;
        const int opened =
            sqlite3_open_v2(partial.c_str(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        const std::unique_ptr<sqlite3, CloseDb> owned(target);
        if (opened != SQLITE_OK)
            throw StoreError(describe("cannot keep a copy at '" + partial.string() + "': " + sqlite3_errmsg(target)));
        sqlite3_backup* backup = sqlite3_backup_init(target, "main", db_.get(), "main");
        const bool whole = backup != nullptr && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
        const int finished = sqlite3_backup_finish(backup);
        if (!whole || finished != SQLITE_OK) {
            const std::string reason = sqlite3_errmsg(target);
            std::filesystem::remove(partial, ignored);
            throw StoreError(describe("cannot keep a copy at '" + copy.string() + "': " + reason));
        }
        // A plain rollback-journal file: the copy is read alone, without -wal or -shm files.
        sqlite3_exec(target, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
    }
    std::error_code error;
    std::filesystem::rename(partial, copy, error);
    if (error) {
        std::filesystem::remove(partial, ignored);
        throw StoreError(describe("cannot keep a copy at '" + copy.string() + "': " + error.message()));
    }
}

void SqliteFile::set_lock_wait(std::chrono::milliseconds wait) {
    sqlite3_busy_timeout(db_.get(), static_cast<int>(wait.count()));
}

std::vector<std::pair<std::string, Value>> SqliteFile::read_all() {
    const Statement select = prepare("SELECT key, type, value FROM prefs", "read it");
    std::vector<std::pair<std::string, Value>> rows;
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(select.get())) == SQLITE_ROW) {
        if (auto value = decode_value(select.get()))
            rows.emplace_back(column_string(select.get(), 0), std::move(*value));
    }
    if (code != SQLITE_DONE) fail(code, "read it");
    return rows;
}

SqliteFile::Transaction::Transaction(SqliteFile& file) : file_(file) { file_.run(file_.begin_.get(), "save to it"); }

SqliteFile::Transaction::~Transaction() {
    // A failed statement may already have rolled the transaction back.
    if (!done_ && sqlite3_get_autocommit(file_.db_.get()) == 0) {
        sqlite3_step(file_.rollback_.get());
        sqlite3_reset(file_.rollback_.get());
    }
}

void SqliteFile::Transaction::put(const std::string& key, const Value& value) {
    sqlite3_stmt* upsert = file_.upsert_.get();
    auto bound = [&](int code) {
        if (code != SQLITE_OK) file_.fail(code, "save to it");
    };
    // SQLITE_STATIC: both strings outlive the step below.
    bound(sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC));
    bound(sqlite3_bind_int(upsert, 2, type_code(value)));
    if (const auto* number = std::get_if<int32_t>(&value)) {
        bound(sqlite3_bind_int(upsert, 3, *number));
    } else if (const auto* real = std::get_if<float>(&value)) {
        bound(sqlite3_bind_int64(upsert, 3, std::bit_cast<uint32_t>(*real)));
    } else {
        const auto& text = std::get<std::string>(value);
        bound(sqlite3_bind_text(upsert, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC));
    }
    file_.run(upsert, "save to it");
}

void SqliteFile::Transaction::commit() {
    file_.run(file_.commit_.get(), "save to it");
    done_ = true;
}

SqliteFile::Statement SqliteFile::prepare(std::string_view sql, std::string_view doing) {
    sqlite3_stmt* statement = nullptr;
    const int code = sqlite3_prepare_v3(db_.get(), sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                        &statement, nullptr);
    Statement owned(statement);
    if (code != SQLITE_OK) fail(code, doing);
    return owned;
}

void SqliteFile::run(sqlite3_stmt* statement, std::string_view doing) {
    const int code = sqlite3_step(statement);
    // The error message survives the reset.
    sqlite3_reset(statement);
    if (code != SQLITE_DONE) fail(code, doing);
}

void SqliteFile::run_script(const char* sql, std::string_view doing) {
    const int code = sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) fail(code, doing);
}

std::string SqliteFile::first_text_result(std::string_view sql, std::string_view doing) {
    const Statement statement = prepare(sql, doing);
    const int code = sqlite3_step(statement.get());
    if (code != SQLITE_ROW) fail(code, doing);
    return column_string(statement.get(), 0);
}

std::int64_t SqliteFile::first_integer_result(std::string_view sql, std::string_view doing) {
    const Statement statement = prepare(sql, doing);
    const int code = sqlite3_step(statement.get());
    if (code != SQLITE_ROW) fail(code, doing);
    return sqlite3_column_int64(statement.get(), 0);
}

std::string SqliteFile::describe(std::string_view what) const {
    return "saved progress '" + path_ + "': " + std::string(what);
}

void SqliteFile::fail(int code, std::string_view doing) const {
    std::string reason = sqlite3_errmsg(db_.get());
    // The system's own words say why a file could not be opened or written.
    if (const int system = sqlite3_system_errno(db_.get()); system != 0 && names_system_error(code))
        reason += " (" + std::generic_category().message(system) + ")";
    const std::string message = describe("cannot " + std::string(doing) + ": " + reason);
    if (names_damage(code)) throw StoreDamaged(message, reason);
    throw StoreError(message);
}

}  // namespace prefs::detail
