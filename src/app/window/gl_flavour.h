#pragma once
// The two OpenGLs the window draws with, from the same code: desktop 3.3 core, and
// ES 3.0 as phones have it. Shader sources are written once, without a version line;
// GlProgram adds the line and the default precisions of the context it is built in.
// A source keeps to what GLSL 3.30 and GLSL ES 3.00 share: `in`/`out`, `texture()`,
// its own `out vec4` colour, `layout(location = N)` on vertex inputs only, float
// literals written with a point (ES converts no int to float), no `double`. Floats
// and ints are highp on both; write `mediump` where less will do on a phone.
#include <optional>
#include <string>
#include <string_view>

namespace window {

enum class GlFlavour { Core, Es };

// What to ask for: core, falling back to ES when core is not to be had; or one only.
enum class GlChoice { CoreThenEs, CoreOnly, EsOnly };

// "core" or "es" (the command line's words); nothing for any other word.
std::optional<GlChoice> parse_gl_choice(std::string_view word);

// "OpenGL 3.3 core", "OpenGL ES 3.0": what is asked of the driver.
std::string_view flavour_name(GlFlavour flavour);

// The lines put before every shader source: the version, and for ES the precisions
// that a fragment shader has no default for.
std::string_view glsl_header(GlFlavour flavour);

// The flavour of the context current on this thread.
GlFlavour current_gl_flavour();

}  // namespace window
