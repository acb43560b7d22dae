/*
 * Serves settings from memory and writes changes to SQLite in batches. Open checks the file, sets
 * up the journal and table, loads each row into values_ and prepares the statements. After that,
 * Set and the deletes change values_ at once and note the same change in pending_ or
 * pendingClear_, which Flush replays in one transaction. The two sides must be kept in step: a
 * change made only to values_ would be lost at exit, and one made only to pending_ would stay
 * invisible until the next open.
 */
#include "engine/storage/SqliteKeyValueStore.h"

#include <sqlite3.h>

#include <system_error>
#include <utility>

namespace zivad {

namespace fs = std::filesystem;

struct SqliteKeyValueStore::Statements {
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;

    ~Statements() {
        // Finalizing a null statement does nothing, so a set that was only partly prepared can be
        // destroyed as well.
        for (sqlite3_stmt* s : {begin, commit, rollback, upsert, remove, removeAll}) sqlite3_finalize(s);
    }
};

namespace {

// Runs one statement that yields at most one row and returns its first column
// as text ("" when there is no row).
int QueryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    out.clear();
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        // The text is null for an SQL NULL, which leaves the result empty. The byte count is asked
        // for after the text, so it measures the UTF-8 form.
        if (const unsigned char* text = sqlite3_column_text(stmt, 0))
            out.assign(reinterpret_cast<const char*>(text),
                       static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return rc;
}

int Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

std::string ColumnString(sqlite3_stmt* stmt, int column) {
    const unsigned char* text = sqlite3_column_text(stmt, column);
    if (!text) return {};
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<size_t>(sqlite3_column_bytes(stmt, column)));
}

// Steps a statement that returns no rows and resets it for the next use. The
// error text is taken before the reset can replace it.
bool StepDone(sqlite3* db, sqlite3_stmt* stmt, std::string* error = nullptr) {
    bool done = sqlite3_step(stmt) == SQLITE_DONE;
    if (!done && error) *error = sqlite3_errmsg(db);
    sqlite3_reset(stmt);
    // Bindings survive a reset, so they are cleared here; otherwise the statement would keep
    // pointers to text it does not own.
    sqlite3_clear_bindings(stmt);
    return done;
}

void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    // The bound bytes live in pending_ until the statement has run.
    sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

}  // namespace

SqliteKeyValueStore::SqliteKeyValueStore(fs::path path, sqlite3* db) : path_(std::move(path)), db_(db) {}

SqliteKeyValueStore::~SqliteKeyValueStore() {
    // statements_ is null when Open failed part way, and then there is nothing to flush.
    if (db_ && statements_) (void)Flush();
    // The statements belong to the connection, so they are finalized before it is closed.
    statements_.reset();
    sqlite3_close_v2(db_);
}

Status SqliteKeyValueStore::Fail(const std::string& what) const {
    std::string message = "settings file " + path_.string() + ": " + what;
    // The message is that of the connection's latest error, so Fail has to be called before other
    // SQLite calls can replace it.
    if (db_) {
        message += ": ";
        message += sqlite3_errmsg(db_);
    }
    return MakeError(std::move(message));
}

Result<std::unique_ptr<SqliteKeyValueStore>> SqliteKeyValueStore::Open(const fs::path& dataDir,
                                                                       SqliteStoreOptions options) {
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) return MakeError("cannot create settings folder " + dataDir.string() + ": " + ec.message());
    if (!fs::is_directory(dataDir, ec))
        return MakeError("settings folder " + dataDir.string() + " is not a folder");

    fs::path path = dataDir / FILE_NAME;
    if (fs::exists(path, ec) && !fs::is_regular_file(path, ec))
        return MakeError("settings file " + path.string() + " is not a regular file");

    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // The store owns the handle from here on, even a failed one.
    std::unique_ptr<SqliteKeyValueStore> store(new SqliteKeyValueStore(path, db));
    if (rc != SQLITE_OK) return MakeError(store->Fail("cannot open").error());
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, options.busyTimeoutMs);

    // Check before anything can write, so a damaged file is left exactly as
    // found for whoever wants to rescue it.
    std::string answer;
    // The check yields the single row "ok" for a sound file and otherwise rows describing
    // problems, of which the first goes into the message. A file that is not a database fails the
    // query itself.
    if (QueryText(db, "PRAGMA quick_check", answer) != SQLITE_OK)
        return MakeError(store->Fail("cannot read").error());
    if (answer != "ok") return MakeError(store->Fail("damaged (" + answer + ")").error());

    if (QueryText(db, "PRAGMA journal_mode=WAL", answer) != SQLITE_OK)
        return MakeError(store->Fail("cannot switch to WAL").error());
    if (answer != "wal") return MakeError(store->Fail("WAL journal refused (got '" + answer + "')").error());
    const char* sync =
        options.sync == SyncLevel::Full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL";
    if (Exec(db, sync) != SQLITE_OK) return MakeError(store->Fail("cannot set synchronous").error());

    if (Exec(db, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)") !=
        SQLITE_OK)
        return MakeError(store->Fail("cannot create the prefs table").error());
    // Take the write lock once now: an unwritable file or folder should fail
    // here, not at the first save.
    if (Exec(db, "BEGIN IMMEDIATE") != SQLITE_OK || Exec(db, "COMMIT") != SQLITE_OK)
        return MakeError(store->Fail("not writable").error());

    if (Status s = store->Load(); !s) return MakeError(s.error());
    // Prepare comes after the table is created, since SQLite resolves table names while preparing.
    if (Status s = store->Prepare(); !s) return MakeError(s.error());
    return store;
}

Status SqliteKeyValueStore::Load() {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &stmt, nullptr) != SQLITE_OK)
        return Fail("cannot read the prefs table");
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        values_.insert_or_assign(ColumnString(stmt, 0), ColumnString(stmt, 1));
    sqlite3_finalize(stmt);
    // Ending on anything but SQLITE_DONE means the read stopped early. The partial map is dropped
    // so it cannot pass for the full settings.
    if (rc != SQLITE_DONE) {
        values_.clear();
        return Fail("cannot read the prefs table");
    }
    return Ok{};
}

Status SqliteKeyValueStore::Prepare() {
    auto statements = std::make_unique<Statements>();
    const std::pair<sqlite3_stmt**, const char*> all[] = {
        {&statements->begin, "BEGIN IMMEDIATE"},
        {&statements->commit, "COMMIT"},
        {&statements->rollback, "ROLLBACK"},
        {&statements->upsert,
         "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = "
         "excluded.value"},
        {&statements->remove, "DELETE FROM prefs WHERE key = ?1"},
        {&statements->removeAll, "DELETE FROM prefs"},
    };
    for (const auto& [slot, sql] : all) {
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, slot, nullptr) != SQLITE_OK)
            return Fail(std::string("cannot prepare '") + sql + "'");
    }
    // Assigned only once all are prepared, so a non-null statements_ means Flush can run; on an
    // early return the local object finalizes what it holds.
    statements_ = std::move(statements);
    return Ok{};
}

const std::string* SqliteKeyValueStore::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

Status SqliteKeyValueStore::Set(std::string_view key, std::string_view value) {
    if (Status s = CheckSizes(key, value); !s) return s;
    values_.insert_or_assign(std::string(key), std::string(value));
    // One entry per key is kept, so setting "a" to "1" and then "2" costs a single upsert with
    // "2".
    pending_.insert_or_assign(std::string(key), std::string(value));
    return Ok{};
}

void SqliteKeyValueStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
    if (pendingClear_) {
        // The table is emptied first anyway; only a pending Set needs undoing.
        if (auto p = pending_.find(key); p != pending_.end()) pending_.erase(p);
        return;
    }
    // Recorded even if the key was not in values_, because an unflushed Set may have been replaced
    // or the row may still be in the table.
    pending_.insert_or_assign(std::string(key), std::nullopt);
}

void SqliteKeyValueStore::DeleteAll() {
    values_.clear();
    // Earlier pending changes are pointless once the table is to be emptied. Example: DeleteAll,
    // Set "a", Set "b", DeleteKey "b" leaves pendingClear_ and one entry for "a", so Flush empties
    // the table and writes one row.
    pending_.clear();
    pendingClear_ = true;
}

Status SqliteKeyValueStore::Flush() {
    if (!pendingClear_ && pending_.empty()) return Ok{};
    if (!statements_) return Fail("store is not open");
    const Statements& s = *statements_;

    std::string detail;
    auto step = [&](sqlite3_stmt* stmt) { return StepDone(db_, stmt, &detail); };
    auto abort = [&](const std::string& what) {
        Error failure = MakeError("settings file " + path_.string() + ": " + what + ": " + detail);
        // Autocommit is on when no transaction is open, either because BEGIN failed or because
        // SQLite has already rolled back by itself; a ROLLBACK would then be an error. The message
        // is built beforehand and this step passes no error string, so the first cause is what
        // gets reported.
        if (!sqlite3_get_autocommit(db_)) StepDone(db_, s.rollback);
        return failure;
    };

    // BEGIN IMMEDIATE takes the write lock up front, so waiting for another writer, up to the busy
    // timeout, happens here and not between two writes.
    if (!step(s.begin)) return abort("cannot start a transaction");
    // Must run before the loop, or it would delete the rows just written.
    if (pendingClear_ && !step(s.removeAll)) return abort("cannot delete all settings");
    for (const auto& [key, value] : pending_) {
        if (value) {
            BindText(s.upsert, 1, key);
            BindText(s.upsert, 2, *value);
            if (!step(s.upsert)) return abort("cannot write '" + key + "'");
        } else {
            BindText(s.remove, 1, key);
            if (!step(s.remove)) return abort("cannot delete '" + key + "'");
        }
    }
    if (!step(s.commit)) return abort("cannot commit");
    // Cleared only after the commit. Repeating an upsert or a delete gives the same table, so a
    // failed Flush can be replayed whole.
    pending_.clear();
    pendingClear_ = false;
    return Ok{};
}

}  // namespace zivad
