// The preference store's write against a bare SQLite insert of one row with the same file
// settings (WAL, same synchronous mode, prepared statement, autocommit). The store should cost
// little more than SQLite itself: the target is within 1.2x. Synced writes are dominated by
// fsync and drift with the disk's load; compare with --benchmark_enable_random_interleaving=true
// --benchmark_repetitions=8.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/store/SqlitePreferenceStore.h"

namespace {

using Tovaro::Framework::SqlitePreferenceStore;
using Tovaro::Framework::StoreSync;
namespace fs = std::filesystem;

class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = (fs::temp_directory_path() / "tovaro-storebench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        path = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

StoreSync SyncOf(const benchmark::State& state) { return state.range(0) ? StoreSync::Full : StoreSync::Normal; }

const std::string kCoinText = "123456789012345678901234567890";

void BM_StoreSetString(benchmark::State& state) {
    ScratchDir dir;
    SqlitePreferenceStore store(dir.path / "prefs.sqlite3", SyncOf(state));
    std::int64_t i = 0;
    for (auto _ : state) {
        std::string value = kCoinText + std::to_string(i++);
        if (!store.SetString("CoinCount", value)) state.SkipWithError("write failed");
    }
}

void BM_StoreSetInt(benchmark::State& state) {
    ScratchDir dir;
    SqlitePreferenceStore store(dir.path / "prefs.sqlite3", SyncOf(state));
    std::int32_t i = 0;
    for (auto _ : state)
        if (!store.SetInt("DiamondCount", i++)) state.SkipWithError("write failed");
}

// What SQLite alone costs for the same work: one prepared upsert of one row per commit.
void BareInsert(benchmark::State& state, bool text) {
    ScratchDir dir;
    sqlite3* db = nullptr;
    sqlite3_open((dir.path / "bare.sqlite3").c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, state.range(0) ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL", nullptr, nullptr,
                 nullptr);
    sqlite3_exec(db,
                 "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v3(db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", -1,
                       SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    std::int64_t i = 0;
    for (auto _ : state) {
        std::string value = kCoinText + std::to_string(i);
        sqlite3_bind_text(stmt, 1, "CoinCount", -1, SQLITE_STATIC);
        sqlite3_bind_int(stmt, 2, text ? 3 : 1);
        if (text)
            sqlite3_bind_text(stmt, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        else
            sqlite3_bind_int64(stmt, 3, i);
        ++i;
        if (sqlite3_step(stmt) != SQLITE_DONE) state.SkipWithError("insert failed");
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

void BM_BareSqliteInsertString(benchmark::State& state) { BareInsert(state, true); }
void BM_BareSqliteInsertInt(benchmark::State& state) { BareInsert(state, false); }

void BM_StoreGetString(benchmark::State& state) {
    ScratchDir dir;
    SqlitePreferenceStore store(dir.path / "prefs.sqlite3");
    store.SetString("CoinCount", kCoinText);
    for (auto _ : state) benchmark::DoNotOptimize(store.FindString("CoinCount"));
}

// Argument: 1 = synchronous FULL (what the game uses), 0 = NORMAL.
BENCHMARK(BM_StoreSetString)->Arg(1)->Arg(0)->UseRealTime();
BENCHMARK(BM_BareSqliteInsertString)->Arg(1)->Arg(0)->UseRealTime();
BENCHMARK(BM_StoreSetInt)->Arg(1)->Arg(0)->UseRealTime();
BENCHMARK(BM_BareSqliteInsertInt)->Arg(1)->Arg(0)->UseRealTime();
BENCHMARK(BM_StoreGetString);

} // namespace
