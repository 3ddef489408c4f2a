#pragma once
// One frame of the game as a player sees it: the world from its camera, the UI
// canvas on top, the advert views, and a covering advert over everything.
// Needs a current GL context; draws into the bound framebuffer.
#include <memory>
#include <string>
#include <vector>

#include "app/window/advert_layer.h"
#include "app/window/draw_list.h"
#include "app/window/text_cache.h"
#include "app/window/ui_pass.h"
#include "app/window/world_pass.h"

namespace window {

// The DejaVu font the texts are drawn with.
std::string default_font_file();

class FrameDrawer {
public:
    explicit FrameDrawer(const std::string& font_file = default_font_file());

    void draw(engine::World& world, const admediation::Simulation& ads, const AdvertOverlay& overlay,
              const PointerLook& pointer, int width, int height);
    // A word over everything at the top, left of the banner ("REPLAY"); none when empty.
    void set_badge(std::string badge) { badge_ = std::move(badge); }
    void set_lighting(const Lighting& lighting) { world_.set_lighting(lighting); }

private:
    WorldPass world_;
    UiPass ui_;
    TextCache texts_;
    DrawList ui_list_;
    std::string badge_;
};

}  // namespace window
