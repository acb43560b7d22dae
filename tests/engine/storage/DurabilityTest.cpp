// A child process saves in a loop and is killed at random moments; whatever it
// had flushed must still be there, and a flush cut short must be all or nothing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <thread>

#include "engine/storage/SqliteKeyValueStore.h"
#include "support/TempDir.h"

namespace zivad {
namespace {

constexpr int KEY_COUNT = 5;
constexpr int ROUNDS = 200;

std::string KeyName(int i) {
    return "counter_" + std::to_string(i);
}

// Runs in the child: continue from what is on disk, report each flush done.
[[noreturn]] void SaveForever(const std::filesystem::path& dir, SyncLevel sync, int reportFd) {
    auto opened = SqliteKeyValueStore::Open(dir, {.sync = sync});
    if (!opened) _exit(2);
    SqliteKeyValueStore& store = **opened;
    int64_t counter = std::stoll(store.Get(KeyName(0), "0"));
    // A value of a few hundred bytes makes each commit span more than one page.
    const std::string padding(600, 'p');
    for (;;) {
        ++counter;
        for (int i = 0; i < KEY_COUNT; ++i) {
            if (!store.Set(KeyName(i), std::to_string(counter) + ":" + padding)) _exit(3);
        }
        if (!store.Flush()) _exit(4);
        if (write(reportFd, &counter, sizeof counter) != sizeof counter) _exit(5);
    }
}

class DurabilityTest : public ::testing::TestWithParam<SyncLevel> {};

TEST_P(DurabilityTest, KilledWriterNeverLosesAFlushOrTearsOne) {
    test::TempDir dir("zivad-kill");
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delayUs(0, 3000);
    // Most rounds first wait for a few flushes, so that however slow the
    // machine (sanitizers, a loaded CI box) the kill lands among flushes and
    // not only while the writer opens its file.
    std::uniform_int_distribution<int> flushesFirst(0, 4);
    int64_t acknowledged = 0;  // the last flush the writer reported, over all rounds
    int roundsWithFlushes = 0;

    for (int round = 0; round < ROUNDS; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            SaveForever(dir.path(), GetParam(), fds[1]);
        }
        close(fds[1]);
        const int64_t before = acknowledged;
        int64_t value = 0;
        for (int wait = flushesFirst(random); wait > 0; --wait) {
            if (read(fds[0], &value, sizeof value) != sizeof value) break;
            acknowledged = value;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped by itself, exit code " << WEXITSTATUS(status);

        while (read(fds[0], &value, sizeof value) == sizeof value) acknowledged = value;
        close(fds[0]);
        if (acknowledged > before) ++roundsWithFlushes;

        auto opened = SqliteKeyValueStore::Open(dir.path());
        ASSERT_TRUE(opened.ok()) << "round " << round << ": " << opened.error();
        SqliteKeyValueStore& store = **opened;
        if (acknowledged == 0 && !store.HasKey(KeyName(0))) continue;  // killed before the first flush ever
        const std::string first = store.Get(KeyName(0), "missing");
        for (int i = 1; i < KEY_COUNT; ++i)
            ASSERT_EQ(store.Get(KeyName(i), "missing"), first) << "round " << round << ": a flush was torn";
        int64_t onDisk = std::stoll(first);
        // Killed after the commit but before the report: one ahead is fine.
        ASSERT_TRUE(onDisk == acknowledged || onDisk == acknowledged + 1)
            << "round " << round << ": disk holds " << onDisk << ", last acknowledged " << acknowledged;
        acknowledged = onDisk;
    }
    // Guard against a test that only ever killed the writer while it opened.
    EXPECT_GT(roundsWithFlushes, ROUNDS / 4);
}

INSTANTIATE_TEST_SUITE_P(SyncLevels, DurabilityTest, ::testing::Values(SyncLevel::Normal, SyncLevel::Full),
                         [](const auto& info) {
                             return info.param == SyncLevel::Normal ? "Normal" : "Full";
                         });

}  // namespace
}  // namespace zivad
