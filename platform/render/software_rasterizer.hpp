#pragma once
// Whether a GL driver, by the renderer name it gives, draws on the CPU: such a rasterizer shades every
// multisample and finishes a pass before anything may read what it drew, which a GPU does not.
#include <string_view>

namespace ft {

bool NamesSoftwareRasterizer(std::string_view glRenderer);

}  // namespace ft
