// Behaviour both backends share: what a reader sees after each kind of change.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/storage/SqliteKeyValueStore.h"
#include "support/TempDir.h"

namespace zivad {
namespace {

using namespace std::string_literals;

struct MemoryBackend {
    std::unique_ptr<KeyValueStore> Make() { return std::make_unique<MemoryKeyValueStore>(); }
};

// The folder is a member so that it lasts as long as the fixture that holds this backend, not just
// for the call to Make().
struct SqliteBackend {
    test::TempDir dir{"zivad-kv"};
    std::unique_ptr<KeyValueStore> Make() {
        auto store = SqliteKeyValueStore::Open(dir.path());
        EXPECT_TRUE(store.ok()) << store.error();
        return std::move(store).value();
    }
};

template <typename Backend>
class KeyValueStoreTest : public ::testing::Test {
protected:
    // Must stay above store: members are initialised in this order, and store's initialiser calls
    // backend.Make(). Destruction runs the other way, so the SQLite store closes before its folder
    // goes.
    Backend backend;
    std::unique_ptr<KeyValueStore> store = backend.Make();
};

using Backends = ::testing::Types<MemoryBackend, SqliteBackend>;
TYPED_TEST_SUITE(KeyValueStoreTest, Backends);

TYPED_TEST(KeyValueStoreTest, ReadsSeeChangesBeforeAnyFlush) {
    // The fixture is a template here, so its members are reachable only through this->.
    KeyValueStore& kv = *this->store;
    EXPECT_FALSE(kv.HasKey("volume"));
    EXPECT_EQ(kv.Get("volume"), std::nullopt);
    EXPECT_EQ(kv.Get("volume", "1"), "1");

    ASSERT_TRUE(kv.Set("volume", "0.5").ok());
    ASSERT_TRUE(kv.Set("name", "").ok());
    EXPECT_TRUE(kv.HasKey("volume"));
    EXPECT_EQ(kv.Get("volume", "1"), "0.5");
    // An empty value is a value, not a missing key.
    EXPECT_TRUE(kv.HasKey("name"));
    EXPECT_EQ(kv.Get("name", "fallback"), "");

    // Overwriting replaces the entry: two keys were set, and Size() stays 2.
    ASSERT_TRUE(kv.Set("volume", "0.25").ok());
    EXPECT_EQ(kv.Get("volume"), "0.25");
    EXPECT_EQ(kv.Size(), 2u);

    // Deleting an absent key changes nothing, so the size goes from 2 to 1, not to 0.
    kv.DeleteKey("volume");
    kv.DeleteKey("never-there");
    EXPECT_FALSE(kv.HasKey("volume"));
    EXPECT_EQ(kv.Size(), 1u);

    kv.DeleteAll();
    EXPECT_FALSE(kv.HasKey("name"));
    EXPECT_EQ(kv.Size(), 0u);
    ASSERT_TRUE(kv.Set("after", "clear").ok());
    EXPECT_EQ(kv.Get("after"), "clear");
    EXPECT_TRUE(kv.Flush().ok());
}

TYPED_TEST(KeyValueStoreTest, KeysAndValuesAreArbitraryBytes) {
    KeyValueStore& kv = *this->store;
    // The s suffix keeps the bytes after the NUL; a plain literal would turn into just "k". The
    // value holds SQL with a closing quote, which would break a statement built by pasting text
    // together.
    const std::string key = "k\0ey\xff"s;
    const std::string value = "v\0al\x01\xfe\n'; DROP TABLE prefs; --"s;
    ASSERT_TRUE(kv.Set(key, value).ok());
    ASSERT_TRUE(kv.Set("k"s, "other").ok());  // a prefix of the key up to its NUL is another key
    ASSERT_TRUE(kv.Flush().ok());
    EXPECT_EQ(kv.Get(key), value);
    EXPECT_EQ(kv.Get("k"), "other");
}

TYPED_TEST(KeyValueStoreTest, OversizedEntriesAreRefusedAndChangeNothing) {
    KeyValueStore& kv = *this->store;
    ASSERT_TRUE(kv.Set("big", "small").ok());
    // Both refused entries are one byte over their limit. The old value, the size and a later
    // Flush() show that a refused Set leaves nothing behind.
    EXPECT_FALSE(kv.Set("big", std::string(KeyValueStore::MAX_VALUE_BYTES + 1, 'x')).ok());
    EXPECT_FALSE(kv.Set(std::string(KeyValueStore::MAX_KEY_BYTES + 1, 'k'), "v").ok());
    EXPECT_EQ(kv.Get("big"), "small");
    EXPECT_EQ(kv.Size(), 1u);
    EXPECT_TRUE(kv.Flush().ok());
}

TEST(MemoryKeyValueStoreTest, FlushedValuesAreWhatSurvivesAReopen) {
    MemoryKeyValueStore kv;
    ASSERT_TRUE(kv.Set("a", "1").ok());
    ASSERT_TRUE(kv.Flush().ok());
    ASSERT_TRUE(kv.Set("a", "2").ok());
    ASSERT_TRUE(kv.Set("b", "3").ok());
    EXPECT_EQ(kv.FlushCount(), 1);

    // A reopen is played by building a second store from the first one's flushed values. The
    // changes to "a" and "b" came after the flush, so only a=1 carries over.
    MemoryKeyValueStore reopened(kv.FlushedValues());
    EXPECT_EQ(reopened.Get("a"), "1");
    EXPECT_FALSE(reopened.HasKey("b"));
}

}  // namespace
}  // namespace zivad
