// What a game left running for days keeps of its log: the latest lines, and an exact count.
#include "platform/engine/log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(MemorySink, KeepsTheLatestLinesAndCountsThemAll) {
    engine::MemorySink sink;
    const std::size_t written = 3 * engine::MemorySink::kKept + 7;
    for (std::size_t i = 0; i < written; ++i) sink.write({engine::LogLevel::Info, std::to_string(i)});
    EXPECT_LE(sink.lines().size(), 2 * engine::MemorySink::kKept);
    EXPECT_GE(sink.lines().size(), engine::MemorySink::kKept);
    EXPECT_EQ(sink.written(), written);
    EXPECT_EQ(sink.lines().front().text, std::to_string(sink.dropped()));
    EXPECT_EQ(sink.lines().back().text, std::to_string(written - 1));
}

}  // namespace
