// Saved progress on a file system that fills up: what fits is kept, what does not is named and
// the run fails. A small tmpfs stands in for the full disk, so this needs root.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>
#include <string>

#include "app/scenario/runner.h"
#include "app/session.h"
#include "app_files.h"
#include "platform/prefs/pref_store.h"
#include "support/integrity.h"

namespace {

namespace fs = std::filesystem;

// Owns one mount for its lifetime: the constructor makes it and the destructor takes it away.
class SmallFileSystem {
public:
    explicit SmallFileSystem(fs::path where) : where_(std::move(where)) {
        fs::create_directory(where_);
        mounted_ = ::mount("tmpfs", where_.c_str(), "tmpfs", 0, "size=256k") == 0;
        // Reads errno directly after the failed mount, before another call can change it, and
        // keeps the text for the skip message.
        if (!mounted_) error_ = std::strerror(errno);
    }
    ~SmallFileSystem() {
        // MNT_DETACH takes the mount out of the folder tree even if a file on it is still open.
        if (mounted_) ::umount2(where_.c_str(), MNT_DETACH);
    }
    // A copy would unmount the same place a second time.
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;
    bool mounted() const { return mounted_; }
    const std::string& error() const { return error_; }

private:
    fs::path where_;
    bool mounted_ = false;
    std::string error_;
};

TEST(FullDisk, TheRunNamesTheKeysItCouldNotSaveAndFails) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs as a full disk needs root";
    app_test::Folder folder;
    // Declared after folder and so destroyed before it: the mount is gone by the time the folder
    // is deleted.
    const SmallFileSystem disk(folder.path() / "small");
    // Root alone may not be enough, for example in a container that forbids mounts.
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs: " << disk.error();
    const fs::path store = folder.path() / "small" / "prefs.sqlite3";
    // The frame between the two settings lets cash be saved before big is set. That value is 1
    // MiB, four times the 256 KiB of the file system, so it cannot fit.
    const fs::path script = folder.write("fill.scn", "set pref cash int 7\nframes 1\nset pref big string \"" +
                                                         std::string(1 << 20, 'x') + "\"\nframes 2\n");

    scenario::RunOptions options;
    options.assets = app::default_assets();
    options.prefs_file = store;
    options.quiet = true;
    std::ostringstream out, err;
    EXPECT_EQ(scenario::run_scripts(options, {script.string()}, out, err), 1);
    EXPECT_NE(err.str().find("database or disk is full"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("boulevard: progress not saved: big\n"), std::string::npos) << err.str();

    // Reopens the store to show that the failed write left a sound database, with the earlier
    // value kept and the large one absent rather than cut short.
    EXPECT_EQ(support::integrity_of(store), "ok");
    const auto saved = prefs::PrefStore::open(store);
    EXPECT_FALSE(saved->notice());
    EXPECT_EQ(saved->get_int("cash"), 7);
    EXPECT_FALSE(saved->has_key("big"));
}

}  // namespace
