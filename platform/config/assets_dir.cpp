#include "platform/config/assets_dir.hpp"

#include <cstdlib>
#include <system_error>

#include "platform/core/log.hpp"

namespace ft {
namespace fs = std::filesystem;
namespace {

bool IsDir(const fs::path& p) {
    std::error_code ec;
    return !p.empty() && fs::is_directory(p, ec);
}

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

fs::path ExecutablePath() {
    // Linux and Android both expose the running binary here; elsewhere the search simply skips this step.
    std::error_code ec;
    fs::path p = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : p;
}

fs::path NextToExecutable(const fs::path& executable) {
    if (executable.empty()) return {};
    for (fs::path dir = executable.parent_path(); !dir.empty(); dir = dir.parent_path()) {
        if (IsDir(dir / "assets")) return dir / "assets";
        if (dir == dir.parent_path()) break;
    }
    return {};
}

}  // namespace

fs::path FindAssetsDir(const AssetsSearch& search) {
    if (!search.assetsDirEnv.empty()) {
        if (IsDir(search.assetsDirEnv)) return search.assetsDirEnv;
        // An explicit setting that points nowhere is a mistake worth saying, not a silent fallback.
        Log::Warning("FT_ASSETS_DIR \"" + search.assetsDirEnv + "\" is not a folder; looking elsewhere");
    }
    if (fs::path found = NextToExecutable(search.executablePath); !found.empty()) return found;
    if (!search.sourceDirEnv.empty() && IsDir(fs::path(search.sourceDirEnv) / "assets"))
        return fs::path(search.sourceDirEnv) / "assets";
    return search.builtIn;
}

fs::path FindAssetsDir() {
    return FindAssetsDir(
        {Env("FT_ASSETS_DIR"), ExecutablePath(), Env("FT_SOURCE_DIR"), FT_DEFAULT_ASSETS_DIR});
}

}  // namespace ft
