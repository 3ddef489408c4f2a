#pragma once
// The screen's side of each frame's input: the world calls it in step 1, right after
// taking the snapshot, under `run` and `play` alike, so a press means the same in both.
// The pointer presses buttons and drags sliders, every finger holds the touch control
// under it, and the back key (Escape) going down presses the screen's back button.
#include "app/window/canvas_layout.h"
#include "app/window/pointer_router.h"
#include "app/window/touch_holds.h"
#include "platform/engine/input.h"
#include "platform/engine/world.h"

namespace window {

class UiInput : public engine::InputRouter {
public:
    explicit UiInput(engine::World& world) : world_(world) {}

    void route(const engine::Input& frame) override;
    // The window's size, which the viewport coordinates are taken across (by default the canvas's).
    void set_screen(ScreenSize screen) { screen_ = screen; }
    PointerLook look() const { return pointer_.look(); }

private:
    engine::World& world_;
    ScreenSize screen_;
    PointerRouter pointer_;
    TouchHolds touches_;
};

}  // namespace window
