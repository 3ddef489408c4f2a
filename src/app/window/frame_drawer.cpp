/*
 * Draws one frame in two layers: the 3D world first, then a single 2D list drawn over it. The list
 * is refilled each frame, and the order of the collecting calls decides what covers what.
 */
#include "app/window/frame_drawer.h"

namespace window {

std::string default_font_file() { return BOULEVARD_FONT_FILE; }

FrameDrawer::FrameDrawer(const std::string& font_file) : texts_(font_file) {}

void FrameDrawer::draw(engine::World& world, const admediation::Simulation& ads, const AdvertOverlay& overlay,
                       const PointerLook& pointer, int width, int height) {
    glViewport(0, 0, width, height);
    // Cleared to the horizon's colour, so pixels the world leaves uncovered blend into the haze.
    const glm::vec3 haze = world_.lighting().horizon;
    glClearColor(haze.r, haze.g, haze.b, 1.0f);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    world_.draw(world, static_cast<float>(width) / static_cast<float>(height));

    ui_list_.clear();
    collect_canvas(world, pointer, ui_list_);
    collect_advert_views(ads, ui_list_);
    overlay.collect(ui_list_);
    // Added last to lie on top. The list keeps only a view of badge_, which must stay unchanged
    // until ui_.draw returns.
    if (!badge_.empty()) {
        const CanvasRect badge{250.0f, 8.0f, 140.0f, 44.0f};
        ui_list_.panel(badge, {0.78f, 0.1f, 0.12f, 0.9f}, 12.0f);
        ui_list_.text(badge, badge_, 26.0f, {1.0f, 1.0f, 1.0f, 1.0f});
    }
    ui_.draw(ui_list_, CanvasPlacement::fit(width, height), width, height, texts_);
}

}  // namespace window
