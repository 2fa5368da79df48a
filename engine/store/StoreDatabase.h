#pragma once
/// The SQLite file behind the settings store: opening and checking it, reading every row, and
/// writing a batch of rows in one transaction. Only this file's implementation talks to SQLite.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/store/StoredValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class StoreDatabase {
public:
    /// The store's file format, kept in the file's `user_version`. Version 1: one table
    /// `settings(key TEXT PRIMARY KEY, value TEXT, type TEXT)`.
    static constexpr int kFormatVersion = 1;

    struct OpenResult {
        std::unique_ptr<StoreDatabase> db;                  ///< null when the file could not be used
        std::unordered_map<std::string, StoredValue> rows;  ///< every stored key
        std::string error;                                  ///< why the file could not be used
        bool busy = false;    ///< another program holds the file locked; the file itself may be fine
        bool noRoom = false;  ///< the disk is full or mounted read-only; the file itself may be fine
    };

    /// Opens (creating) the file, checks it is a sound store of a known format, switches it to
    /// WAL with synchronous NORMAL and reads every row.
    static OpenResult open(const std::string& path);
    /// The same for a database that lives in memory only.
    static OpenResult openInMemory();

    ~StoreDatabase();
    StoreDatabase(const StoreDatabase&) = delete;
    StoreDatabase& operator=(const StoreDatabase&) = delete;

    using Row = std::pair<const std::string, StoredValue>;
    /// Inserts or replaces the rows in one transaction; on failure nothing is written and
    /// `error` says why.
    bool write(const std::vector<const Row*>& rows, std::string& error);

    /// Rows inserted or changed through this connection since it was opened.
    int64_t totalChanges() const;

private:
    explicit StoreDatabase(sqlite3* db) : _db(db) {}
    static OpenResult openAt(const std::string& path, bool inMemory);
    bool prepare(std::string& error);
    bool loadRows(std::unordered_map<std::string, StoredValue>& rows, std::string& error);
    std::string lastMessage() const;

    sqlite3* _db;
    /// Runs a statement without results and resets it; SQLITE_OK when it completed.
    int stepOnce(sqlite3_stmt* stmt);

    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _begin = nullptr;
    sqlite3_stmt* _commit = nullptr;
};

}  // namespace engine
