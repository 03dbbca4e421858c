// Scenery colours from a data file: three numbers from 0 to 1, anything else refused by its key with
// the built-in colour standing.
#include "dressing/scenery_color.hpp"

#include <gtest/gtest.h>

#include "platform/config/data_file.hpp"
#include "platform/core/log.hpp"

namespace ft {
namespace {

struct ColorCase {
    const char* value;
    Color read;
    const char* complaint;  // part of the logged reason, nullptr when none is due
};

TEST(SceneryColor, ThreeNumbersFromZeroToOneOrTheBuiltInColourWithAReason) {
    const Color fallback{0.1f, 0.2f, 0.3f, 1};
    const ColorCase cases[] = {
        {"[0.5, 0, 1]", {0.5f, 0, 1, 1}, nullptr},    {"[1, 1, 1, 0.5]", fallback, "three numbers"},
        {"[0.5, 0.5]", fallback, "three numbers"},    {"[0.5, 1.5, 0.5]", fallback, "at most 1"},
        {"[-0.1, 0.5, 0.5]", fallback, "found -0.1"}, {"\"red\"", fallback, "scenery.wall"},
    };
    for (const ColorCase& c : cases) {
        SCOPED_TRACE(c.value);
        LogCapture log;
        const DataFile data =
            DataFile::Parse(std::string("[scenery]\nwall = ") + c.value + "\n", "look.toml");
        const Color read = ReadSceneryColor(data, "scenery.wall", fallback);
        EXPECT_EQ(read, c.read);
        EXPECT_EQ(log.Count("\"scenery.wall\""), c.complaint ? 1 : 0);
        if (c.complaint) {
            EXPECT_EQ(log.Count(c.complaint), 1) << (log.lines.empty() ? "" : log.lines[0]);
        }
    }
}

}  // namespace
}  // namespace ft
