/*
 * Keeps typed preferences in one SQLite table and decides at construction which database backs
 * them. Open tries the file through TryOpen, moves an unusable one away with MoveAside and tries
 * again, and falls back to a ":memory:" database. A successful TryOpen leaves m_Db and the four
 * prepared statements in place, and these are shared by the later calls. Reads go through Lookup
 * and setters through Write; each use binds, steps once and resets. If no database could be
 * opened, m_Statements is null and the calls report a miss or a failure.
 */
#include "platform/store/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <cmath>
#include <ctime>
#include <system_error>
#include <vector>

#include "platform/framework/Log.h"

namespace Tovaro::Framework {
namespace {

// The value column has no declared type, so SQLite stores what is bound without converting it; the
// type column holds the ValueType number. TryOpen compares the column names and their order, so a
// change here must be matched there and in kSchemaVersion.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";

// A prepared statement that is reset and unbound after every use, so that it never holds
// a read transaction open between calls.
class Statement {
public:
    Statement() = default;
    // A copy would finalize the same handle twice.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    // Finalizing a null handle does nothing, so a statement that was never prepared can be
    // destroyed too.
    ~Statement() { sqlite3_finalize(m_Stmt); }

    // The persistent flag tells SQLite that the statement will be kept and reused for a long time.
    bool Prepare(sqlite3* db, const char* sql) {
        return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &m_Stmt, nullptr) == SQLITE_OK;
    }
    sqlite3_stmt* Get() const { return m_Stmt; }
    // The reset comes first because SQLite refuses to bind parameters on a statement that is still
    // running. Clearing the bindings then drops the copied key and value.
    void Reset() const {
        sqlite3_reset(m_Stmt);
        sqlite3_clear_bindings(m_Stmt);
    }
    void BindKey(std::string_view key) const {
        // Explicit length: keys may hold any bytes, quotes and NULs included.
        sqlite3_bind_text(m_Stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    }

private:
    sqlite3_stmt* m_Stmt = nullptr;
};

// Runs one statement that returns no rows we need; false with `error` set on failure.
bool Exec(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    // sqlite3_exec runs each statement of a semicolon-separated text in turn and stops at the
    // first that fails, which the table creation relies on.
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = message ? message : sqlite3_errmsg(db);
    // SQLite allocated the message, so its own free function must release it, after the copy into
    // error. A null message is accepted.
    sqlite3_free(message);
    return false;
}

// Collects the first column of every row as text; nullopt with `error` set on failure.
std::optional<std::vector<std::string>> QueryColumn(sqlite3* db, const char* sql, std::string& error) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return std::nullopt;
    }
    std::vector<std::string> rows;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        // The text is fetched before its byte count, because the fetch may convert the value and
        // change its length. A NULL column gives a null pointer and 0 bytes, hence an empty
        // string.
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "",
                          static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
    }
    // The message is copied before the statement is finalized. Rows collected before a failure are
    // dropped, so callers do not see a partial list.
    if (rc != SQLITE_DONE) error = sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return std::nullopt;
    return rows;
}

bool IsBusy(sqlite3* db) {
    int code = sqlite3_errcode(db);
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Appends to the full name and does not replace the extension, which is how SQLite names its side
// files: "prefs.sqlite3" has "prefs.sqlite3-wal".
std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
    return std::filesystem::path(file.string() + suffix);
}

} // namespace

// Defined here so that the header needs no SQLite include. The members belong to the m_Db they
// were prepared on and must be destroyed before it is closed.
struct SqlitePreferenceStore::Statements {
    Statement select;
    Statement has;
    Statement upsert;
    Statement remove;
};

SqlitePreferenceStore::SqlitePreferenceStore(std::filesystem::path file, StoreSync sync)
    : m_File(std::move(file)), m_Sync(sync) {
    Open();
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::OpenInDirectory(const std::filesystem::path& directory,
                                                                              StoreSync sync) {
    return std::make_unique<SqlitePreferenceStore>(directory / kFileName, sync);
}

SqlitePreferenceStore::~SqlitePreferenceStore() { Close(); }

// The statements go first: sqlite3_close refuses to close a connection that still has unfinalized
// statements. Calling this twice is harmless, since both members are cleared.
void SqlitePreferenceStore::Close() {
    m_Statements.reset();
    if (m_Db != nullptr) {
        sqlite3_close(m_Db);
        m_Db = nullptr;
    }
}

// Opens the target and leaves m_Db and m_Statements ready, or closes everything again and returns
// the reason. The steps run from reading to writing: integrity, identity, columns, then journal
// mode, table creation and statements. It expects no open connection on entry, because m_Db is
// overwritten.
SqlitePreferenceStore::OpenResult SqlitePreferenceStore::TryOpen(const std::string& target) {
    OpenResult result;
    const bool inMemory = target == ":memory:";
    int rc = sqlite3_open_v2(target.c_str(), &m_Db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](std::string reason) {
        result.reason = std::move(reason);
        // Taken before the calls below, which can change the connection's error state or close it.
        result.busy = m_Db != nullptr && IsBusy(m_Db);
        // Closing would otherwise checkpoint a WAL found next to the file into it and delete
        // the WAL: the file we give up on must be moved aside exactly as it was.
        if (m_Db != nullptr) sqlite3_db_config(m_Db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        Close();
        return result;
    };
    // SQLite usually hands out a connection even when opening fails, and fail closes it. Without
    // one, the text must come from the result code alone.
    if (rc != SQLITE_OK) return fail(m_Db ? sqlite3_errmsg(m_Db) : sqlite3_errstr(rc));
    sqlite3_extended_result_codes(m_Db, 1);
    // Waits up to 2000 ms for another connection's lock before a call reports busy.
    sqlite3_busy_timeout(m_Db, 2000);

    std::string error;
    // Corruption shows here (or as "file is not a database" on this first read).
    auto check = QueryColumn(m_Db, "PRAGMA quick_check", error);
    if (!check) return fail(error);
    // A sound database answers with the single row "ok"; otherwise the rows describe the problems,
    // and the first one goes into the reason.
    if (check->size() != 1 || (*check)[0] != "ok")
        return fail("integrity check failed: " + (check->empty() ? std::string("no answer") : (*check)[0]));

    // Each query runs only if the one before it succeeded, so error keeps the first failure's text
    // and the single test of objects covers all three.
    auto version = QueryColumn(m_Db, "PRAGMA user_version", error);
    auto appId = version ? QueryColumn(m_Db, "PRAGMA application_id", error) : std::nullopt;
    auto objects = appId ? QueryColumn(m_Db, "SELECT name FROM sqlite_master", error) : std::nullopt;
    if (!objects) return fail(error);
    const std::string versionText = version->empty() ? "0" : (*version)[0];
    const std::string appIdText = appId->empty() ? "0" : (*appId)[0];
    // Zero is SQLite's default for both numbers, so a new file and an existing one of zero length
    // both count as empty and get the table below.
    const bool empty = objects->empty() && versionText == "0" && appIdText == "0";

    // Nothing is written before the file is known to be ours: a file we reject is moved
    // aside exactly as it was found.
    if (!empty) {
        if (appIdText != std::to_string(kApplicationId) || versionText != std::to_string(kSchemaVersion))
            return fail("not a preference store of schema version " + std::to_string(kSchemaVersion) +
                        " (application id " + appIdText + ", version " + versionText + ")");
        auto columns = QueryColumn(m_Db, "SELECT name FROM pragma_table_info('prefs')", error);
        if (!columns) return fail(error);
        // The comparison includes the order. A missing table yields an empty list and is rejected
        // here as well.
        if (*columns != std::vector<std::string>{"key", "type", "value"})
            return fail("table 'prefs' has unexpected columns");
    }

    // WAL must be chosen outside a transaction; the mode is remembered in the file.
    if (!inMemory) {
        auto mode = QueryColumn(m_Db, "PRAGMA journal_mode=WAL", error);
        if (!mode) return fail(error);
        if (mode->empty() || (*mode)[0] != "wal")
            Log::Warning("Preference store '{0}' runs without WAL (journal mode '{1}').", target,
                         mode->empty() ? std::string() : (*mode)[0]);
    }
    // Unlike the WAL mode, this setting is not stored in the file, so it is applied at each open.
    if (!Exec(m_Db, m_Sync == StoreSync::Full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL", error))
        return fail(error);

    if (empty) {
        // Table, application id and version are committed together. A crash in between therefore
        // cannot leave a table without its id, which the next open would reject as foreign.
        const std::string create = std::string("BEGIN IMMEDIATE; ") + kCreateTable +
                                   "; PRAGMA application_id=" + std::to_string(kApplicationId) +
                                   "; PRAGMA user_version=" + std::to_string(kSchemaVersion) + "; COMMIT;";
        if (!Exec(m_Db, create.c_str(), error)) return fail(error);
    }

    // Preparing resolves table and column names, so this has to follow the creation of the table.
    m_Statements = std::make_unique<Statements>();
    if (!m_Statements->select.Prepare(m_Db, "SELECT type, value FROM prefs WHERE key = ?1") ||
        !m_Statements->has.Prepare(m_Db, "SELECT 1 FROM prefs WHERE key = ?1") ||
        !m_Statements->upsert.Prepare(m_Db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)") ||
        !m_Statements->remove.Prepare(m_Db, "DELETE FROM prefs WHERE key = ?1"))
        return fail(sqlite3_errmsg(m_Db));
    result.ok = true;
    return result;
}

// Renames the store file and its side files to a free ".corrupt-" name and returns that name. The
// connection must be closed before this runs, as it is after a failed TryOpen.
std::optional<std::filesystem::path> SqlitePreferenceStore::MoveAside(std::string& error) const {
    const std::string stamp = Timestamp();
    std::filesystem::path aside = WithSuffix(m_File, ".corrupt-" + stamp);
    std::error_code ec;
    // The stamp only resolves seconds, so a second move within one tries "-2", then "-3". A
    // leftover "-wal" also makes a name taken, since it would otherwise be paired with the wrong
    // database.
    for (int n = 2; std::filesystem::exists(aside, ec) || std::filesystem::exists(WithSuffix(aside, "-wal"), ec); ++n)
        aside = WithSuffix(m_File, ".corrupt-" + stamp + "-" + std::to_string(n));

    // The main file moves first: if this fails, nothing has been touched and the side files still
    // match it.
    std::filesystem::rename(m_File, aside, ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    // The WAL belongs to the moved file: left behind it would be replayed into the fresh one.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const auto side = WithSuffix(m_File, suffix);
        if (std::filesystem::exists(side, ec)) {
            std::filesystem::rename(side, WithSuffix(aside, suffix), ec);
            // When the rename fails, the side file is deleted instead, so the fresh store does not
            // pick it up.
            if (ec) std::filesystem::remove(side, ec);
        }
    }
    return aside;
}

void SqlitePreferenceStore::Open() {
    std::error_code ec;
    // An error here is not checked, because opening the file then fails and gets reported below.
    if (m_File.has_parent_path()) std::filesystem::create_directories(m_File.parent_path(), ec);

    OpenResult first = TryOpen(m_File.string());
    if (first.ok) {
        m_Persistent = true;
        return;
    }

    std::string outcome;
    // Tested before any move, since renaming a file that another process is using would pull its
    // store away.
    if (first.busy) {
        outcome = "it is in use by another process; progress of this run is kept in memory only";
    } else if (!std::filesystem::exists(m_File, ec)) {
        outcome = "the file can not be created; progress of this run is kept in memory only";
    } else {
        std::string moveError;
        // Stays set even when the fresh store fails afterwards, so MovedAsideTo still tells where
        // the old file went.
        m_MovedAsideTo = MoveAside(moveError);
        if (!m_MovedAsideTo) {
            outcome = "moving it aside failed (" + moveError + "); progress of this run is kept in memory only";
        } else {
            OpenResult fresh = TryOpen(m_File.string());
            if (fresh.ok) {
                m_Persistent = true;
                Log::Error("Preference store '{0}' can not be used ({1}); moved it to '{2}' and started a fresh store.",
                           m_File.string(), first.reason, m_MovedAsideTo->string());
                return;
            }
            outcome = "moved it to '" + m_MovedAsideTo->string() + "', but a fresh store failed too (" + fresh.reason +
                      "); progress of this run is kept in memory only";
        }
    }
    Log::Error("Preference store '{0}' can not be used ({1}); {2}.", m_File.string(), first.reason, outcome);
    // Same code path as the file, without the file: the game plays on.
    TryOpen(":memory:");
}

// Takes the connection's latest error text, so callers run it before they reset the statement.
void SqlitePreferenceStore::ReportFailure(const char* action, std::string_view key) const {
    Log::Error("Preference store '{0}': {1} key '{2}' failed ({3}).", m_File.string(), action, key,
               sqlite3_errmsg(m_Db));
}

// The key is the primary key, so one step finds the row or shows that there is none. A value of
// another type gives an empty result without a log line, while a failed step is logged and also
// looks like a miss to the caller.
template <typename T, typename Read>
std::optional<T> SqlitePreferenceStore::Lookup(std::string_view key, ValueType wanted, Read read) const {
    // Null only when the in-memory fallback could not be opened either.
    if (!m_Statements) return std::nullopt;
    const Statement& stmt = m_Statements->select;
    stmt.BindKey(key);
    std::optional<T> result;
    int rc = sqlite3_step(stmt.Get());
    if (rc == SQLITE_ROW) {
        // read must copy the value out here, because column pointers become invalid at the reset
        // below.
        if (sqlite3_column_int(stmt.Get(), 0) == static_cast<int>(wanted)) result = read(stmt.Get());
    } else if (rc != SQLITE_DONE) {
        ReportFailure("reading", key);
    }
    stmt.Reset();
    return result;
}

std::optional<std::int32_t> SqlitePreferenceStore::FindInt(std::string_view key) const {
    return Lookup<std::int32_t>(key, ValueType::Int, [](sqlite3_stmt* s) {
        // Write binds a 32-bit integer, so narrowing the 64-bit column loses nothing for values
        // stored by this class.
        return static_cast<std::int32_t>(sqlite3_column_int64(s, 1));
    });
}

std::optional<float> SqlitePreferenceStore::FindFloat(std::string_view key) const {
    return Lookup<float>(key, ValueType::Float, [](sqlite3_stmt* s) {
        // SQLite keeps NaN as NULL.
        if (sqlite3_column_type(s, 1) == SQLITE_NULL) return std::nanf("");
        // Each float is exactly representable as a double, so the value comes back unchanged.
        return static_cast<float>(sqlite3_column_double(s, 1));
    });
}

std::optional<std::string> SqlitePreferenceStore::FindString(std::string_view key) const {
    return Lookup<std::string>(key, ValueType::String, [](sqlite3_stmt* s) {
        // Read as raw bytes with an explicit length, so embedded NULs survive. A null pointer
        // stands for a zero-length or NULL value and yields an empty string, not a miss.
        const void* text = sqlite3_column_blob(s, 1);
        const auto size = static_cast<std::size_t>(sqlite3_column_bytes(s, 1));
        return text ? std::string(static_cast<const char*>(text), size) : std::string();
    });
}

// Binds type and value to parameters 2 and 3 of the upsert. The whole row is replaced, so a key
// that held an integer can become text and is then no longer found by FindInt.
bool SqlitePreferenceStore::Write(std::string_view key,
                                  const std::variant<std::int32_t, float, std::string_view>& value) {
    if (!m_Statements) return false;
    const Statement& stmt = m_Statements->upsert;
    sqlite3_stmt* s = stmt.Get();
    stmt.BindKey(key);
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        sqlite3_bind_int(s, 2, static_cast<int>(ValueType::Int));
        sqlite3_bind_int64(s, 3, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
        sqlite3_bind_int(s, 2, static_cast<int>(ValueType::Float));
        sqlite3_bind_double(s, 3, *f);
    } else {
        const auto text = std::get<std::string_view>(value);
        sqlite3_bind_int(s, 2, static_cast<int>(ValueType::String));
        sqlite3_bind_text(s, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    // Autocommit: the statement is its own transaction, committed (and synced) when it returns.
    const int rc = sqlite3_step(s);
    if (rc != SQLITE_DONE) ReportFailure("writing", key);
    stmt.Reset();
    return rc == SQLITE_DONE;
}

bool SqlitePreferenceStore::SetInt(std::string_view key, std::int32_t value) { return Write(key, value); }
bool SqlitePreferenceStore::SetFloat(std::string_view key, float value) { return Write(key, value); }
bool SqlitePreferenceStore::SetString(std::string_view key, std::string_view value) {
    // Index 2 selects the text alternative by position, so the order of types in the variant must
    // stay the same.
    return Write(key, std::variant<std::int32_t, float, std::string_view>(std::in_place_index<2>, value));
}

bool SqlitePreferenceStore::HasKey(std::string_view key) const {
    if (!m_Statements) return false;
    const Statement& stmt = m_Statements->has;
    stmt.BindKey(key);
    const int rc = sqlite3_step(stmt.Get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) ReportFailure("reading", key);
    stmt.Reset();
    // A row means the key exists, whatever its type; a failed step is logged and answers false.
    return rc == SQLITE_ROW;
}

bool SqlitePreferenceStore::DeleteKey(std::string_view key) {
    if (!m_Statements) return false;
    const Statement& stmt = m_Statements->remove;
    stmt.BindKey(key);
    const int rc = sqlite3_step(stmt.Get());
    if (rc != SQLITE_DONE) ReportFailure("deleting", key);
    stmt.Reset();
    // Deleting a missing key also ends in SQLITE_DONE, so only a real failure returns false.
    return rc == SQLITE_DONE;
}

} // namespace Tovaro::Framework
