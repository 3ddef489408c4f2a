#include "screen_test_support.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "app/window/canvas_layout.h"
#include "app/window/scene_view.h"

namespace window_test {

namespace {

// Mesa's software renderer draws on this thread alone: pictures do not need its worker
// threads, and the leak checker has to stop every thread at exit. The same holds for the
// thread that writes compiled shaders to Mesa's disk cache, still busy at exit with the
// window's several programs.
const bool kOneGlThread = [] {
    return setenv("LP_NUM_THREADS", "0", 0) == 0 && setenv("MESA_SHADER_CACHE_DISABLE", "true", 0) == 0;
}();

app::SessionOptions options() {
    app::SessionOptions o;
    o.assets = app::default_assets();
    o.echo_log = false;
    return o;
}

// One GL context of each flavour for the whole test binary: making one costs more
// than a picture. They live until the process ends, so the GL driver is never
// unloaded under the leak checker (which cannot name the frames of an unloaded library).
window::OffscreenRenderer& renderer(window::GlFlavour flavour) {
    static window::OffscreenRenderer* const core = new window::OffscreenRenderer(window::GlChoice::CoreOnly);
    if (flavour == window::GlFlavour::Core) return *core;
    static window::OffscreenRenderer* const es = new window::OffscreenRenderer(window::GlChoice::EsOnly);
    return *es;
}

}  // namespace

ScreenGame::ScreenGame(window::GlFlavour flavour) : flavour_(flavour), session_(options()) { session_.start(); }

void ScreenGame::frames(int n) {
    for (int i = 0; i < n; ++i) world().run_frame();
}

void ScreenGame::until_scene(const std::string& scene, int limit) {
    for (int i = 0; i < limit && world().active_scene().name() != scene; ++i) world().run_frame();
    ASSERT_EQ(world().active_scene().name(), scene);
}

window::Picture ScreenGame::shot(window::GlFlavour flavour) {
    window::OffscreenRenderer& r = renderer(flavour);
    r.set_lighting(lighting_);
    return r.draw(world(), session_.ads());
}

void ScreenGame::click(const std::string& path) {
    const Box b = place_of(world(), path);
    const glm::vec2 centre{b.x + b.width / 2.0f, b.y + b.height / 2.0f};
    world().input().press_pointer(centre / glm::vec2(1280.0f, 720.0f));
    world().input().release_pointer();
    frames(1);
}

void use_gl(window::GlFlavour flavour) { renderer(flavour).make_current(); }

PixelDifference compare(const window::Picture& a, const window::Picture& b, int tolerance) {
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    PixelDifference d;
    for (std::size_t i = 0; i + 3 < std::min(a.rgba.size(), b.rgba.size()); i += 4) {
        int pixel = 0;
        for (std::size_t c = 0; c < 3; ++c) pixel = std::max(pixel, std::abs(a.rgba[i + c] - b.rgba[i + c]));
        d.largest = std::max(d.largest, pixel);
        d.beyond += pixel > tolerance ? 1 : 0;
    }
    return d;
}

glm::ivec2 on_screen(engine::World& world, glm::vec3 position) {
    const glm::vec4 clip = window::camera_view(world, 1280.0f / 720.0f).view_projection * glm::vec4(position, 1.0f);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {static_cast<int>((ndc.x * 0.5f + 0.5f) * 1280.0f), static_cast<int>((0.5f - ndc.y * 0.5f) * 720.0f)};
}

double reddish(const window::Picture& picture, const Box& b, int margin) {
    int hits = 0;
    for (int y = b.y; y < b.y + b.height; ++y)
        for (int x = b.x; x < b.x + b.width; ++x) {
            const auto p = picture.at(x, y);
            hits += p.r > p.g + margin && p.r > p.b + margin ? 1 : 0;
        }
    return static_cast<double>(hits) / (b.width * b.height);
}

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
