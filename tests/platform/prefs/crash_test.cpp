// Kills a process that commits frame after frame, at random moments, and checks that every
// kill leaves a healthy store holding whole frames only.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "platform/prefs/crash_frame.h"
#include "platform/prefs/pref_store.h"
#include "support/integrity.h"
#include "support/temp_dir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
namespace crash_frame = prefs_test::crash_frame;

constexpr int rounds = 60;
constexpr int longest_sleep_us = 20000;

// Starts the writer on `file`, waits until it has committed once, lets it run for `run_for`,
// then kills it with SIGKILL. Fails the test when the writer ends in any other way.
void run_writer_and_kill(const fs::path& file, std::chrono::microseconds run_for) {
    int started[2];
    ASSERT_EQ(pipe2(started, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, started[1], STDOUT_FILENO);
    std::string program = BOULEVARD_CRASH_WRITER;
    std::string store = file.string();
    char* argv[] = {program.data(), store.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(started[1]);
    if (spawned != 0) {
        close(started[0]);
        FAIL() << "cannot start " << program;
    }

    char byte = 0;
    const bool has_written = read(started[0], &byte, 1) == 1;
    close(started[0]);
    if (has_written) {
        std::this_thread::sleep_for(run_for);
        kill(pid, SIGKILL);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(has_written) << "the writer ended before its first commit, status " << status;
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer status " << status;
}

TEST(PrefStoreCrash, KilledWriterLeavesWholeFramesOnly) {
    const prefs_test::TempDir dir;
    const fs::path file = dir / "prefs.sqlite3";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> sleep_us(0, longest_sleep_us);

    int32_t last_frame = 0;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_NO_FATAL_FAILURE(run_writer_and_kill(file, std::chrono::microseconds(sleep_us(random))));

        ASSERT_EQ(support::integrity_of(file), "ok");
        const auto store = prefs::PrefStore::open(file);
        ASSERT_FALSE(store->notice()) << *store->notice();
        const int32_t frame = store->get_int(crash_frame::number_keys[0]);
        for (const auto key : crash_frame::number_keys) ASSERT_EQ(store->get_int(key), frame) << key;
        ASSERT_EQ(store->get_string(crash_frame::label_key), std::to_string(frame));
        // The writer had committed at least one frame past the last round's before it was killed.
        ASSERT_GT(frame, last_frame);
        last_frame = frame;
    }
}

}  // namespace
