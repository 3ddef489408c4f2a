/*
 * Reads asset files and lists folders on the local disk. A read opens the name, checks what it
 * opened, then gathers the bytes until the end; a failure on the way comes out as an AssetError
 * naming the file. Listing asks for the kind of the path first, so a missing path or a plain file
 * gives an empty list. The reader holds no state, so one shared object, made on first use, serves
 * each call of local_files.
 */
#include "platform/engine/file_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/engine/asset_error.h"
#include "platform/engine/regular_file.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// Closes the descriptor on every way out.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

class LocalFiles final : public FileSource {
public:
    // Opened without blocking so that a pipe under a file's name cannot stall the reader;
    // fstat then says what the name really is.
    std::string read(const fs::path& file) const override {
        const Descriptor in{::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
        if (in.fd < 0) throw AssetError({{file.string(), "", "cannot read the file"}});
        struct stat info {};
        // Asks the open descriptor, not the path, so what is checked is what is read even if the
        // name is replaced meanwhile.
        if (::fstat(in.fd, &info) != 0) throw AssetError({{file.string(), "", "cannot read the file"}});
        if (!S_ISREG(info.st_mode))
            throw AssetError({{file.string(), "", "is " + kind_of_file(info.st_mode) + ", not a file"}});
        std::string text;
        char buffer[1 << 16];
        for (;;) {
            const ssize_t got = ::read(in.fd, buffer, sizeof buffer);
            if (got == 0) break;
            if (got < 0) {
                // A signal interrupted the call before it gave any bytes, so the same read is
                // tried again.
                if (errno == EINTR) continue;
                throw AssetError({{file.string(), "", std::string("cannot read the file: ") + std::strerror(errno)}});
            }
            text.append(buffer, static_cast<std::size_t>(got));
        }
        return text;
    }

    PathKind kind(const fs::path& path) const override {
        std::error_code unknown;
        // Follows symbolic links: a link to a file counts as File. With the error code, a path
        // that is not there gives Missing instead of an exception.
        const fs::file_status status = fs::status(path, unknown);
        if (fs::is_regular_file(status)) return PathKind::File;
        if (fs::is_directory(status)) return PathKind::Folder;
        return fs::exists(status) ? PathKind::Other : PathKind::Missing;
    }

    std::vector<fs::path> entries(const fs::path& folder, Depth depth) const override {
        std::vector<fs::path> found;
        if (kind(folder) != PathKind::Folder) return found;
        const auto add = [&](const fs::directory_entry& entry) { found.push_back(entry.path()); };
        if (depth == Depth::OneLevel)
            std::ranges::for_each(fs::directory_iterator(folder), add);
        else
            std::ranges::for_each(fs::recursive_directory_iterator(folder), add);
        // Directory iteration has no set order; sorting makes the result independent of the file
        // system.
        std::ranges::sort(found);
        return found;
    }
};

}  // namespace

std::shared_ptr<const FileSource> local_files() {
    static const auto local = std::make_shared<const LocalFiles>();
    return local;
}

}  // namespace engine
