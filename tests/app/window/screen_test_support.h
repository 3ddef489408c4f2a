#pragma once
// A fresh game drawn off screen, and what a test looks for in its pictures.
#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "app/session.h"
#include "app/window/screenshot.h"

namespace window_test {

// A game on the shipped assets, started at the splash as on a phone, drawn with
// `flavour` of OpenGL.
class ScreenGame {
public:
    explicit ScreenGame(window::GlFlavour flavour = window::GlFlavour::Core);
    app::Session& session() { return session_; }
    engine::World& world() { return session_.world(); }
    void frames(int n);
    // Runs frames until the active scene is `scene`; fails the test after `limit` frames.
    void until_scene(const std::string& scene, int limit = 600);
    // The current frame at 1280x720.
    window::Picture shot() { return shot(flavour_); }
    window::Picture shot(window::GlFlavour flavour);
    // The light the shots are drawn in from now on (daylight until told).
    void light_with(const window::Lighting& lighting) { lighting_ = lighting; }
    // A player's press on the UI object at `path`, through the frame's input; then a frame.
    void click(const std::string& path);

private:
    window::GlFlavour flavour_;
    app::Session session_;
    window::Lighting lighting_ = window::kDaylight;
};

struct Rgb {
    int r, g, b;
};
struct Box {
    int x, y, width, height;
};
// Where the UI object at `path` is drawn on the 1280x720 canvas; fails the test when
// it is not shown.
Box place_of(engine::World& world, const std::string& path);
// The share of the box's pixels near `colour`.
double share(const window::Picture& picture, const Box& box, Rgb colour, int tolerance = 40);
// Within `tolerance` on every channel.
bool near(window::Picture::Rgb pixel, Rgb expected, int tolerance = 24);
// The share (0..1) of the pixels in the rectangle that are near `colour`.
double share(const window::Picture& picture, int x, int y, int width, int height, Rgb colour, int tolerance = 40);
// Makes the test binary's shared context of `flavour` current, for tests of GL code itself.
void use_gl(window::GlFlavour flavour);

// How two pictures of the same size differ: the largest difference of any channel,
// and how many pixels differ by more than `tolerance` on some channel.
struct PixelDifference {
    int largest = 0;
    long beyond = 0;
};
PixelDifference compare(const window::Picture& a, const window::Picture& b, int tolerance);
// Where a world position shows in a 1280x720 shot.
glm::ivec2 on_screen(engine::World& world, glm::vec3 position);
// The share of the box's pixels whose red stands out from green and blue by `margin`.
double reddish(const window::Picture& picture, const Box& box, int margin = 50);
// sRGB 0..255 of a colour given as 0..1 channels in the scene files.
Rgb rgb(float r, float g, float b);

}  // namespace window_test
