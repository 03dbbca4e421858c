/*
 * Reads a colour as three floats, using the fallback's channels as the default array; any other
 * count is reported and replaced by the fallback.
 */
#include "dressing/scenery_color.hpp"

#include "platform/config/data_file.hpp"

namespace ft {

Color ReadSceneryColor(const DataFile& data, std::string_view key, Color fallback) {
    const std::vector<float> rgb =
        data.GetFloatArray(key, {fallback.r, fallback.g, fallback.b}, ValueRange::Between(0, 1));
    // Alpha is fixed at 1 here, whereas the fallback keeps its own.
    if (rgb.size() == 3) return {rgb[0], rgb[1], rgb[2], 1};
    data.Report(key, "needs three numbers (red, green, blue); the built-in colour stands");
    return fallback;
}

}  // namespace ft
