// The bounded cache behind rendered texts and open fonts.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/render/LruCache.h"

namespace zivad::test {
namespace {

// Checks the order in which a bounded cache drops entries, what its eviction callback is told, and
// how a keep predicate holds it above capacity. Each test fills a cache of two and counts
// evictions from outside. The transparent hash is there so that string keys can be looked up by
// string_view.
struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct Entry {
    int value;
    bool pinned = false;
};

TEST(RenderLruCache, DropsTheLeastRecentlyUsedAndSaysWhich) {
    std::vector<std::string> evicted;
    LruCache<std::string, Entry, Hash> cache(2, [&](const std::string& k, Entry&) { evicted.push_back(k); });
    cache.Insert("a", {1});
    cache.Insert("b", {2});
    ASSERT_NE(cache.Find(std::string_view("a")), nullptr);  // a is now the most recent
    cache.Insert("c", {3});
    EXPECT_EQ(evicted, (std::vector<std::string>{"b"}));
    EXPECT_TRUE(cache.Contains(std::string_view("a")));
    EXPECT_FALSE(cache.Contains(std::string_view("b")));
    EXPECT_EQ(cache.Find(std::string_view("c"))->value, 3);

    // The Find of c just above made it the newest, so shrinking to one has to drop a at once.
    cache.SetCapacity(1);
    EXPECT_EQ(evicted, (std::vector<std::string>{"b", "a"}));
    // Clear reports what it drops as well: c is the third eviction.
    cache.Clear();
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(evicted.size(), 3u);
}

TEST(RenderLruCache, KeptEntriesLetItRunOverUntilTrimmed) {
    int evictions = 0;
    LruCache<std::string, Entry, Hash> cache(
        2, [&](const std::string&, Entry&) { ++evictions; }, [](const Entry& e) { return e.pinned; });
    cache.Insert("a", {1, true});
    cache.Insert("b", {2, true});
    cache.Insert("c", {3, true});
    EXPECT_EQ(cache.size(), 3u);
    EXPECT_EQ(evictions, 0);
    // Find also refreshes use, so walking a, b, c in this order leaves a the oldest when Trim
    // runs.
    for (const char* k : {"a", "b", "c"}) cache.Find(std::string_view(k))->pinned = false;
    cache.Trim();
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_FALSE(cache.Contains(std::string_view("a"))) << "a was used least recently";
}

}  // namespace
}  // namespace zivad::test
