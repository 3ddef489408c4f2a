#pragma once

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/prefs/pref_store.h"

namespace prefs::detail {

// The file is not a healthy store (not SQLite, or corrupt): open() moves it aside.
class StoreDamaged : public StoreError {
public:
    StoreDamaged(const std::string& message, std::string reason) : StoreError(message), reason_(std::move(reason)) {}
    // What is wrong with the file, without its path.
    const std::string& reason() const { return reason_; }

private:
    std::string reason_;
};

// One SQLite store file in WAL mode: the table of values, and upserts in transactions.
class SqliteFile {
public:
    // Opens or creates the file, checks its integrity and that it can be written.
    explicit SqliteFile(const std::filesystem::path& file);

    std::vector<std::pair<std::string, Value>> read_all();
    // Copies the store to COPY with SQLite's online backup, replacing COPY only once the copy is
    // whole. Throws StoreError.
    void copy_to(const std::filesystem::path& copy);
    // How long a write waits for another connection's lock before it fails.
    void set_lock_wait(std::chrono::milliseconds wait);

    // Rolls back on destruction unless commit() succeeded.
    class Transaction {
    public:
        explicit Transaction(SqliteFile& file);
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        ~Transaction();

        void put(const std::string& key, const Value& value);
        void commit();

    private:
        SqliteFile& file_;
        bool done_ = false;
    };

private:
    struct CloseDb {
        void operator()(sqlite3* db) const { sqlite3_close(db); }
    };
    struct FinalizeStatement {
        void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
    };
    using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

    Statement prepare(std::string_view sql, std::string_view doing);
    void run(sqlite3_stmt* statement, std::string_view doing);
    void run_script(const char* sql, std::string_view doing);
    std::string first_text_result(std::string_view sql, std::string_view doing);
    std::int64_t first_integer_result(std::string_view sql, std::string_view doing);
    // Throws StoreError for a database that is neither empty nor one of our stores.
    void refuse_unless_ours();
    std::string describe(std::string_view what) const;
    [[noreturn]] void fail(int code, std::string_view doing) const;

    std::string path_;
    std::unique_ptr<sqlite3, CloseDb> db_;
    Statement begin_;
    Statement commit_;
    Statement rollback_;
    Statement upsert_;
};

}  // namespace prefs::detail
