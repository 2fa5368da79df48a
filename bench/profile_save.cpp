// The save after a turn against the least any save could cost: a plain SQLite transaction
// writing only the keys that turn changed, in a database of its own with the same settings
// (WAL, synchronous NORMAL, the same table). Both run in one process on the same disk.
//
// Each iteration is one turn's worth of change: the score, the moves counters, two board
// cells, the head of the queue and two usage counters. The profile save formats and compares
// every one of its ~560 keys and lets the store write the changed ones; the baseline only
// binds and writes those changed keys.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Classes/player/PlayerClass.h"
#include "bench/RatioReporter.h"
#include "engine/store/SettingsStore.h"

namespace {

class TempDir {
public:
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "profile-bench-XXXXXX").string();
        if (mkdtemp(tmpl.data())) _path = tmpl;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    std::string file(const char* name) const { return _path + "/" + name; }

private:
    std::string _path;
};

/// One turn's changes on map 1, alternating so that every iteration really changes them.
void playTurn(PlayerClass& p, int64_t turn) {
    engine::Dict* m = p.mapState(1);
    const bool odd = turn % 2;
    p.moveTotal += 1;
    p.godnessPoint += 1;
    p.addUsage("umove", 1);
    p.addUsage("u1001", 1);
    auto board = m->dictFor("chessboardDict")->deepCopy();
    board->set("{2,3}", odd ? "1001" : "1002");
    board->set("{4,1}", odd ? "0" : "4001");
    m->set("chessboardDict", board);
    auto cache = engine::Array::create();
    cache->push(odd ? "1003" : "5001");
    m->set("storeCacheArray", cache);
    m->set("score", std::to_string(1000 + turn));
    m->set("passedMoves", std::to_string(turn));
}

void mapSave(benchmark::State& state, std::unique_ptr<engine::SettingsStore> store) {
    engine::SettingsStore::setShared(std::move(store));
    PlayerClass player;
    player.mapState(1)->set("isNew", "0");
    player.saveProfile();
    int64_t turn = 0;
    int64_t rowsBefore = engine::SettingsStore::shared().rowsWritten();
    for (auto _ : state) {
        playTurn(player, ++turn);
        player.saveProfile();
    }
    state.counters["rows/turn"] =
        static_cast<double>(engine::SettingsStore::shared().rowsWritten() - rowsBefore) /
        static_cast<double>(turn);
    engine::SettingsStore::setShared(nullptr);
}

void BM_MapSaveWithFlush(benchmark::State& state) {
    TempDir dir;
    mapSave(state, engine::SettingsStore::open(dir.file("save.db")));
}
BENCHMARK(BM_MapSaveWithFlush)->Unit(benchmark::kMicrosecond);

/// The same save into a store without a file: the profile's and the store's own work alone.
void BM_MapSaveInMemory(benchmark::State& state) { mapSave(state, engine::SettingsStore::openInMemory()); }
BENCHMARK(BM_MapSaveInMemory)->Unit(benchmark::kMicrosecond);

/// The plain transaction's database: empty (`full` false), or holding every key a saved
/// profile holds, as the game's own store file does.
void plainTransaction(benchmark::State& state, bool full) {
    TempDir dir;
    if (full) {
        engine::SettingsStore::setShared(engine::SettingsStore::open(dir.file("plain.db")));
        PlayerClass player;
        player.mapState(1)->set("isNew", "0");
        player.saveProfile();
        engine::SettingsStore::setShared(nullptr);
    }
    sqlite3* db = nullptr;
    if (sqlite3_open(dir.file("plain.db").c_str(), &db) != SQLITE_OK) {
        state.SkipWithError("sqlite3_open failed");
        return;
    }
    sqlite3_exec(db,
                 "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
                 "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL,"
                 " type TEXT NOT NULL DEFAULT 'string');",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO settings(key, value, type) VALUES(?1, ?2, ?3) "
                       "ON CONFLICT(key) DO UPDATE SET value = excluded.value, type = excluded.type",
                       -1, &upsert, nullptr);
    // The same changed keys as one turn of the profile save writes.
    auto write = [&](const std::string& key, const std::string& value, const char* type) {
        sqlite3_bind_text(upsert, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(upsert, 2, value.c_str(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(upsert, 3, type, -1, SQLITE_STATIC);
        sqlite3_step(upsert);
        sqlite3_reset(upsert);
    };
    int64_t turn = 0;
    for (auto _ : state) {
        ++turn;
        const bool odd = turn % 2;
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        write("moveTotal", std::to_string(turn), "integer");
        write("godnessPoint", std::to_string(100 + turn), "integer");
        write("map_1_passedMoves", std::to_string(turn), "string");
        write("map_1_score", std::to_string(1000 + turn), "string");
        write("map_1_storeCache_0", odd ? "1003" : "5001", "string");
        write("map_1_chessboard_2_3", odd ? "1001" : "1002", "string");
        write("map_1_chessboard_4_1", odd ? "0" : "4001", "string");
        write("usageDict_umove", std::to_string(turn), "string");
        write("usageDict_u1001", std::to_string(turn), "string");
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    state.counters["rows/turn"] = 9;
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}
void BM_PlainSqliteTransaction(benchmark::State& state) { plainTransaction(state, false); }
BENCHMARK(BM_PlainSqliteTransaction)->Unit(benchmark::kMicrosecond);

/// The same transaction into a table of a whole profile's keys: the changed rows then sit on
/// as many pages as they do in the game's file.
void BM_PlainSqliteTransactionFullTable(benchmark::State& state) { plainTransaction(state, true); }
BENCHMARK(BM_PlainSqliteTransactionFullTable)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.ratio("BM_MapSaveWithFlush", "BM_PlainSqliteTransactionFullTable",
                   "map save with flush / plain transaction, same rows in a full table", 1.5);
    reporter.ratio("BM_MapSaveWithFlush", "BM_PlainSqliteTransaction",
                   "map save with flush / plain transaction, same rows in an empty table", 0);
    benchmark::Shutdown();
    return 0;
}
