/*
 * Builds a program from two sources: each is compiled behind the header of the context current on
 * this thread, then both are linked. A constructor that throws never reaches the destructor, so
 * each failure path deletes the GL objects made so far before it throws.
 */
#include "app/window/gl_program.h"

#include <string>
#include <string_view>

#include "app/window/gl_flavour.h"
#include "app/window/gl_window.h"

namespace window {

namespace {

const char* stage_name(GLenum stage) { return stage == GL_VERTEX_SHADER ? "vertex" : "fragment"; }

GLuint compile(GLenum stage, std::string_view header, const char* source) {
    // A second version line would not compile on one of the two flavours.
    if (std::string_view(source).find("#version") != std::string_view::npos)
        throw GlError(std::string(stage_name(stage)) + " shader: its source must leave out the #version line");
    const GLuint shader = glCreateShader(stage);
    const char* parts[] = {header.data(), source};
    // The header goes by its size, since a string_view promises no closing null; -1 tells GL that
    // the source ends at its null.
    const GLint lengths[] = {static_cast<GLint>(header.size()), -1};
    glShaderSource(shader, 2, parts, lengths);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glDeleteShader(shader);
    throw GlError(std::string(stage_name(stage)) + " shader: " + log);
}

}  // namespace

GlProgram::GlProgram(const char* vertex_source, const char* fragment_source) {
    const std::string_view header = glsl_header(current_gl_flavour());
    const GLuint vertex = compile(GL_VERTEX_SHADER, header, vertex_source);
    GLuint fragment = 0;
    try {
        fragment = compile(GL_FRAGMENT_SHADER, header, fragment_source);
    } catch (...) {
        glDeleteShader(vertex);
        throw;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vertex);
    glAttachShader(id_, fragment);
    glLinkProgram(id_);
    // The linked program no longer needs the shaders; GL frees them once the program they are
    // attached to is deleted.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return;
    char log[1024] = {};
    glGetProgramInfoLog(id_, sizeof log, nullptr, log);
    glDeleteProgram(id_);
    throw GlError(std::string("shader link: ") + log);
}

GlProgram::~GlProgram() { glDeleteProgram(id_); }

// Gives -1 for a name the linked program does not use, and glUniform calls ignore that location.
GLint GlProgram::uniform(const char* name) const { return glGetUniformLocation(id_, name); }

}  // namespace window
