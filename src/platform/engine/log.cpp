/*
 * Passes each message as one line to the sinks in the order they were added, which print it,
 * append it to a file or keep it in memory.
 */
#include "platform/engine/log.h"

#include <iostream>
#include <stdexcept>

namespace engine {

void MemorySink::write(const LogLine& line) {
    // At 20,000 lines the oldest 10,000 go in one erase, so the shift is paid once per 10,000
    // writes.
    if (lines_.size() >= 2 * kKept) {
        lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(kKept));
        dropped_ += kKept;
    }
    lines_.push_back(line);
}

void MemorySink::clear() {
    // Added before the clear empties the count, so written() never falls back.
    dropped_ += lines_.size();
    lines_.clear();
}

std::string_view to_string(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void ConsoleSink::write(const LogLine& line) { std::cerr << to_string(line.level) << ": " << line.text << '\n'; }

FileSink::FileSink(const std::string& path) : out_(path, std::ios::app) {
    if (!out_) throw std::runtime_error("cannot open the log file " + path);
}

// std::endl flushes, so lines already written survive a crash.
void FileSink::write(const LogLine& line) { out_ << to_string(line.level) << ": " << line.text << std::endl; }

void Log::write(LogLevel level, std::string text) {
    const LogLine line{level, std::move(text)};
    for (const auto& sink : sinks_) sink->write(line);
}

}  // namespace engine
