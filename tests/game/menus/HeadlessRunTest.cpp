// The executable run headless, as CI and a maintainer run it: the walk to the
// menu by itself, one line per scene, and the privacy prompt answered from the
// command line or the run stopped with a reason.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/storage/SqliteKeyValueStore.h"
#include "support/TempDir.h"

namespace zivad::test {
namespace {

struct RunResult {
    // Stays -1 when popen gives no pipe, and Run also sets it when the shell did not exit
    // normally, so neither case can pass for an expected 0 or 2.
    int exitCode = -1;
    std::string output;  // stdout and stderr
};

class HeadlessRun : public ::testing::Test {
protected:
    void SetUp() override {
        const char* bin = std::getenv("ZIVAD_BIN_DIR");
        if (!bin) GTEST_SKIP() << "ZIVAD_BIN_DIR is not set (ctest sets it)";
        program = std::filesystem::path(bin) / "app" / "zivad";
        if (!std::filesystem::exists(program)) GTEST_SKIP() << program << " is not built";
    }
    // Runs the program through the shell and waits for its end. The two paths are quoted to
    // survive spaces, while arguments is left bare so that "--region DE" splits into two words.
    RunResult Run(const std::string& arguments) {
        // A locale that asks nothing, so only --region decides.
        std::string command = "env LC_ALL= LANG=en_US.UTF-8 '" + program.string() +
                              "' --headless --frames 400 --data-dir '" + data.str() + "' " + arguments +
                              " 2>&1";
        RunResult result;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return result;
        char buffer[512];
        while (fgets(buffer, sizeof buffer, pipe)) result.output += buffer;
        // The pipe is read to its end first, so the child cannot block on a full pipe. pclose then
        // gives a wait status, not an exit code, hence the macros below.
        int status = pclose(pipe);
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return result;
    }
    std::filesystem::path program;
    // One directory per test, shared by its Run calls: an answer stored by one run is there for
    // the next.
    TempDir data;
};

TEST_F(HeadlessRun, WalksFromEntryThroughLoginToTheMenuByItself) {
    RunResult run = Run("");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The newline in the pattern keeps a longer scene name with the same beginning from matching.
    const size_t entry = run.output.find("scene: Entry\n");
    const size_t login = run.output.find("scene: Login\n");
    const size_t menu = run.output.find("scene: Menu\n");
    // npos is the largest size_t, so a missing scene has to stop the test before positions are
    // compared.
    ASSERT_NE(entry, std::string::npos) << run.output;
    ASSERT_NE(login, std::string::npos) << run.output;
    ASSERT_NE(menu, std::string::npos) << run.output;
    EXPECT_LT(entry, login);
    EXPECT_LT(login, menu);
    EXPECT_TRUE(std::filesystem::exists(data.path() / "analytics.jsonl"));
}

TEST_F(HeadlessRun, AListedRegionNeedsTheConsentOptionOnceAndOnlyOnce) {
    RunResult refused = Run("--region DE");
    EXPECT_EQ(refused.exitCode, 2) << refused.output;
    EXPECT_NE(refused.output.find("--consent"), std::string::npos) << refused.output;
    EXPECT_EQ(refused.output.find("scene: Login"), std::string::npos) << "stopped before logging in";

    RunResult answered = Run("--region DE --consent non-personalized");
    EXPECT_EQ(answered.exitCode, 0) << answered.output;
    EXPECT_NE(answered.output.find("scene: Menu\n"), std::string::npos) << answered.output;

    RunResult again = Run("--region DE");  // the stored answer is enough now
    EXPECT_EQ(again.exitCode, 0) << again.output;
    EXPECT_NE(again.output.find("scene: Menu\n"), std::string::npos) << again.output;
}

TEST_F(HeadlessRun, BadRegionAndConsentValuesAreRefused) {
    for (const char* arguments :
         {"--region G", "--region GBRX", "--region G-", "--consent yes", "--consent"}) {
        RunResult run = Run(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments << "\n" << run.output;
        // Stricter than the consent refusal above, which rules out just the Login scene: here not
        // even Entry may be reported.
        EXPECT_EQ(run.output.find("scene:"), std::string::npos) << arguments;
    }
}

}  // namespace
}  // namespace zivad::test
