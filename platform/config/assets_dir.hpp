#pragma once
// Where the game's data files are: the folder that holds settings.toml and one <scene>.toml per scene.
#include <filesystem>
#include <string>

namespace ft {

// What the search looks at; the plain FindAssetsDir() fills it from the process.
struct AssetsSearch {
    std::string assetsDirEnv;              // FT_ASSETS_DIR, empty when unset
    std::filesystem::path executablePath;  // empty when unknown
    std::string sourceDirEnv;              // FT_SOURCE_DIR, empty when unset
    std::filesystem::path builtIn;         // the source tree's assets/ at build time
};

// FT_ASSETS_DIR if it is a folder, else an assets/ folder next to the executable or one of its
// parents, else FT_SOURCE_DIR/assets if it exists, else the built-in path.
std::filesystem::path FindAssetsDir(const AssetsSearch& search);
std::filesystem::path FindAssetsDir();

}  // namespace ft
