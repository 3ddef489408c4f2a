#pragma once
// What the device's back key (Escape) presses: the button a player would tap to go
// back, close or pause, on the topmost panel.
#include "platform/engine/ui.h"
#include "platform/engine/world.h"

namespace window {

// The last-drawn shown, interactable button whose object is named Back, Close, No,
// Resume, Pause or Exit; nullptr when the screen has none.
engine::Button* back_button(engine::World& world);

}  // namespace window
