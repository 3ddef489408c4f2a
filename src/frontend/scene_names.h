#pragma once
#include <array>
#include <string_view>

// The names the game loads scenes by.
namespace scenes {

inline constexpr std::string_view splash = "splash";
inline constexpr std::string_view garage = "RCC City (Car Selection with Load Next Scene)";
inline constexpr std::string_view gameplay = "final";

// The game cannot start or go on without these; `boulevard check` looks for each.
inline constexpr std::array loaded_by_name{splash, garage, gameplay};

}  // namespace scenes
