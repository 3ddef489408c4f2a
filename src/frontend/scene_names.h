#pragma once
#include <string_view>

// The names the game loads scenes by.
namespace scenes {

inline constexpr std::string_view splash = "splash";
inline constexpr std::string_view garage = "RCC City (Car Selection with Load Next Scene)";
inline constexpr std::string_view gameplay = "final";

}  // namespace scenes
