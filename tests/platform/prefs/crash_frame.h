#pragma once

#include <array>
#include <string_view>

// What the crash writer stores each frame: every number key holds the frame number and the
// label key its decimal text, all committed together.
namespace prefs_test::crash_frame {

inline constexpr std::array<std::string_view, 8> number_keys = {"frame.0", "frame.1", "frame.2", "frame.3",
                                                                "frame.4", "frame.5", "frame.6", "frame.7"};
inline constexpr std::string_view label_key = "frame.label";

}  // namespace prefs_test::crash_frame
