/*
 * Two constexpr tables pair each script word with an enum value, and two linear lookups read them
 * in either direction, so reading and writing share one spelling.
 */
#pragma once
// The words scripts use for the advert network's channels and fills: `ads fill` reads
// them, and a recording writes them.
#include <array>
#include <optional>
#include <string_view>

#include "platform/admediation/network_settings.h"

namespace scenario {

inline constexpr std::array<std::pair<std::string_view, admediation::Channel>, 5> kChannelWords{{
    {"banner", admediation::Channel::Banner},
    {"interstitial", admediation::Channel::Interstitial},
    {"rewarded", admediation::Channel::Rewarded},
    {"appopen", admediation::Channel::AppOpen},
    {"native", admediation::Channel::Native},
}};

inline constexpr std::array<std::pair<std::string_view, admediation::Fill>, 3> kFillWords{{
    {"on", admediation::Fill::On},
    {"off", admediation::Fill::Off},
    {"fail-show", admediation::Fill::FailShow},
}};

// The match is exact, case included, so "Banner" finds nothing; an unknown word gives nullopt and
// the caller decides how to refuse it.
template <class Table>
auto value_of_word(const Table& table, std::string_view word) -> std::optional<decltype(table[0].second)> {
    for (const auto& [text, value] : table)
        if (text == word) return value;
    return std::nullopt;
}

// A value without a row gives an empty view; otherwise the view points at a string literal and
// stays valid.
template <class Table, class Value>
std::string_view word_of_value(const Table& table, Value value) {
    for (const auto& [text, v] : table)
        if (v == value) return text;
    return {};
}

}  // namespace scenario
