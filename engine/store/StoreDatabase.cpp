#include "engine/store/StoreDatabase.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

// The game is the file's only user; a lock held longer than this is another program's, and
// waiting on it would stall the main loop.
constexpr int kBusyTimeoutMs = 200;

constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE IF NOT EXISTS settings("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  value TEXT NOT NULL,"
    "  type TEXT NOT NULL DEFAULT 'string');"
    "PRAGMA user_version = 1;"
    "COMMIT;";

constexpr const char* kUpsert =
    "INSERT INTO settings(key, value, type) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value, type = excluded.type";

bool isBusy(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

std::string columnText(sqlite3_stmt* stmt, int column) {
    const unsigned char* text = sqlite3_column_text(stmt, column);
    int bytes = sqlite3_column_bytes(stmt, column);
    if (!text || bytes <= 0) return {};
    return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(bytes));
}

/// Runs a statement that yields at most one text (a pragma); returns SQLite's result code.
int queryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        out = columnText(stmt, 0);
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        out.clear();
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return rc;
}

}  // namespace

StoreDatabase::~StoreDatabase() {
    sqlite3_finalize(_upsert);
    sqlite3_finalize(_begin);
    sqlite3_finalize(_commit);
    sqlite3_close_v2(_db);
}

std::string StoreDatabase::lastMessage() const {
    std::string message = sqlite3_errmsg(_db);
    // The system's reason only means something after a failure of the file itself.
    int primary = sqlite3_errcode(_db) & 0xff;
    bool fileError = primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN || primary == SQLITE_FULL;
    int sysErr = sqlite3_system_errno(_db);
    if (fileError && sysErr != 0) message += std::string(" (") + std::strerror(sysErr) + ")";
    return message;
}

namespace {
// A full disk or a file system mounted read-only: the file may be perfectly sound.
bool isNoRoom(int code, int sysErr) {
    int primary = code & 0xff;
    if (primary == SQLITE_FULL) return true;
    bool fileError = primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN || primary == SQLITE_READONLY;
    return fileError && (sysErr == ENOSPC || sysErr == EDQUOT || sysErr == EFBIG || sysErr == EROFS);
}
}  // namespace

StoreDatabase::OpenResult StoreDatabase::open(const std::string& path) { return openAt(path, false); }

StoreDatabase::OpenResult StoreDatabase::openInMemory() { return openAt(":memory:", true); }

StoreDatabase::OpenResult StoreDatabase::openAt(const std::string& path, bool inMemory) {
    OpenResult result;
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (!raw) {
        result.error = sqlite3_errstr(rc);
        return result;
    }
    // From here the connection is closed by the object whatever happens.
    std::unique_ptr<StoreDatabase> db(new StoreDatabase(raw));
    auto fail = [&](int code, std::string message) {
        result.error = std::move(message);
        result.busy = isBusy(code);
        result.noRoom = isNoRoom(code, sqlite3_system_errno(raw));
        return std::move(result);
    };
    if (rc != SQLITE_OK) return fail(rc, db->lastMessage());
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    // Until the file has proved sound, closing must not checkpoint: that would write into a
    // file that is about to be kept as it was, and delete its write-ahead log.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (!inMemory && sqlite3_db_readonly(raw, "main") == 1)
        return fail(SQLITE_READONLY, "the file cannot be written");

    // A store that is not sound is not used at all: quick_check reads every page, which for a
    // few hundred keys is a moment's work, and catches garbage and truncated files up front.
    std::string text;
    rc = queryText(raw, "PRAGMA quick_check(1)", text);
    if (rc != SQLITE_OK) return fail(rc, db->lastMessage());
    if (text != "ok") return fail(SQLITE_CORRUPT, "the file is damaged: " + text);

    if (!inMemory) {
        rc = queryText(raw, "PRAGMA journal_mode = WAL", text);
        if (rc != SQLITE_OK) return fail(rc, db->lastMessage());
        if (text != "wal") return fail(SQLITE_ERROR, "the file cannot use a write-ahead log");
    }
    rc = sqlite3_exec(raw, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, db->lastMessage());

    rc = queryText(raw, "PRAGMA user_version", text);
    if (rc != SQLITE_OK) return fail(rc, db->lastMessage());
    long version = std::strtol(text.c_str(), nullptr, 10);
    if (version > kFormatVersion)
        return fail(SQLITE_ERROR, "the file has format " + text + ", newer than this game's " +
                                      std::to_string(kFormatVersion));
    if (version < 1) {
        rc = sqlite3_exec(raw, kCreateSchema, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc, db->lastMessage());
    }

    std::string error;
    if (!db->prepare(error) || !db->loadRows(result.rows, error)) return fail(sqlite3_errcode(raw), error);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    result.db = std::move(db);
    return result;
}

bool StoreDatabase::prepare(std::string& error) {
    // Every flush is one transaction: its three statements are parsed once, not per flush.
    auto persistent = [&](const char* sql, sqlite3_stmt** stmt) {
        return sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr) == SQLITE_OK;
    };
    if (persistent(kUpsert, &_upsert) && persistent("BEGIN IMMEDIATE", &_begin) &&
        persistent("COMMIT", &_commit))
        return true;
    error = "the file is not a settings store: " + lastMessage();
    return false;
}

bool StoreDatabase::loadRows(std::unordered_map<std::string, StoredValue>& rows, std::string& error) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(_db, "SELECT key, value, type FROM settings", -1, &stmt, nullptr) != SQLITE_OK) {
        error = "the file is not a settings store: " + lastMessage();
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        StoredValue v{storedKindFromName(columnText(stmt, 2)), columnText(stmt, 1)};
        rows.insert_or_assign(columnText(stmt, 0), std::move(v));
    }
    if (rc != SQLITE_DONE) error = lastMessage();
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

int StoreDatabase::stepOnce(sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool StoreDatabase::write(const std::vector<const Row*>& rows, std::string& error) {
    int rc = stepOnce(_begin);
    for (size_t i = 0; rc == SQLITE_OK && i < rows.size(); ++i) {
        const std::string& key = rows[i]->first;
        const StoredValue& value = rows[i]->second;
        sqlite3_reset(_upsert);
        rc = sqlite3_bind_text64(_upsert, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (rc == SQLITE_OK)
            rc = sqlite3_bind_text64(_upsert, 2, value.text.data(), value.text.size(), SQLITE_STATIC,
                                     SQLITE_UTF8);
        if (rc == SQLITE_OK)
            rc = sqlite3_bind_text(_upsert, 3, storedKindName(value.kind), -1, SQLITE_STATIC);
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(_upsert);
            if (rc == SQLITE_DONE) rc = SQLITE_OK;
        }
    }
    if (rc == SQLITE_OK) rc = stepOnce(_commit);
    if (rc != SQLITE_OK) error = lastMessage();
    sqlite3_reset(_upsert);
    sqlite3_clear_bindings(_upsert);
    if (rc != SQLITE_OK && !sqlite3_get_autocommit(_db))
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    return rc == SQLITE_OK;
}

int64_t StoreDatabase::totalChanges() const { return sqlite3_total_changes64(_db); }

}  // namespace engine
