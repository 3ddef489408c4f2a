#pragma once
// A linked GLSL program; compile and link errors throw GlError with the driver's log.
// Sources leave out the #version line: the program puts the current context's
// header (gl_flavour.h) before them, so one source serves core and ES alike.
#include <epoxy/gl.h>

namespace window {

class GlProgram {
public:
    GlProgram(const char* vertex_source, const char* fragment_source);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    GLuint id() const { return id_; }
    // Looked up once, when the drawing code is set up, never per frame.
    GLint uniform(const char* name) const;

private:
    GLuint id_ = 0;
};

}  // namespace window
