#pragma once
// The debug log: one plain line per message with a level, fanned out to sinks.
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };
std::string_view to_string(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string text;
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(const LogLine& line) = 0;
};

// "info: text" on standard error.
class ConsoleSink : public LogSink {
public:
    void write(const LogLine& line) override;
};

class FileSink : public LogSink {
public:
    explicit FileSink(const std::string& path);
    void write(const LogLine& line) override;

private:
    std::ofstream out_;
};

// Keeps every line, for tests and the scenario runner.
// The latest lines, for tests and `expect log`: a game left running for days logs without end,
// so the oldest lines go once there are twice kKept.
class MemorySink : public LogSink {
public:
    static constexpr std::size_t kKept = 10'000;

    void write(const LogLine& line) override;
    // Kept lines, oldest first; lines()[0] is line number dropped() of all written.
    const std::vector<LogLine>& lines() const { return lines_; }
    std::size_t dropped() const { return dropped_; }
    std::size_t written() const { return dropped_ + lines_.size(); }
    void clear();

private:
    std::vector<LogLine> lines_;
    std::size_t dropped_ = 0;
};

class Log {
public:
    void add_sink(std::shared_ptr<LogSink> sink) { sinks_.push_back(std::move(sink)); }
    void write(LogLevel level, std::string text);
    void info(std::string text) { write(LogLevel::Info, std::move(text)); }
    void warning(std::string text) { write(LogLevel::Warning, std::move(text)); }
    void error(std::string text) { write(LogLevel::Error, std::move(text)); }

private:
    std::vector<std::shared_ptr<LogSink>> sinks_;
};

}  // namespace engine
