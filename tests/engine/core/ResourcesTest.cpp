// Content loading by resource path, and its errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/resources/Resources.h"
#include "support/TempDir.h"

namespace zivad::test {
namespace {

// Gives each test its own small asset tree and points the static assets root at it. TearDown puts
// the default root back while dir still exists, so tests that run later in the process don't look
// in this folder.
class ResourceFiles : public ::testing::Test {
protected:
    TempDir dir;
    void SetUp() override {
        std::filesystem::create_directories(dir.path() / "Resources/JSON/Static Data");
        Write("Resources/JSON/Static Data/guns.json", R"({"zeta": 1, "alpha": 2, "mid": 3})");
        Write("Resources/JSON/broken.json", R"({"a": [1, 2,)");
        Write("Resources/Text/tips.txt", "hello");
        Resources::SetAssetsRoot(dir.str());
    }
    void TearDown() override { Resources::SetAssetsRoot(ZIVAD_DEFAULT_ASSETS); }
    // Creates missing parent folders first, since an ofstream can't. Opening truncates, so a
    // second call for the same path replaces the file, and the temporary stream is closed by the
    // end of the statement, before anything reads it.
    void Write(const std::string& rel, const std::string& text) {
        std::filesystem::create_directories((dir.path() / rel).parent_path());
        std::ofstream(dir.path() / rel) << text;
    }
};

TEST_F(ResourceFiles, LoadsJsonKeepingKeyOrderAndTextWithoutExtension) {
    auto json = Resources::LoadJson("JSON/Static Data/guns");
    ASSERT_TRUE(json) << json.error();
    std::vector<std::string> keys;
    for (auto& [k, v] : json->items()) keys.push_back(k);
    // Sorted keys would come out as alpha, mid, zeta, so this order shows that the file's own
    // order is kept.
    EXPECT_EQ(keys, (std::vector<std::string>{"zeta", "alpha", "mid"}));
    auto text = Resources::LoadText("Text/tips");
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "hello");
}

TEST_F(ResourceFiles, ErrorsNameThePath) {
    struct Case {
        const char* path;
        const char* mentions;
    };
    const Case cases[] = {
        {"JSON/missing", "not found"},
        {"JSON/broken", "malformed JSON"},
        {"../outside", "not a valid resource path"},
        {"/etc/passwd", "not a valid resource path"},
        {"", "not a valid resource path"},
    };
    for (const Case& c : cases) {
        auto r = Resources::LoadJson(c.path);
        ASSERT_FALSE(r) << c.path;
        EXPECT_NE(r.error().find(c.mentions), std::string::npos) << r.error();
        // The path is looked for inside quotes, so even the empty path must show up in its
        // message, as ''.
        EXPECT_NE(r.error().find(std::string("'") + c.path + "'"), std::string::npos) << r.error();
    }
}

TEST_F(ResourceFiles, CachedJsonIsReadOnce) {
    auto first = Resources::LoadJsonCached("JSON/Static Data/guns");
    ASSERT_TRUE(first);
    Write("Resources/JSON/Static Data/guns.json", R"({"changed": true})");
    auto second = Resources::LoadJsonCached("JSON/Static Data/guns");
    // Both calls must give the same object, not just equal content, although the file was
    // rewritten in between.
    EXPECT_EQ(first->get(), second->get());
    EXPECT_FALSE(Resources::LoadJsonCached("JSON/broken"));
}

}  // namespace
}  // namespace zivad::test
