#pragma once
// Frames drawn off screen at 1280x720 with the window's own drawing code, read
// back as pixels and written as PNG. Needs no display: without a video driver
// chosen by SDL_VIDEODRIVER, SDL's offscreen driver gives a GL context on Mesa.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/window/advert_layer.h"
#include "app/window/draw_list.h"
#include "app/window/gl_flavour.h"
#include "app/window/lighting.h"

namespace window {

class GlWindow;
class FrameDrawer;

inline constexpr int kShotWidth = 1280;
inline constexpr int kShotHeight = 720;

// RGBA pixels, rows from the top.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;

    struct Rgb {
        int r, g, b;
    };
    Rgb at(int x, int y) const;
};

// The bound framebuffer's pixels, read back from GL.
Picture read_framebuffer(int width, int height);
// Throws GlError when the file cannot be written.
void save_png(const Picture& picture, const std::filesystem::path& file);
// Throws GlError when the file cannot be read.
Picture load_png(const std::filesystem::path& file);

class OffscreenRenderer {
public:
    // Throws GlError when no GL context of the choice can be made.
    explicit OffscreenRenderer(GlChoice choice);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    Picture draw(engine::World& world, const admediation::Simulation& ads);
    // Draws the frame without reading it back (the GL driver may still be at work).
    void draw_only(engine::World& world, const admediation::Simulation& ads);
    void set_lighting(const Lighting& lighting);
    const GlWindow& window() const { return *window_; }
    // Points GL calls at this renderer's context and its framebuffer.
    void make_current();

private:
    std::unique_ptr<GlWindow> window_;
    std::unique_ptr<FrameDrawer> drawer_;
    unsigned framebuffer_ = 0, colour_ = 0, depth_ = 0;
    AdvertOverlay overlay_;
};

}  // namespace window
