/*
 * Checks how the save folder is chosen from an argument and from an environment lookup passed in
 * as a callable, so each test supplies its own variables. The tests work under a TempDir and look
 * at the returned path; the table also checks that the folder now exists. A choice that cannot be
 * used has to come back as an error Result.
 */
#include "engine/storage/DataDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "support/TempDir.h"

namespace zivad {
namespace {

namespace fs = std::filesystem;

TEST(DataDirTest, PicksTheFirstSourceThatIsSetAndCreatesIt) {
    test::TempDir root("zivad-datadir");
    const std::string r = root.str();
    struct Case {
        const char* name;
        std::optional<std::string> argument;
        std::map<std::string, std::string> env;
        // The argument and ZIVAD_DATA_DIR are used as given, while XDG_DATA_HOME gains /zivad and
        // HOME gains /.local/share/zivad. Every row expects a different folder, so none can pass
        // on one created by an earlier row.
        fs::path expected;
    };
    const std::vector<Case> cases = {
        {"argument wins", r + "/arg", {{"ZIVAD_DATA_DIR", r + "/env"}, {"HOME", r + "/home"}}, r + "/arg"},
        {"game variable",
         std::nullopt,
         {{"ZIVAD_DATA_DIR", r + "/env"}, {"XDG_DATA_HOME", r + "/xdg"}},
         r + "/env"},
        {"xdg", std::nullopt, {{"XDG_DATA_HOME", r + "/xdg"}, {"HOME", r + "/home"}}, r + "/xdg/zivad"},
        {"empty is unset",
         std::nullopt,
         {{"ZIVAD_DATA_DIR", ""}, {"XDG_DATA_HOME", ""}, {"HOME", r + "/h1"}},
         r + "/h1/.local/share/zivad"},
        {"relative xdg ignored",
         std::nullopt,
         {{"XDG_DATA_HOME", "rel/xdg"}, {"HOME", r + "/h2"}},
         r + "/h2/.local/share/zivad"},
    };
    for (const Case& c : cases) {
        // An empty variable is handed over as an empty string, so skipping it is left to
        // ResolveDataDir.
        auto env = [&](const char* name) -> std::optional<std::string> {
            auto it = c.env.find(name);
            return it == c.env.end() ? std::nullopt : std::optional<std::string>(it->second);
        };
        Result<fs::path> dir = ResolveDataDir(c.argument, env);
        ASSERT_TRUE(dir.ok()) << c.name << ": " << dir.error();
        EXPECT_EQ(*dir, c.expected) << c.name;
        EXPECT_TRUE(fs::is_directory(c.expected)) << c.name;
    }
}

TEST(DataDirTest, RelativeArgumentBecomesAbsolute) {
    test::TempDir root("zivad-datadir");
    fs::path old = fs::current_path();
    fs::current_path(root.path());
    Result<fs::path> dir = ResolveDataDir(std::string("saves"), [](const char*) { return std::nullopt; });
    // The working directory belongs to the whole process, so it is put back before an ASSERT can
    // leave the test early.
    fs::current_path(old);
    ASSERT_TRUE(dir.ok()) << dir.error();
    EXPECT_EQ(*dir, root.path() / "saves");
}

TEST(DataDirTest, UnusableChoicesAreErrors) {
    test::TempDir root("zivad-datadir");
    std::ofstream(root.path() / "file") << "x";
    auto none = [](const char*) { return std::nullopt; };

    Result<fs::path> empty = ResolveDataDir(std::string(), none);
    EXPECT_FALSE(empty.ok());

    // A folder cannot be made beneath a regular file; the error has to name the path asked for.
    const std::string underFile = root.str() + "/file/data";
    Result<fs::path> blocked = ResolveDataDir(underFile, none);
    EXPECT_FALSE(blocked.ok());
    EXPECT_NE(blocked.error().find(underFile), std::string::npos) << blocked.error();

    Result<fs::path> isFile = ResolveDataDir(root.str() + "/file", none);
    EXPECT_FALSE(isFile.ok());
}

}  // namespace
}  // namespace zivad
