#pragma once
// A linked GL shader program built from one source per stage, with the version line chosen for the
// context (GL 3.3 core or GLES 3.0). Include only from the GL renderer's .cpp files.
#include <string>

#include "platform/render/gl_api.hpp"

namespace ft {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; false (with the compiler's message in the log) on failure. defines are
    // lines such as "#define SHADOWS\n" put before both sources, to build a variant of a program.
    bool Build(const char* name, bool gles, const char* vertexSource, const char* fragmentSource,
               const char* defines = "");
    GLuint id() const { return id_; }
    GLint Uniform(const char* name) const { return gl::GetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

}  // namespace ft
