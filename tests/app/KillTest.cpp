// The game killed at random moments (SIGKILL: no handler, no flush) must never lose a
// completed write or leave a store that can not be opened, and the next start must play
// on; a store file broken from outside is moved aside, reported once, and replaced.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "economy/BigInteger.h"
#include "platform/framework/Log.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "quality/GameProcess.h"

namespace Tovaro::Quality {
namespace {

using Framework::Log;
using Framework::LogLevel;
using Framework::SqlitePreferenceStore;
namespace fs = std::filesystem;

constexpr double kPlaySeconds = 20.0;  // game seconds of the baseline run
// Game seconds of a run that gets killed. Far longer than the baseline, so a kill lands
// while it runs even when the baseline was timed on a busy machine and the run is not.
constexpr double kKilledSeconds = 3600.0;
constexpr double kCheckSeconds = 3.0;  // game seconds of a run that must start cleanly

// Error lines logged while it lives.
class LogCapture {
public:
    LogCapture() {
        m_Previous = Log::SetSink([this](LogLevel level, std::string_view text) {
            if (level == LogLevel::Error) errors.emplace_back(text);
        });
    }
    ~LogCapture() { Log::SetSink(m_Previous); }
    std::vector<std::string> errors;

private:
    Log::Sink m_Previous;
};

std::vector<fs::path> MovedAsideFiles(const fs::path& dir) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir))
        if (const std::string name = entry.path().filename().string();
            name.find(".corrupt-") != std::string::npos && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos && name.find("-journal") == std::string::npos)
            files.push_back(entry.path());
    return files;
}

// Progress a player would have: values of the game's own keys, and markers no game code
// touches, which must come back byte for byte.
struct AdvancedSave {
    static constexpr int kPlayerLevel = 12;
    static constexpr int kMarkers = 20;
    static std::string Marker(int i) { return "Quality.Marker." + std::to_string(i); }
    static std::string MarkerValue(int i) { return "value-" + std::to_string(i * 7919) + std::string(i, '\''); }

    static void Write(const fs::path& dir) {
        LogCapture quiet;
        auto store = SqlitePreferenceStore::OpenInDirectory(dir);
        store->SetString("CoinCount", "123456789012345678901234567890");
        store->SetInt("DiamondCount", 340);
        store->SetInt("Player_Level", kPlayerLevel);
        store->SetInt("CurrentLevel", 1);
        for (int i = 0; i < kMarkers; ++i) store->SetString(Marker(i), MarkerValue(i));
    }
};

// Everything a start after a kill relies on; failures are reported with the trial.
void CheckSave(const fs::path& dir, bool advanced, const std::string& trial) {
    SCOPED_TRACE(trial);
    EXPECT_TRUE(MovedAsideFiles(dir).empty()) << "the game gave up on its own store";
    const fs::path settings = dir / "settings.json";
    if (fs::exists(settings))
        EXPECT_TRUE(nlohmann::json::accept(ReadFile(settings))) << "settings.json is no longer JSON";

    LogCapture capture;
    {
        SqlitePreferenceStore store(dir / SqlitePreferenceStore::kFileName);
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_FALSE(store.MovedAsideTo().has_value());
        if (advanced) {
            for (int i = 0; i < AdvancedSave::kMarkers; ++i)
                EXPECT_EQ(store.FindString(AdvancedSave::Marker(i)), AdvancedSave::MarkerValue(i)) << i;
            const auto coins = store.FindString("CoinCount");
            ASSERT_TRUE(coins.has_value());
            const auto parsed = BigInteger::TryParse(*coins);
            EXPECT_TRUE(parsed && !parsed->IsNegative()) << *coins;
            EXPECT_GE(store.GetInt("Player_Level", -1), AdvancedSave::kPlayerLevel);
        }
    }
    EXPECT_TRUE(capture.errors.empty()) << capture.errors.front();
}

class KillTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(GameBinary())) GTEST_SKIP() << "the game binary is not built";
        // How far the game gets on intact data is what every later start must reach again.
        baseline = RunHeadless(root.Path() / "baseline", kPlaySeconds);
        ASSERT_TRUE(baseline.exited && baseline.exitCode == 0) << baseline.log;
        ASSERT_FALSE(baseline.FinalProcedure().empty()) << baseline.log;
        reference = RunHeadless(root.Path() / "reference", kCheckSeconds).FinalProcedure();
        if (baseline.FinalProcedure() != "ProcedureMain")
            std::printf("note: on intact data the game ends in %s, not ProcedureMain\n", baseline.FinalProcedure().c_str());
    }

    // A start that must behave exactly like one on intact data.
    void ExpectCleanStart(const fs::path& dir, const std::string& trial) {
        SCOPED_TRACE(trial);
        const GameRun run = RunHeadless(dir, kCheckSeconds);
        EXPECT_TRUE(run.exited && run.exitCode == 0) << run.log;
        EXPECT_EQ(run.FinalProcedure(), reference);
        EXPECT_FALSE(run.Logged("can not be used")) << run.log;
        if (baseline.FinalProcedure() == "ProcedureMain") EXPECT_TRUE(run.Logged("Enter main procedure.")) << run.log;
    }

    TempDir root{"tovaro-kill"};
    GameRun baseline;
    std::string reference; // where a short start on intact data ends
};

TEST_F(KillTest, RandomKillsOfFreshAndAdvancedSavesLoseNothing) {
    constexpr int kTrials = 200;
    constexpr int kBlock = 10; // kills in a row on one save, then a clean start
    // Kill moments cover start-up and the first part of play (where saving happens most);
    // a killed run plays far longer than that, so every kill lands while it runs.
    const double window = 0.3;
    std::mt19937 random(20261222);
    std::uniform_real_distribution<double> moment(0.0, window);

    const fs::path save = root.Path() / "save";
    int killed = 0, endedFirst = 0;
    for (int block = 0; block < kTrials / kBlock; ++block) {
        const bool advanced = block % 2 == 1;
        fs::remove_all(save);
        fs::create_directories(save);
        if (advanced) AdvancedSave::Write(save);
        for (int k = 0; k < kBlock; ++k) {
            const std::string trial = std::string(advanced ? "advanced" : "fresh") + " save, trial " +
                                      std::to_string(block * kBlock + k);
            GameProcess game({"--headless", "--seconds", std::to_string(kKilledSeconds), "--data-dir", save.string()},
                             root.Path() / "kill.log");
            std::this_thread::sleep_for(std::chrono::duration<double>(moment(random)));
            const GameRun run = game.Kill();
            if (run.signal == SIGKILL) ++killed;
            else {
                ++endedFirst;
                EXPECT_TRUE(run.exited && run.exitCode == 0) << trial << "\n" << run.log;
            }
            CheckSave(save, advanced, trial);
            if (HasFatalFailure()) return;
        }
        ExpectCleanStart(save, "start after block " + std::to_string(block));
    }
    std::printf("kill trials: %d, killed: %d, ended before the kill: %d, window %.3f s\n", kTrials, killed, endedFirst,
                window);
    RecordProperty("killed", killed);
    EXPECT_GT(killed, kTrials / 2) << "most kills must land while the game runs";
}

// The store's promise at its sharpest: a writer reports each write only after the setter
// returned; whatever it reported must be in the file after a kill at any moment.
TEST(StoreKillTest, EveryReportedWriteSurvivesAKill) {
    TempDir dir("tovaro-store-kill");
    const fs::path file = dir.Path() / SqlitePreferenceStore::kFileName;
    std::mt19937 random(7);
    std::uniform_int_distribution<int> moment(1, 60); // milliseconds
    constexpr int kKills = 25;
    constexpr int kSlots = 16;
    int lastSeen = -1; // writes are numbered across kills
    for (int kill = 0; kill < kKills; ++kill) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        // The write found last may have been cut between its two setters: do it again.
        const int first = std::max(lastSeen, 0);
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            Log::SetSink([](LogLevel, std::string_view) {});
            SqlitePreferenceStore store(file);
            for (int i = first;; ++i) {
                const bool ok = store.SetInt("Counter", i) &&
                                store.SetString("Slot." + std::to_string(i % kSlots), "write " + std::to_string(i));
                if (!ok || write(fds[1], &i, sizeof i) != sizeof i) _exit(3);
            }
        }
        close(fds[1]);
        std::this_thread::sleep_for(std::chrono::milliseconds(moment(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        int reported = lastSeen;
        for (int i; read(fds[0], &i, sizeof i) == sizeof i;) reported = i;
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself";

        LogCapture capture;
        SqlitePreferenceStore store(file);
        ASSERT_TRUE(store.IsPersistent());
        ASSERT_FALSE(store.MovedAsideTo().has_value());
        // The write after the last report may have landed too, never fewer than reported.
        const int counter = store.GetInt("Counter", -1);
        EXPECT_GE(counter, reported) << "kill " << kill;
        EXPECT_LE(counter, reported + 1) << "kill " << kill;
        for (int i = std::max(0, counter - kSlots + 1); i <= counter; ++i) {
            const auto slot = store.FindString("Slot." + std::to_string(i % kSlots));
            // The newest write of a slot is i, or i itself was cut between its two setters.
            if (i == counter && slot != "write " + std::to_string(i)) {
                EXPECT_EQ(slot, i >= kSlots ? std::optional<std::string>("write " + std::to_string(i - kSlots))
                                            : std::nullopt) << "kill " << kill;
                continue;
            }
            EXPECT_EQ(slot, "write " + std::to_string(i)) << "kill " << kill;
        }
        EXPECT_TRUE(capture.errors.empty());
        lastSeen = counter;
    }
    EXPECT_GT(lastSeen, kKills) << "the writer must get writes done between kills";
}

// A store file broken from outside.
struct BrokenStore {
    const char* name;
    bool movedAside; // false: the file is still usable and must be kept
    std::string (*make)(const fs::path& dir);
};

std::string ValidStoreBytes(const fs::path& dir) {
    const fs::path file = dir / "valid.sqlite3";
    {
        LogCapture quiet;
        SqlitePreferenceStore store(file);
        for (int i = 0; i < 300; ++i) store.SetString("Key." + std::to_string(i), std::string(200, 'a' + i % 26));
    }
    return ReadFile(file);
}

const BrokenStore kBrokenStores[] = {
    {"truncated", true, [](const fs::path& dir) {
         const std::string bytes = ValidStoreBytes(dir);
         return bytes.substr(0, bytes.size() / 2 + 100);
     }},
    {"random bytes", true, [](const fs::path&) {
         std::mt19937 random(99);
         std::string bytes(8192, '\0');
         for (char& c : bytes) c = static_cast<char>(random());
         return bytes;
     }},
    {"text", true, [](const fs::path&) { return std::string("CoinCount=5\n"); }},
    {"another schema", true, [](const fs::path& dir) {
         const fs::path file = dir / "other.sqlite3";
         sqlite3* db = nullptr;
         sqlite3_open(file.c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE prefs (k TEXT, v TEXT); INSERT INTO prefs VALUES ('CoinCount', '5');", nullptr,
                      nullptr, nullptr);
         sqlite3_close(db);
         return ReadFile(file);
     }},
    // Killed right after the file was created: an empty database, still ours to use.
    {"zero bytes", false, [](const fs::path&) { return std::string(); }},
};

TEST_F(KillTest, BrokenStoreIsMovedAsideReportedOnceAndReplaced) {
    for (const BrokenStore& c : kBrokenStores) {
        SCOPED_TRACE(c.name);
        const fs::path dir = root.Path() / (std::string("broken-") + c.name);
        fs::create_directories(dir);
        const std::string bytes = c.make(root.Path());
        const fs::path file = dir / SqlitePreferenceStore::kFileName;
        WriteFile(file, bytes);

        const GameRun run = RunHeadless(dir, kCheckSeconds);
        EXPECT_TRUE(run.exited && run.exitCode == 0) << run.log;
        EXPECT_EQ(run.FinalProcedure(), reference);
        const auto reports = run.LinesWith("can not be used");
        const auto aside = MovedAsideFiles(dir);
        if (!c.movedAside) {
            EXPECT_TRUE(reports.empty()) << run.log;
            EXPECT_TRUE(aside.empty());
            continue;
        }
        ASSERT_EQ(reports.size(), 1u) << run.log;
        EXPECT_NE(reports[0].find(file.string()), std::string::npos) << reports[0];
        EXPECT_NE(reports[0].find("moved it to"), std::string::npos) << reports[0];
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadFile(aside[0]), bytes) << "the broken file must be kept as it was";
        // The replacement is a healthy store: the next start finds nothing to complain about.
        const GameRun next = RunHeadless(dir, kCheckSeconds);
        EXPECT_FALSE(next.Logged("can not be used")) << next.log;
        EXPECT_EQ(MovedAsideFiles(dir).size(), 1u);
    }
}

} // namespace
} // namespace Tovaro::Quality
