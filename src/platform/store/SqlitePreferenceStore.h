#pragma once
// The durable preference store: one SQLite file in the data directory, in WAL mode, each
// write its own transaction committed before the setter returns. A file that cannot be used
// (unreadable, corrupt, another schema) is moved aside with its -wal/-shm files, reported in
// one log line, and replaced by a fresh store; when not even that is possible, the store
// keeps values in memory for the run and says so in the log. Opening never throws.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "platform/store/IPreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Tovaro::Framework {

enum class StoreSync {
    Full,   // every commit reaches the disk (fsync): survives a kill and a power loss
    Normal, // WAL commits are not synced: survives a kill of the process, not a power loss
};

class SqlitePreferenceStore final : public IPreferenceStore {
public:
    static constexpr const char* kFileName = "prefs.sqlite3";
    static constexpr int kSchemaVersion = 1;
    // "TVRP": marks the file as ours, so a foreign database is not mistaken for a store.
    static constexpr std::int32_t kApplicationId = 0x54565250;

    // Opens (or creates) the store file at `file`; its directory is created when missing.
    explicit SqlitePreferenceStore(std::filesystem::path file, StoreSync sync = StoreSync::Full);
    // The store file "prefs.sqlite3" in `directory`.
    static std::unique_ptr<SqlitePreferenceStore> OpenInDirectory(const std::filesystem::path& directory,
                                                                   StoreSync sync = StoreSync::Full);
    ~SqlitePreferenceStore() override;

    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    std::optional<std::int32_t> FindInt(std::string_view key) const override;
    std::optional<float> FindFloat(std::string_view key) const override;
    std::optional<std::string> FindString(std::string_view key) const override;

    bool SetInt(std::string_view key, std::int32_t value) override;
    bool SetFloat(std::string_view key, float value) override;
    bool SetString(std::string_view key, std::string_view value) override;

    bool HasKey(std::string_view key) const override;
    bool DeleteKey(std::string_view key) override;

    const std::filesystem::path& File() const { return m_File; }
    // False when the file could not be used and values live in memory for this run.
    bool IsPersistent() const { return m_Persistent; }
    // Where an unusable file was moved at open, if one was.
    const std::optional<std::filesystem::path>& MovedAsideTo() const { return m_MovedAsideTo; }

private:
    enum class ValueType : int { Int = 1, Float = 2, String = 3 };
    struct Statements;
    struct OpenResult {
        bool ok = false;
        bool busy = false; // locked by another process: not the file's fault, keep it
        std::string reason;
    };

    void Open();
    OpenResult TryOpen(const std::string& target);
    void Close();
    std::optional<std::filesystem::path> MoveAside(std::string& error) const;

    // Runs the lookup statement; on a hit calls `read` with the stored type and the statement.
    template <typename T, typename Read>
    std::optional<T> Lookup(std::string_view key, ValueType wanted, Read read) const;
    void ReportFailure(const char* action, std::string_view key) const;
    bool Write(std::string_view key, const std::variant<std::int32_t, float, std::string_view>& value);

    std::filesystem::path m_File;
    StoreSync m_Sync;
    sqlite3* m_Db = nullptr;
    std::unique_ptr<Statements> m_Statements;
    bool m_Persistent = false;
    std::optional<std::filesystem::path> m_MovedAsideTo;
};

} // namespace Tovaro::Framework
