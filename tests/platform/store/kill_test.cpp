// A process killed at any moment loses no write it finished, and leaves a file that opens intact.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <random>

#include "platform/store/durable_store.hpp"
#include "platform/store/store.hpp"
#include "tests/platform/store/level_log.hpp"
#include "tests/platform/store/pipe_acks.hpp"
#include "tests/platform/store/sqlite_test_db.hpp"
#include "tests/platform/store/temp_dir.hpp"

namespace ft {
namespace {

namespace fs = std::filesystem;

// Each round: "counter", then "copy", then "half" (a float), each committed before the next. The counter
// is acknowledged through the pipe only once its write has returned. A flush now and then puts the kill
// inside a checkpoint too.
[[noreturn]] void WriteForever(const fs::path& file, int ackFd) {
    auto store = DurableStore::Open(file);
    if (!store->saving()) _exit(3);
    for (int32_t value = store->GetInt("counter") + 1;; ++value) {
        store->SetInt("counter", value);
        if (write(ackFd, &value, sizeof value) != sizeof value) _exit(4);
        store->SetInt("copy", value);
        store->SetFloat("half", static_cast<float>(value) / 2);
        if (value % 64 == 0) store->Flush();
    }
}

struct Round {
    int32_t acknowledged;  // the last counter value the child said was written
    int status;
};

Round KillChildAfter(const fs::path& file, int acksBeforeKill, int32_t previous) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        WriteForever(file, fds[1]);
    }
    close(fds[1]);
    int32_t last = test::ReadAcks(fds[0], acksBeforeKill, previous);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Writes acknowledged between our last read and the kill count as well.
    last = test::ReadAcks(fds[0], INT32_MAX, last);
    close(fds[0]);
    return {last, status};
}

TEST(SqliteStoreKill, EveryAcknowledgedWriteSurvivesSigkill) {
    test::TempDir dir;
    const fs::path file = dir / "progress.sqlite3";
    std::mt19937 random(20240611);
    int32_t acknowledged = 0;
    int32_t stored = 0;

    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Zero acknowledgements kills the child while it is still opening the file.
        const int acks = round % 8 == 0 ? 0 : std::uniform_int_distribution<int>(1, 300)(random);
        const Round result = KillChildAfter(file, acks, acknowledged);
        ASSERT_TRUE(WIFSIGNALED(result.status) && WTERMSIG(result.status) == SIGKILL)
            << "the writer stopped by itself, status " << result.status;
        acknowledged = result.acknowledged;

        ASSERT_EQ(test::RawDb(file).Text("PRAGMA integrity_check"), "ok");
        test::LevelLog log;
        auto store = DurableStore::Open(file);
        ASSERT_TRUE(store->saving());
        EXPECT_TRUE(log.lines.empty()) << log.lines.front().second;

        const int32_t counter = store->GetInt("counter");
        ASSERT_GE(counter, acknowledged);
        ASSERT_GE(counter, stored) << "a later round lost what an earlier one had";
        // Writes land in order: "copy" trails "counter" by at most one, "half" trails "copy".
        const int32_t copy = store->GetInt("copy");
        EXPECT_TRUE(copy == counter || copy == counter - 1) << counter << " " << copy;
        const float half = store->GetFloat("half");
        EXPECT_TRUE(half == copy / 2.0f || half == (copy - 1) / 2.0f || (copy == 0 && half == 0))
            << copy << " " << half;
        stored = counter;
    }
    RecordProperty("final_counter", stored);
    EXPECT_GT(stored, 40) << "the writer hardly ran; the test proved little";
}

// A child that writes two keys in one batch, says so, and waits to be killed: inside the batch, or
// after it ended.
[[noreturn]] void WriteBatchThenWait(const fs::path& file, int ackFd, bool endBatch) {
    Store::Use(DurableStore::Open(file));
    {
        StoreBatch batch;
        Store::SetInt("playerMoneyValue", 750);
        Store::SetInt("Player_2", 1);
        if (!endBatch && write(ackFd, &ackFd, sizeof ackFd) != sizeof ackFd) _exit(4);
        if (!endBatch) pause();
    }
    if (write(ackFd, &ackFd, sizeof ackFd) != sizeof ackFd) _exit(4);
    pause();
    _exit(5);
}

TEST(SqliteStoreKill, ABatchLandsWholeOrNotAtAll) {
    for (const bool endBatch : {false, true}) {
        SCOPED_TRACE(endBatch ? "killed after the batch" : "killed inside the batch");
        test::TempDir dir;
        const fs::path file = dir / "progress.sqlite3";
        DurableStore::Open(file)->SetInt("playerMoneyValue", 1000);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        if (child == 0) {
            close(fds[0]);
            WriteBatchThenWait(file, fds[1], endBatch);
        }
        close(fds[1]);
        ASSERT_EQ(test::ReadAcks(fds[0], 1, 0), fds[1]) << "the child never reached its batch";
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        close(fds[0]);

        auto store = DurableStore::Open(file);
        EXPECT_EQ(store->GetInt("playerMoneyValue"), endBatch ? 750 : 1000);
        EXPECT_EQ(store->HasKey("Player_2"), endBatch);
    }
}

}  // namespace
}  // namespace ft
