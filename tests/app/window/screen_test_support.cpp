#include "screen_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>

#include "app/window/canvas_layout.h"

namespace window_test {

namespace {

app::SessionOptions options() {
    app::SessionOptions o;
    o.assets = app::default_assets();
    o.echo_log = false;
    return o;
}

// One GL context for the whole test binary: making one costs more than a picture.
// It lives until the process ends, so the GL driver is never unloaded under the
// leak checker (which cannot name the frames of an unloaded library).
window::OffscreenRenderer& renderer() {
    static window::OffscreenRenderer* const shared = new window::OffscreenRenderer;
    return *shared;
}

}  // namespace

ScreenGame::ScreenGame() : session_(options()) { session_.start(); }

void ScreenGame::frames(int n) {
    for (int i = 0; i < n; ++i) world().run_frame();
}

void ScreenGame::until_scene(const std::string& scene, int limit) {
    for (int i = 0; i < limit && world().active_scene().name() != scene; ++i) world().run_frame();
    ASSERT_EQ(world().active_scene().name(), scene);
}

window::Picture ScreenGame::shot() { return renderer().draw(world(), session_.ads()); }

bool near(window::Picture::Rgb p, Rgb e, int tolerance) {
    return std::abs(p.r - e.r) <= tolerance && std::abs(p.g - e.g) <= tolerance && std::abs(p.b - e.b) <= tolerance;
}

double share(const window::Picture& picture, int x, int y, int width, int height, Rgb colour, int tolerance) {
    int hits = 0;
    for (int j = y; j < y + height; ++j)
        for (int i = x; i < x + width; ++i) hits += near(picture.at(i, j), colour, tolerance) ? 1 : 0;
    return static_cast<double>(hits) / (width * height);
}

Box place_of(engine::World& world, const std::string& path) {
    engine::GameObject* object = world.active_scene().find(path);
    if (!object) object = world.kept_scene().find(path);
    std::optional<window::CanvasRect> found;
    window::walk_canvas(world, [&](engine::GameObject& o, const window::CanvasRect& rect) {
        if (&o == object) found = rect;
    });
    EXPECT_TRUE(found) << path << " is not shown";
    if (!found) return {0, 0, 1, 1};
    return {static_cast<int>(found->x), static_cast<int>(found->y), static_cast<int>(found->width),
            static_cast<int>(found->height)};
}

double share(const window::Picture& picture, const Box& b, Rgb colour, int tolerance) {
    return share(picture, b.x, b.y, b.width, b.height, colour, tolerance);
}

Rgb rgb(float r, float g, float b) {
    const auto channel = [](float v) { return static_cast<int>(std::lround(v * 255.0f)); };
    return {channel(r), channel(g), channel(b)};
}

}  // namespace window_test
