/*
 * Turns a pair of GLSL sources into a linked program, logging the driver's message when a stage or
 * the link fails. Build compiles both stages through Compile, links them and keeps the result in
 * id_, which stays 0 after a failure.
 */
#include "platform/render/gl_program.hpp"

#include <vector>

#include "platform/core/log.hpp"

namespace ft {

namespace {

std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    program ? gl::GetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
            : gl::GetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the terminating null; at least one char keeps text.data() a valid empty
    // string when there is no log.
    std::vector<char> text(static_cast<size_t>(std::max(length, 1)), '\0');
    program ? gl::GetProgramInfoLog(object, length, nullptr, text.data())
            : gl::GetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

GLuint Compile(const char* name, GLenum stage, bool gles, const char* defines, const char* source) {
    // Only the first line differs between desktop GL and GLES; the rest is shared GLSL.
    const char* header = gles ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
    // GL joins the three strings in order, and #version must precede the defines and the source.
    const char* parts[3] = {header, defines, source};
    const GLuint shader = gl::CreateShader(stage);
    gl::ShaderSource(shader, 3, parts, nullptr);
    gl::CompileShader(shader);
    GLint ok = 0;
    gl::GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    Log::Error(std::string("Shader ") + name + " does not compile: " + InfoLog(shader, false));
    gl::DeleteShader(shader);
    return 0;
}

}  // namespace

GlProgram::~GlProgram() {
    if (id_) gl::DeleteProgram(id_);
}

bool GlProgram::Build(const char* name, bool gles, const char* vertexSource, const char* fragmentSource,
                      const char* defines) {
    const GLuint vs = Compile(name, GL_VERTEX_SHADER, gles, defines, vertexSource);
    // Compiled even if the vertex stage failed, so one run logs the errors of both.
    const GLuint fs = Compile(name, GL_FRAGMENT_SHADER, gles, defines, fragmentSource);
    if (!vs || !fs) return false;
    id_ = gl::CreateProgram();
    gl::AttachShader(id_, vs);
    gl::AttachShader(id_, fs);
    gl::LinkProgram(id_);
    // GL only marks attached shaders for deletion here; they go when the program does.
    gl::DeleteShader(vs);
    gl::DeleteShader(fs);
    GLint ok = 0;
    gl::GetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (ok) return true;
    Log::Error(std::string("Shader ") + name + " does not link: " + InfoLog(id_, true));
    gl::DeleteProgram(id_);
    // Keeps the destructor from deleting the program a second time.
    id_ = 0;
    return false;
}

}  // namespace ft
