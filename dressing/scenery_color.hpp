#pragma once
// A scenery colour from a scene's data file: three numbers, red, green and blue, each 0 to 1.
#include <string_view>

#include "platform/core/math.hpp"

namespace ft {

class DataFile;

// The colour under key, or fallback with a message when it is not three numbers from 0 to 1.
Color ReadSceneryColor(const DataFile& data, std::string_view key, Color fallback);

}  // namespace ft
