/*
 * Moves text from the game to disk through two buffers. append adds to waiting_ under mutex_; the
 * flusher thread, or a caller of flush, swaps that buffer with the empty writing_ and writes it
 * out with only write_mutex_ held. The flusher wakes on its timer, on request or when waiting_ is
 * over half full, and finish joins it before closing the descriptor.
 */
#include "app/recording_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace app {

namespace {

// Several seconds of frames, so that steady play never grows the buffers.
constexpr std::size_t kBufferBytes = 256 * 1024;

}  // namespace

RecordingFile::RecordingFile(const std::filesystem::path& file, std::chrono::milliseconds flush_every)
    : path_(file), flush_every_(flush_every) {
    fd_ = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd_ < 0) throw RecordingError("cannot record to " + file.string() + ": " + std::strerror(errno));
    waiting_.reserve(kBufferBytes);
    writing_.reserve(kBufferBytes);
    // Started last, since the thread uses the descriptor and both buffers at once; a failed open
    // throws before any thread exists.
    flusher_ = std::thread([this] { flush_loop(); });
}

RecordingFile::~RecordingFile() { finish(); }

void RecordingFile::append(std::string_view text) {
    bool half_full = false;
    {
        const std::lock_guard lock(mutex_);
        if (finishing_) return;
        waiting_.append(text);
        half_full = waiting_.size() > kBufferBytes / 2;
    }
    // A burst flushes early, before the buffer has to grow.
    if (half_full) wake_.notify_one();
}

void RecordingFile::flush_soon() {
    {
        const std::lock_guard lock(mutex_);
        flush_asked_ = true;
    }
    wake_.notify_one();
}

void RecordingFile::finish() {
    {
        const std::lock_guard lock(mutex_);
        // The destructor calls this again after an explicit finish, and a second join would throw.
        if (finishing_) return;
        finishing_ = true;
    }
    wake_.notify_one();
    flusher_.join();
    // The thread is gone by now, so problem_ needs no lock; an earlier write error is kept over
    // this one.
    if (::close(fd_) != 0 && !problem_) problem_ = std::strerror(errno);
}

std::optional<std::string> RecordingFile::problem() const {
    const std::lock_guard lock(mutex_);
    return problem_;
}

void RecordingFile::flush() { write_waiting(); }

// Locks in one order, the writer's first, wherever both are taken.
void RecordingFile::write_waiting() {
    const std::lock_guard writer(write_mutex_);
    {
        const std::lock_guard lock(mutex_);
        // writing_ was cleared but kept its capacity, so appenders wait for a swap and not for the
        // disk.
        writing_.swap(waiting_);
    }
    write_out(writing_);
    writing_.clear();
}

void RecordingFile::flush_loop() {
    for (;;) {
        bool last = false;
        {
            std::unique_lock lock(mutex_);
            wake_.wait_for(lock, flush_every_,
                           [this] { return finishing_ || flush_asked_ || waiting_.size() > kBufferBytes / 2; });
            flush_asked_ = false;
            // Once finishing, nothing more comes in: this is the last of it.
            last = finishing_;
        }
        write_waiting();
        if (last) return;
    }
}

// A short write continues from where it stopped: 600 of 1000 bytes taken leaves 400 for the next
// turn. On an error the rest of this text is given up.
void RecordingFile::write_out(const std::string& text) {
    const char* next = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(fd_, next, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            const std::lock_guard lock(mutex_);
            if (!problem_) problem_ = written < 0 ? std::strerror(errno) : "nothing could be written";
            return;
        }
        next += written;
        left -= static_cast<std::size_t>(written);
    }
}

}  // namespace app
