#pragma once
// A recording on its way to disk. The game hands over whole frames of text, which
// wait in memory; a thread of the file's own writes them out every few seconds and
// at the end. So a frame never waits for the disk, and a game that is killed leaves
// a file of whole frames that replays up to where it stopped.
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

namespace app {

class RecordingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class RecordingFile {
public:
    static constexpr std::chrono::milliseconds kFlushEvery{2000};

    // Creates FILE, or empties it; throws RecordingError naming it and the reason.
    explicit RecordingFile(const std::filesystem::path& file, std::chrono::milliseconds flush_every = kFlushEvery);
    ~RecordingFile();
    RecordingFile(const RecordingFile&) = delete;
    RecordingFile& operator=(const RecordingFile&) = delete;

    // Text that ends on a whole line; it reaches the file with the next flush.
    void append(std::string_view text);
    // Has what was appended written out now, without waiting for it.
    void flush_soon();
    // Writes out what was appended, on the caller's thread, and returns once it is written.
    void flush();
    // Writes everything appended and closes the file; later appends are dropped.
    void finish();

    const std::filesystem::path& path() const { return path_; }
    // The first write that failed, once the flusher has met one.
    std::optional<std::string> problem() const;

private:
    void flush_loop();
    void write_waiting();
    void write_out(const std::string& text);

    std::filesystem::path path_;
    int fd_ = -1;
    std::chrono::milliseconds flush_every_;
    std::mutex write_mutex_;  // held by whoever writes writing_ out
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::string waiting_;  // appended, not yet written
    std::string writing_;  // the writer's side; swapped with waiting_, so neither reallocates
    bool flush_asked_ = false;
    bool finishing_ = false;
    std::optional<std::string> problem_;
    std::thread flusher_;
};

}  // namespace app
