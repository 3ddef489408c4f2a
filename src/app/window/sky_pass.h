#pragma once
// The sky behind everything: from the horizon's haze up to the zenith's blue, brighter
// round the sun. Drawn after the solid things, only where nothing else was.
#include <epoxy/gl.h>

#include "app/window/gl_program.h"
#include "app/window/lighting.h"
#include "app/window/scene_view.h"

namespace window {

class SkyPass {
public:
    SkyPass();
    ~SkyPass();
    SkyPass(const SkyPass&) = delete;
    SkyPass& operator=(const SkyPass&) = delete;

    // How far down the screen the sky may show: from the horizon up, where the ground
    // hides what lies under it, or all of it, under a see-through floor.
    enum class Reach { AboveHorizon, WholeScreen };
    void draw(const View& view, const Lighting& lighting, Reach reach);

private:
    GlProgram program_;
    GLint inverse_view_projection_, eye_, sun_, sun_colour_, zenith_, horizon_, lowest_;
    GLuint vertex_array_ = 0;
};

}  // namespace window
