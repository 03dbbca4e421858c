#include "platform/render/gl_api.hpp"

#include <SDL.h>

#include "platform/core/log.hpp"

namespace ft::gl {

bool LoadFunctions() {
    bool ok = true;
    // A missing entry point would crash on first use; refusing the whole renderer is the safe answer.
#define FT_GL_LOAD(type, name)                                                         \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name));                  \
    if (!name && ok) {                                                                 \
        Log::Error("OpenGL function gl" #name " is missing; the renderer cannot run"); \
        ok = false;                                                                    \
    }
    FT_GL_FUNCTIONS(FT_GL_LOAD)
#undef FT_GL_LOAD
    return ok;
}

}  // namespace ft::gl
