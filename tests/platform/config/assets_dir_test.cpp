#include "platform/config/assets_dir.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/platform/config/levelled_log.hpp"
#include "tests/platform/config/temp_dir.hpp"

namespace ft {
namespace {

namespace fs = std::filesystem;
using test::LevelledLog;
using test::TempDir;

// Folders: env/ (an explicit assets folder), game/assets next to game/bin/exe, bare/bin/exe with no
// assets anywhere above it inside the temp folder, source/assets.
struct Layout {
    TempDir dir;
    Layout() {
        fs::create_directories(dir.path() / "env");
        fs::create_directories(dir.path() / "game/assets");
        fs::create_directories(dir.path() / "game/bin");
        fs::create_directories(dir.path() / "bare/bin");
        fs::create_directories(dir.path() / "source/assets");
    }
    fs::path operator/(const char* rel) const { return dir.path() / rel; }
};

TEST(FindAssetsDir, FollowsTheOrderOfPlaces) {
    Layout l;
    struct Case {
        const char* name;
        AssetsSearch search;
        fs::path expected;
        int warnings;
    };
    const Case cases[] = {
        {"env wins",
         {(l / "env").string(), l / "game/bin/exe", (l / "source").string(), "/built"},
         l / "env",
         0},
        {"env missing", {(l / "nowhere").string(), l / "game/bin/exe", "", "/built"}, l / "game/assets", 1},
        {"next to exe", {"", l / "game/bin/exe", (l / "source").string(), "/built"}, l / "game/assets", 0},
        {"source dir", {"", l / "bare/bin/exe", (l / "source").string(), "/built"}, l / "source/assets", 0},
        {"source lacks assets", {"", {}, (l / "bare").string(), "/built"}, "/built", 0},
        {"built in", {"", {}, "", "/built"}, "/built", 0},
    };
    for (const Case& c : cases) {
        LevelledLog log;
        // The temp folder's own parents might hold an assets/ folder; only check cases that do not climb
        // there.
        if (c.search.executablePath == l / "bare/bin/exe" && fs::exists(fs::temp_directory_path() / "assets"))
            continue;
        EXPECT_EQ(FindAssetsDir(c.search), c.expected) << c.name;
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings) << c.name;
    }
}

TEST(FindAssetsDir, FindsTheShippedSettingsFromATestBinary) {
    EXPECT_TRUE(fs::exists(FindAssetsDir() / "settings.toml")) << FindAssetsDir();
}

}  // namespace
}  // namespace ft
