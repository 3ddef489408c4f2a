#pragma once
// Rewrites a HUD label in place from a printf format, so a label that changes every
// frame reuses its text's storage instead of allocating.
#include <algorithm>
#include <array>
#include <cstdio>

#include "platform/engine/ui.h"

namespace gameplay {

template <class... Args>
void write_label(engine::Text& label, const char* format, Args... args) {
    std::array<char, 64> buffer{};
    const int written = std::snprintf(buffer.data(), buffer.size(), format, args...);
    label.text.assign(buffer.data(), static_cast<std::size_t>(std::clamp(written, 0, int{buffer.size()} - 1)));
}

}  // namespace gameplay
