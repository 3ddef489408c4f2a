// `boulevard play` in a window under Xvfb while another process holds the saved progress
// locked: the player is told which keys were not saved, and the exit status says so.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "app_files.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The sound slider is moved once the main menu shows, then the window closes.
constexpr const char* kInput = R"(1.0 click 1216 60
5.0 click 260 322
5.3 click 1216 60
5.6 click 700 224
6.5 close
)";

// Holds the store's write lock, as another copy of the game in the middle of a write would.
class WriteLock {
public:
    explicit WriteLock(const fs::path& store) {
        EXPECT_EQ(sqlite3_open(store.c_str(), &db_), SQLITE_OK);
        sqlite3_busy_timeout(db_, 5000);
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
    }
    ~WriteLock() {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

private:
    sqlite3* db_ = nullptr;
};

TEST(LockedStore, PlayNamesTheUnsavedKeysAndEndsWithStatusOne) {
    if (std::system("command -v xvfb-run > /dev/null") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    app_test::Folder folder;
    const fs::path store = folder.path() / "prefs.sqlite3";
    const fs::path input = folder.write("input.txt", kInput);
    const fs::path out = folder.path() / "out.txt", err = folder.path() / "err.txt";
    std::string shell = "/bin/sh", dash_c = "-c";
    std::string command =
        "exec xvfb-run -a -s '-screen 0 1280x720x24' env SDL_AUDIODRIVER=dummy "
        "ASAN_OPTIONS=detect_leaks=0 XDG_STATE_HOME='" +
        (folder.path() / "state").string() + "' XDG_CONFIG_HOME='" + (folder.path() / "config").string() + "' '" +
        std::string(BOULEVARD_EXECUTABLE) + "' play --prefs '" + store.string() + "' --autoplay '" + input.string() +
        "' > '" + out.string() + "' 2> '" + err.string() + "'";
    char* argv[] = {shell.data(), dash_c.data(), command.data(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, shell.c_str(), nullptr, nullptr, argv, environ), 0);

    // The good copy is made once the game has opened its store; from then on it is locked.
    fs::path copy = store;
    copy += ".bak";
    int status = 0;
    bool ended = false;
    for (int polls = 0; polls < 6000 && !fs::exists(copy) && !ended; ++polls) {
        ended = waitpid(pid, &status, WNOHANG) == pid;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_FALSE(ended) << app_test::read_text(out) << app_test::read_text(err);
    {
        const WriteLock lock(store);
        waitpid(pid, &status, 0);
    }
    ASSERT_TRUE(WIFEXITED(status));
    const std::string said = app_test::read_text(out), complaint = app_test::read_text(err);
    EXPECT_EQ(WEXITSTATUS(status), 1) << said << complaint;
    EXPECT_EQ(said.find("progress saved"), std::string::npos) << said;
    EXPECT_NE(complaint.find("boulevard: progress not saved: "), std::string::npos) << complaint;
    EXPECT_NE(complaint.find("soundvolume"), std::string::npos) << complaint;
}

}  // namespace
