/*
 * Drives the SQLite store through its own interface and compares that with what is really on disk,
 * seen through a second sqlite3 connection or as raw bytes. This shows the gap the store keeps
 * between changes held as pending and changes committed by Flush(), and that closing the store
 * commits what is left. The other tests give it locked, damaged or misplaced files and folders and
 * expect an error that names the path. The store is opened before the second connection in each
 * test that uses both, so the file and its table already exist.
 */
#include "engine/storage/SqliteKeyValueStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "support/TempDir.h"

namespace zivad {
namespace {

namespace fs = std::filesystem;

// A second, independent connection: sees only what reached the file.
class RawDb {
public:
    // EXPECT is used because a fatal ASSERT contains a return statement that a constructor cannot
    // hold.
    explicit RawDb(const fs::path& file) { EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK); }
    // Rows() and Text() finalize their statements before returning; sqlite3_close refuses a
    // connection that still has one open.
    ~RawDb() { sqlite3_close(db_); }

    std::map<std::string, std::string> Rows() const {
        std::map<std::string, std::string> rows;
        sqlite3_stmt* stmt = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &stmt, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db_);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            rows[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] =
                reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        // Finalizing also ends the read, so the next call sees whatever was committed in between.
        sqlite3_finalize(stmt);
        return rows;
    }
    // Gives the first column of the first row, or an empty string if the statement fails or finds
    // no row. Finalizing a null statement does nothing, so both paths can share that call.
    std::string Text(const char* sql) const {
        sqlite3_stmt* stmt = nullptr;
        std::string out;
        if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
            out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
        return out;
    }
    int Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

private:
    sqlite3* db_ = nullptr;
};

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    // The stream closes on return, so the bytes are in the file before a store opens it.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

class SqliteKeyValueStoreTest : public ::testing::Test {
protected:
    // Returns null on failure, as ASSERT cannot be used in a function that returns a value;
    // callers test the pointer before using it.
    std::unique_ptr<SqliteKeyValueStore> OpenStore(SqliteStoreOptions options = {}) {
        auto store = SqliteKeyValueStore::Open(dir.path(), options);
        EXPECT_TRUE(store.ok()) << store.error();
        return store.ok() ? std::move(store).value() : nullptr;
    }
    fs::path File() const { return dir.path() / SqliteKeyValueStore::FILE_NAME; }

    test::TempDir dir{"zivad-sqlite"};
};

TEST_F(SqliteKeyValueStoreTest, CreatesTheFileWithTheExpectedSchemaInWalMode) {
    auto store = OpenStore();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->Path(), File());
    RawDb raw(File());
    EXPECT_EQ(raw.Text("PRAGMA journal_mode"), "wal");
    // SQLite keeps the text of the CREATE statement, so even a changed space between the columns
    // fails here.
    EXPECT_EQ(raw.Text("SELECT sql FROM sqlite_master WHERE name = 'prefs'"),
              "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)");
}

TEST_F(SqliteKeyValueStoreTest, ChangesReachTheFileOnlyOnFlushAndAllAtOnce) {
    auto store = OpenStore();
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->Set("a", "1").ok());
    ASSERT_TRUE(store->Set("b", "2").ok());
    ASSERT_TRUE(store->Set("c", "3").ok());
    store->DeleteKey("c");
    // Pending changes are counted by key: deleting "c" replaces its earlier Set, so four calls
    // leave three entries.
    EXPECT_EQ(store->PendingCount(), 3u);

    RawDb raw(File());
    EXPECT_TRUE(raw.Rows().empty());
    ASSERT_TRUE(store->Flush().ok());
    EXPECT_EQ(store->PendingCount(), 0u);
    EXPECT_EQ(raw.Rows(), (std::map<std::string, std::string>{{"a", "1"}, {"b", "2"}}));

    // The clear has to come before the later changes in the same flush. "b" is set and deleted
    // again after it, so only "d" may remain, and until the flush the file still shows its two old
    // rows.
    store->DeleteAll();
    ASSERT_TRUE(store->Set("b", "20").ok());
    store->DeleteKey("b");
    ASSERT_TRUE(store->Set("d", "4").ok());
    EXPECT_EQ(raw.Rows().size(), 2u);
    ASSERT_TRUE(store->Flush().ok());
    EXPECT_EQ(raw.Rows(), (std::map<std::string, std::string>{{"d", "4"}}));
}

TEST_F(SqliteKeyValueStoreTest, ReopenLoadsWhatWasFlushedAndCloseFlushesTheRest) {
    {
        auto store = OpenStore();
        ASSERT_TRUE(store);
        // Value lengths run from 0 to 299, so key0 also covers an empty value.
        for (int i = 0; i < 300; ++i)
            ASSERT_TRUE(store->Set("key" + std::to_string(i), std::string(i, 'v')).ok());
        ASSERT_TRUE(store->Flush().ok());
        ASSERT_TRUE(store->Set("late", "kept on close").ok());
        store->DeleteKey("key7");
    }
    auto store = OpenStore();
    ASSERT_TRUE(store);
    // 300 keys plus "late" minus "key7" is 300 again; the last two changes were committed only
    // when the store closed.
    EXPECT_EQ(store->Size(), 300u);
    EXPECT_EQ(store->Get("key299"), std::string(299, 'v'));
    EXPECT_EQ(store->Get("late"), "kept on close");
    EXPECT_FALSE(store->HasKey("key7"));
}

TEST_F(SqliteKeyValueStoreTest, FailedFlushKeepsChangesForTheNextOne) {
    // With no busy timeout the flush fails at once instead of waiting for the lock held below.
    auto store = OpenStore({.busyTimeoutMs = 0});
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->Set("a", "1").ok());
    ASSERT_TRUE(store->Set("b", "2").ok());

    RawDb other(File());
    ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);  // holds the write lock
    Status blocked = store->Flush();
    EXPECT_FALSE(blocked.ok());
    EXPECT_NE(blocked.error().find(File().string()), std::string::npos) << blocked.error();
    EXPECT_EQ(store->PendingCount(), 2u);
    EXPECT_EQ(store->Get("a"), "1");
    ASSERT_EQ(other.Exec("COMMIT"), SQLITE_OK);

    // Nothing is set again here, so both rows must come from the changes kept after the failed
    // flush.
    ASSERT_TRUE(store->Flush().ok());
    EXPECT_EQ(other.Rows(), (std::map<std::string, std::string>{{"a", "1"}, {"b", "2"}}));
}

TEST_F(SqliteKeyValueStoreTest, UnusableFilesAreReportedByPathAndLeftUntouched) {
    // A real store with enough rows to span many pages, then one page smashed.
    {
        auto store = OpenStore();
        ASSERT_TRUE(store);
        for (int i = 0; i < 500; ++i)
            ASSERT_TRUE(store->Set("key" + std::to_string(i), std::string(200, 'v')).ok());
        ASSERT_TRUE(store->Flush().ok());
    }
    // The store is closed by now. As the last connection it lets SQLite move the write-ahead log
    // into the main file, which is the one read here.
    std::string corrupt = ReadFile(File());
    ASSERT_GT(corrupt.size(), 3 * 4096u);
    // Overwrites bytes 4104 to 8191, which is the second 4096-byte page apart from its first 8
    // bytes. The first page and its file header stay intact, so the damage cannot be noticed from
    // the header alone.
    for (size_t i = 4096 + 8; i < 2 * 4096; ++i) corrupt[i] = '\xab';

    const std::vector<std::pair<const char*, std::string>> files = {
        {"text file", std::string(3000, 'x')},
        {"smashed page", corrupt},
        {"truncated header", std::string("SQLite format 3\0\x10\0", 19)},
    };
    for (const auto& [name, bytes] : files) {
        WriteFile(File(), bytes);
        auto store = SqliteKeyValueStore::Open(dir.path());
        EXPECT_FALSE(store.ok()) << name;
        EXPECT_NE(store.error().find(File().string()), std::string::npos) << name << ": " << store.error();
        EXPECT_EQ(ReadFile(File()), bytes) << name << " was changed by the failed open";
    }
}

TEST_F(SqliteKeyValueStoreTest, UnusableFoldersAreReportedByPath) {
    fs::create_directory(File());  // a folder where the file should be
    auto store = SqliteKeyValueStore::Open(dir.path());
    EXPECT_FALSE(store.ok());
    EXPECT_NE(store.error().find(File().string()), std::string::npos) << store.error();

    WriteFile(dir.path() / "plain-file", "x");
    // Here the folder itself cannot exist, so the error is expected to name the folder, not the
    // database file.
    fs::path underFile = dir.path() / "plain-file" / "data";
    store = SqliteKeyValueStore::Open(underFile);
    EXPECT_FALSE(store.ok());
    EXPECT_NE(store.error().find(underFile.string()), std::string::npos) << store.error();
}

TEST_F(SqliteKeyValueStoreTest, ReadOnlyFolderIsReportedAtOpen) {
    if (geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
    fs::path locked = dir.path() / "locked";
    fs::create_directory(locked);
    // Mode 0500 lets the owner list and enter the folder but not create a file in it.
    ASSERT_EQ(chmod(locked.c_str(), 0500), 0);
    auto store = SqliteKeyValueStore::Open(locked);
    chmod(locked.c_str(), 0700);
    EXPECT_FALSE(store.ok());
    EXPECT_NE(store.error().find(locked.string()), std::string::npos) << store.error();
}

}  // namespace
}  // namespace zivad
