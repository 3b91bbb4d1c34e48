// The file-backed store: values survive reopening and a killed process, and files it can
// not use are moved aside instead of taking the game down.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <thread>

#include "platform/store/SqlitePreferenceStore.h"
#include "StoreTestSupport.h"

namespace Tovaro::Framework {
namespace {

using Testing::LogRecorder;
using Testing::ScratchDirectory;
namespace fs = std::filesystem;

// Binary mode keeps the bytes unchanged, which the comparisons of moved files rely on. A file that
// can't be opened reads as an empty string.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Goes to SQLite directly, past the store, to build files the store itself would not write. It
// returns void because the ASSERT macros need that; a failed ASSERT leaves only this function, not
// the calling test.
void RawSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

TEST(SqlitePreferenceStoreTest, ValuesSurviveReopening) {
    ScratchDirectory dir;
    // Neither "nested" nor "data" exists yet, so the store has to create the directories too.
    const fs::path file = dir.Path() / "nested" / "data" / "prefs.sqlite3";
    {
        // The inner scope closes this store before the second one opens the file, so the values
        // read later come from disk.
        SqlitePreferenceStore store(file);
        ASSERT_TRUE(store.IsPersistent());
        ASSERT_TRUE(store.SetInt("DiamondCount", 42));
        ASSERT_TRUE(store.SetFloat("Volume", 0.75f));
        ASSERT_TRUE(store.SetString("CoinCount", "123456789012345678901234567890"));
        ASSERT_TRUE(store.SetString("gone", "x"));
        ASSERT_TRUE(store.DeleteKey("gone"));
    }
    // Starts after the first store is closed, so just the reopening is judged: it must cause no
    // line of level Warning or above.
    LogRecorder log;
    SqlitePreferenceStore store(file);
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_FALSE(store.MovedAsideTo());
    EXPECT_EQ(store.FindInt("DiamondCount"), 42);
    EXPECT_EQ(store.FindFloat("Volume"), 0.75f);
    EXPECT_EQ(store.FindString("CoinCount"), "123456789012345678901234567890");
    EXPECT_FALSE(store.HasKey("gone"));
    EXPECT_TRUE(log.AtLeast(LogLevel::Warning).empty());
}

TEST(SqlitePreferenceStoreTest, TheFileIsInWalMode) {
    ScratchDirectory dir;
    auto store = SqlitePreferenceStore::OpenInDirectory(dir.Path());
    ASSERT_TRUE(store->SetInt("k", 1));
    EXPECT_EQ(store->File(), dir.Path() / "prefs.sqlite3");
    // Checked while the store is still open, because SQLite normally removes the log when the last
    // connection closes.
    EXPECT_TRUE(fs::exists(dir.Path() / "prefs.sqlite3-wal"));
}

// A child process writes values one by one and reports each completed write through a pipe;
// it is killed at an arbitrary moment. Every reported write must be there after reopening,
// and the store must open cleanly.
void KillDuringWrites(const fs::path& file, StoreSync sync, int reportsBeforeKill, int extraMicros) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // No store is open in the parent at this point. An SQLite connection must not be carried
    // across a fork, so the child opens its own and the parent opens one after the child is dead.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        // The child shares the parent's output, so its log lines are dropped.
        Log::SetSink([](LogLevel, std::string_view) {});
        SqlitePreferenceStore store(file, sync);
        for (std::int32_t i = 0;; ++i) {
            const std::string n = std::to_string(i);
            // Both values must be accepted before i is reported, so a report of i stands for two
            // completed writes. _exit ends the child without running the test program's own exit
            // handlers, and its code shows up in the parent's status message.
            if (!store.SetInt("int_" + n, i) || !store.SetString("text_'" + n, "v" + n)) _exit(2);
            if (write(fds[1], &i, sizeof i) != sizeof i) _exit(3);
        }
    }
    // The parent has to give up its write end. While any write end is open, the draining loop
    // after the kill would wait for more data instead of seeing the end of the pipe.
    close(fds[1]);
    std::int32_t last = -1;
    // Each read blocks until the child reports, so the kill can't come before that many writes are
    // done. Reports count from 0: after 3 reads last is 2. If the child dies early, read returns 0
    // and the assertion fails.
    for (int r = 0; r < reportsBeforeKill; ++r) ASSERT_EQ(read(fds[0], &last, sizeof last), sizeof last);
    // The extra delay lets the kill fall anywhere in a later write, not just after a report.
    std::this_thread::sleep_for(std::chrono::microseconds(extraMicros));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // False if the child left through _exit, that is, if a write to the store or to the pipe
    // failed before the kill.
    ASSERT_TRUE(WIFSIGNALED(status)) << "child ended by itself, status " << status;
    // Reports still waiting in the pipe also stand for completed writes. Reading them raises last,
    // for example from 2 to 5, and the check below then covers writes 0 to 5.
    std::int32_t reported;
    while (read(fds[0], &reported, sizeof reported) == sizeof reported) last = reported;
    close(fds[0]);

    LogRecorder log;
    SqlitePreferenceStore store(file);
    ASSERT_TRUE(store.IsPersistent());
    EXPECT_FALSE(store.MovedAsideTo());
    EXPECT_TRUE(log.AtLeast(LogLevel::Warning).empty());
    // Stops at the last reported number. The write under way at the kill was never confirmed, so
    // it may be present or not.
    for (std::int32_t i = 0; i <= last; ++i) {
        const std::string n = std::to_string(i);
        ASSERT_EQ(store.FindInt("int_" + n), i) << "lost completed write " << i << " of " << last;
        ASSERT_EQ(store.FindString("text_'" + n), "v" + n) << "lost completed write " << i << " of " << last;
    }
}

TEST(SqlitePreferenceStoreTest, KilledProcessLosesNoCompletedWrite) {
    std::random_device device;
    // The seed differs on each run and is put into the trace, so a failing sequence of kill points
    // can be repeated.
    const unsigned seed = device();
    std::mt19937 random(seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    ScratchDirectory dir;
    const fs::path file = dir.Path() / "prefs.sqlite3";
    // Rounds 2, 5, 8 and 11 use Normal and the other eight Full.
    for (int round = 0; round < 12; ++round) {
        const int reports = std::uniform_int_distribution<int>(1, 40)(random);
        const int micros = std::uniform_int_distribution<int>(0, 3000)(random);
        // The game syncs fully; NORMAL must survive a kill as well (only power loss differs).
        const StoreSync sync = round % 3 == 2 ? StoreSync::Normal : StoreSync::Full;
        SCOPED_TRACE("round " + std::to_string(round) + (sync == StoreSync::Full ? " (full)" : " (normal)") +
                     ": kill after " + std::to_string(reports) + " writes + " + std::to_string(micros) + " us");
        // Each round starts over in the same file, which also proves it reopens after a kill.
        KillDuringWrites(file, sync, reports, micros);
        // A failed ASSERT inside KillDuringWrites returns only from that function. Without this
        // check the remaining rounds would go on with a file already known to be bad.
        if (HasFatalFailure()) return;
    }
}

// One way to arrive at an unusable file. The function is given a path where nothing exists yet and
// must create the file itself; the name labels failures.
struct DamagedFile {
    const char* name;
    std::function<void(const fs::path&)> damage;
};

// The store is closed on return, which lets SQLite fold the log into the main file, so the damage
// done afterwards meets the complete data. The values alone take 300 x 100 = 30000 bytes, enough
// to spread over several pages.
void FillStore(const fs::path& file) {
    SqlitePreferenceStore store(file);
    for (int i = 0; i < 300; ++i) store.SetString("key" + std::to_string(i), std::string(100, 'a' + i % 26));
}

const DamagedFile kDamagedFiles[] = {
    {"truncated to half",
     [](const fs::path& f) {
         FillStore(f);
         fs::resize_file(f, fs::file_size(f) / 2);
     }},
    {"truncated inside the header",
     [](const fs::path& f) {
         FillStore(f);
         // SQLite's file header is 100 bytes long, so 60 bytes cut it short.
         fs::resize_file(f, 60);
     }},
    {"random bytes",
     [](const fs::path& f) {
         // The fixed seed gives the same bytes on every run.
         std::mt19937 random(7);
         std::string bytes(16384, '\0');
         for (char& c : bytes) c = static_cast<char>(random());
         WriteAll(f, bytes);
     }},
    {"overwritten page",
     [](const fs::path& f) {
         FillStore(f);
         std::string bytes = ReadAll(f);
         // The first 4096 bytes, with the header, stay intact, so the file still begins like a
         // proper database and the damage lies deeper in. The size check keeps a shorter file from
         // being overrun.
         for (std::size_t i = 4096; i < 8192 && i < bytes.size(); ++i) bytes[i] = '\x5a';
         WriteAll(f, bytes);
     }},
    {"another application's database",
     [](const fs::path& f) { RawSql(f, "CREATE TABLE scores (name TEXT, points INTEGER)"); }},
    {"a store of another schema version",
     [](const fs::path& f) {
         FillStore(f);
         // Nothing but the version number changes; the file remains a sound database with readable
         // rows.
         RawSql(f, "PRAGMA user_version = 9");
     }},
    {"a prefs table of another shape",
     [](const fs::path& f) {
         // The file also sets application_id and user_version, so it is the table's columns that
         // set it apart, not absent markers.
         RawSql(f, "CREATE TABLE prefs (key TEXT PRIMARY KEY, value); PRAGMA application_id = 1414943312; "
                   "PRAGMA user_version = 1");
     }},
};

TEST(SqlitePreferenceStoreTest, UnusableFileIsMovedAsideAndReplaced) {
    for (const DamagedFile& c : kDamagedFiles) {
        SCOPED_TRACE(c.name);
        ScratchDirectory dir;
        const fs::path file = dir.Path() / "prefs.sqlite3";
        c.damage(file);
        // With a log left over, the main file would not be the whole database, and the byte
        // comparison below would prove less.
        ASSERT_FALSE(fs::exists(file.string() + "-wal"));
        // Taken before the store touches the file, as the reference for the copy that is moved
        // aside.
        const std::string original = ReadAll(file);

        LogRecorder log;
        {
            SqlitePreferenceStore store(file);
            ASSERT_TRUE(store.IsPersistent());
            ASSERT_TRUE(store.MovedAsideTo());
            const fs::path aside = *store.MovedAsideTo();
            EXPECT_EQ(aside.parent_path(), dir.Path());
            // rfind with start position 0 can match only at the beginning, so this tests for the
            // prefix and leaves the suffix open.
            EXPECT_EQ(aside.filename().string().rfind("prefs.sqlite3.corrupt-", 0), 0u) << aside;
            EXPECT_TRUE(ReadAll(aside) == original) << "the old file must be kept as it was";

            const auto lines = log.AtLeast(LogLevel::Warning);
            ASSERT_EQ(lines.size(), 1u);
            // Together with the line above, this means one warning and nothing else at any level.
            // The message must name both the old and the new path, so that a player's data can be
            // found again.
            EXPECT_EQ(log.Lines().size(), 1u);
            EXPECT_NE(lines[0].text.find(file.string()), std::string::npos) << lines[0].text;
            EXPECT_NE(lines[0].text.find(aside.string()), std::string::npos) << lines[0].text;

            // The replacement starts empty; rows from the damaged file are not carried over.
            EXPECT_FALSE(store.HasKey("key1"));
            ASSERT_TRUE(store.SetInt("fresh", 1));
        }
        // The replacement is a proper store: it reopens without complaint and kept the write.
        SqlitePreferenceStore again(file);
        EXPECT_FALSE(again.MovedAsideTo());
        EXPECT_EQ(again.FindInt("fresh"), 1);
        // The recorder has watched both stores, so a count still at 1 shows that the second
        // opening logged nothing.
        EXPECT_EQ(log.Lines().size(), 1u);
    }
}

// SQLite finds a log by the database's name. Stale side files left under the old name would lie
// beside the new database, so they have to move along with the file they belong to.
TEST(SqlitePreferenceStoreTest, SideFilesMoveWithTheUnusableFile) {
    ScratchDirectory dir;
    const fs::path file = dir.Path() / "prefs.sqlite3";
    WriteAll(file, std::string(4096, 'x'));
    WriteAll(file.string() + "-wal", "stale log");
    WriteAll(file.string() + "-shm", "stale index");
    LogRecorder log;
    SqlitePreferenceStore store(file);
    ASSERT_TRUE(store.MovedAsideTo());
    EXPECT_TRUE(ReadAll(store.MovedAsideTo()->string() + "-wal") == "stale log") << "the log is kept as it was";
    // The -shm index is derived from the log and rebuilt by SQLite; only its place matters.
    EXPECT_TRUE(fs::exists(store.MovedAsideTo()->string() + "-shm"));
    ASSERT_TRUE(store.SetInt("k", 1));
    EXPECT_EQ(store.FindInt("k"), 1);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(SqlitePreferenceStoreTest, SecondDamagedFileGetsItsOwnName) {
    ScratchDirectory dir;
    const fs::path file = dir.Path() / "prefs.sqlite3";
    LogRecorder log;
    WriteAll(file, std::string(5000, 'x'));
    // The temporary store is closed at the end of this statement, while the path is kept in a
    // variable. The replacement it created can then be overwritten with the second damaged
    // content.
    auto firstAside = SqlitePreferenceStore(file).MovedAsideTo();
    WriteAll(file, std::string(5000, 'y'));
    auto secondAside = SqlitePreferenceStore(file).MovedAsideTo();
    ASSERT_TRUE(firstAside && secondAside);
    // The two moves follow each other almost at once, so the name must be unique even then;
    // otherwise the second file would replace the first.
    EXPECT_NE(*firstAside, *secondAside);
    EXPECT_EQ(ReadAll(*firstAside), std::string(5000, 'x'));
    EXPECT_EQ(ReadAll(*secondAside), std::string(5000, 'y'));
}

TEST(SqlitePreferenceStoreTest, UncreatableFileFallsBackToMemory) {
    ScratchDirectory dir;
    // A regular file stands where a directory is needed, so neither the directory nor the database
    // can be created.
    WriteAll(dir.Path() / "plainfile", "not a directory");
    LogRecorder log;
    SqlitePreferenceStore store(dir.Path() / "plainfile" / "prefs.sqlite3");
    EXPECT_FALSE(store.IsPersistent());
    // Nothing was there to rescue, so no path is given; the file standing in the way must keep its
    // content, as checked below.
    EXPECT_FALSE(store.MovedAsideTo());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find("memory"), std::string::npos) << log.Lines()[0].text;
    EXPECT_EQ(ReadAll(dir.Path() / "plainfile"), "not a directory");
    // The run goes on with the values in memory.
    ASSERT_TRUE(store.SetString("CoinCount", "10"));
    EXPECT_EQ(store.FindString("CoinCount"), "10");
}

} // namespace
} // namespace Tovaro::Framework
