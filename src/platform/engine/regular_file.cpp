#include "platform/engine/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

std::string kind_of_file(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a regular file";
}

namespace {

[[noreturn]] void fail(const std::filesystem::path& file, const std::string& reason) {
    throw FileError("cannot write " + file.string() + ": " + reason);
}

}  // namespace

void write_regular_file(const std::filesystem::path& file, std::string_view bytes) {
    // Not truncated on opening: what the name is must be known first. Without blocking, so that
    // a pipe with no reader fails at once instead of waiting for one.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        const int reason = errno;
        struct stat info {};
        if (::stat(file.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
            fail(file, "is " + kind_of_file(info.st_mode) + ", not a file");
        fail(file, std::strerror(reason));
    }
    const auto close_and_fail = [&](const std::string& reason) {
        ::close(fd);
        fail(file, reason);
    };
    struct stat info {};
    if (::fstat(fd, &info) != 0) close_and_fail(std::strerror(errno));
    if (!S_ISREG(info.st_mode)) close_and_fail("is " + kind_of_file(info.st_mode) + ", not a file");
    if (::ftruncate(fd, 0) != 0) close_and_fail(std::strerror(errno));
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0) {
            if (errno == EINTR) continue;
            close_and_fail(std::strerror(errno));
        }
        done += static_cast<std::size_t>(wrote);
    }
    // A file system may report a failed write only here.
    if (::close(fd) != 0) fail(file, std::strerror(errno));
}

}  // namespace engine
