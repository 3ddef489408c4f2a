#pragma once
#include <string_view>

#include "platform/engine/game_object.h"

namespace gameplay {

// Every trigger of the level reacts to the player's vehicle only.
inline constexpr std::string_view player_tag = "Player";

inline bool is_player(const engine::GameObject& object) { return object.tag() == player_tag; }

}  // namespace gameplay
