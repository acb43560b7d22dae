#pragma once
// Settings in one SQLite file, `prefs.db` in the data folder. The whole table
// is read into memory at open and every read is served from there; changes are
// held until Flush, which writes them as one transaction. See README.md in this
// folder for the durability guarantees.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace zivad {

enum class SyncLevel {
    // WAL + NORMAL: a commit survives the process being killed at any moment;
    // on power loss the latest commits may roll back, never corrupt the file.
    Normal,
    // WAL + FULL: also fsyncs the log on every commit, so commits survive power
    // loss too, at the cost of one fsync per Flush.
    Full,
};

struct SqliteStoreOptions {
    SyncLevel sync = SyncLevel::Normal;
    // How long to wait for another connection's write lock before a Flush fails.
    int busyTimeoutMs = 5000;
};

class SqliteKeyValueStore final : public KeyValueStore {
public:
    static constexpr const char* FILE_NAME = "prefs.db";

    // Creates the folder and the file when missing. Fails with a message naming
    // the path when the folder cannot be made or the file cannot be used
    // (corrupt, not a database, not writable); a file it cannot use is left as
    // it was.
    static Result<std::unique_ptr<SqliteKeyValueStore>> Open(const std::filesystem::path& dataDir,
                                                             SqliteStoreOptions options = {});

    // Flushes what is still pending, ignoring a failure (call Flush first to
    // see it), then closes the file.
    ~SqliteKeyValueStore() override;
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    bool HasKey(std::string_view key) const override { return values_.find(key) != values_.end(); }
    const std::string* Find(std::string_view key) const override;
    Status Set(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    Status Flush() override;
    size_t Size() const override { return values_.size(); }

    // Changes held for the next Flush (a DeleteAll counts as one).
    size_t PendingCount() const { return pending_.size() + (pendingClear_ ? 1 : 0); }
    const std::filesystem::path& Path() const { return path_; }

private:
    struct Statements;

    SqliteKeyValueStore(std::filesystem::path path, sqlite3* db);
    Status Load();
    Status Prepare();
    Status Fail(const std::string& what) const;

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    std::unique_ptr<Statements> statements_;
    std::map<std::string, std::string, std::less<>> values_;
    // nullopt marks a deletion. Applied after the table is emptied when
    // pendingClear_ is set.
    std::map<std::string, std::optional<std::string>, std::less<>> pending_;
    bool pendingClear_ = false;
};

}  // namespace zivad
