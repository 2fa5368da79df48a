// A process killed at any moment leaves the store holding exactly one flushed state: every key
// of one flush, none of a later one, and nothing older than the last flush that returned.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>

#include <chrono>
#include <random>
#include <thread>

#include "engine/store/SettingsStore.h"
#include "tests/store/StoreTestSupport.h"

using engine::SettingsStore;

namespace {

constexpr int kKeys = 200;
constexpr int kRuns = 60;

std::string keyName(int i) { return "map_1_chessboard_" + std::to_string(i); }

/// The writer: sets every key to generation g, flushes, tells the parent g, then g+1, ...
/// until it is killed (or, as a safety net, after ten seconds).
[[noreturn]] void writeGenerations(const std::string& path, int reportFd) {
    auto store = SettingsStore::open(path);
    int g = store->getIntegerForKey(keyName(0)) + 1;
    auto stop = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < stop) {
        for (int i = 0; i < kKeys; ++i) store->setIntegerForKey(keyName(i), g);
        if (store->flush() && write(reportFd, &g, sizeof g) != sizeof g) break;
        ++g;
    }
    _exit(0);
}

TEST(StoreCrashTest, AKilledWriterLeavesOneWholeFlushedState) {
    storetest::TempDir dir;
    const std::string path = dir.file("settings.db");
    std::mt19937 timing(std::random_device{}());
    std::uniform_int_distribution<int> delayUs(0, 30000);

    int stored = 0;  // the generation on file after the previous run
    for (int run = 0; run < kRuns; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            writeGenerations(path, fds[1]);
        }
        close(fds[1]);
        int acknowledged = stored;  // the last generation whose flush returned true
        int g;
        // Every fourth run kills at once, while the writer may still be opening the file. The
        // others first wait for the writer's first flush, however slow the machine, so that
        // the kill lands among writes.
        if (run % 4 != 0) {
            pollfd ready{fds[0], POLLIN, 0};
            if (poll(&ready, 1, 10000) == 1 && read(fds[0], &g, sizeof g) == sizeof g) acknowledged = g;
            std::this_thread::sleep_for(std::chrono::microseconds(delayUs(timing)));
        }
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself";

        while (read(fds[0], &g, sizeof g) == sizeof g) acknowledged = g;
        close(fds[0]);

        auto store = SettingsStore::open(path);
        ASSERT_FALSE(store->report().recovered) << store->report().message;
        int first = store->getIntegerForKey(keyName(0), -1);
        if (first == -1) {
            // Killed before any flush of the very first writer: nothing at all on file.
            ASSERT_EQ(stored, 0);
            ASSERT_EQ(acknowledged, 0);
            for (int i = 0; i < kKeys; ++i) ASSERT_EQ(store->getIntegerForKey(keyName(i), -1), -1);
            continue;
        }
        for (int i = 0; i < kKeys; ++i)
            ASSERT_EQ(store->getIntegerForKey(keyName(i), -1), first) << "key " << i << " of a mix";
        // A flush that returned survives the kill; at most the one under way may also have landed.
        ASSERT_GE(first, acknowledged);
        ASSERT_LE(first, acknowledged + 1);
        ASSERT_GE(first, stored) << "the generation went backwards";
        stored = first;
    }
    // The kills must have landed among the writes, not only before or after them.
    EXPECT_GT(stored, kRuns / 2);
}

}  // namespace
