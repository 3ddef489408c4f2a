#include "app/window/gl_flavour.h"

#include <epoxy/gl.h>

namespace window {

std::optional<GlChoice> parse_gl_choice(std::string_view word) {
    if (word == "core") return GlChoice::CoreOnly;
    if (word == "es") return GlChoice::EsOnly;
    return std::nullopt;
}

std::string_view flavour_name(GlFlavour flavour) {
    return flavour == GlFlavour::Core ? "OpenGL 3.3 core" : "OpenGL ES 3.0";
}

std::string_view glsl_header(GlFlavour flavour) {
    if (flavour == GlFlavour::Core) return "#version 330 core\n";
    // highp is required of ES 3.0 fragment shaders, and keeps both flavours' pictures alike.
    // ES gives these samplers no default precision, and a source cannot say it only for ES.
    return "#version 300 es\n"
           "precision highp float;\n"
           "precision highp int;\n"
           "precision mediump sampler2DArray;\n"
           "precision mediump sampler2DShadow;\n"
           "precision mediump sampler3D;\n";
}

GlFlavour current_gl_flavour() { return epoxy_is_desktop_gl() ? GlFlavour::Core : GlFlavour::Es; }

}  // namespace window
