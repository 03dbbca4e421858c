#include "platform/store/data_dir.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/core/log.hpp"

namespace ft {
namespace {

namespace fs = std::filesystem;

fs::path HomeDir() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    // A service or a stripped-down shell may run us without HOME.
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return fs::current_path();
}

}  // namespace

fs::path DefaultDataDir(std::string_view app) {
    // The XDG rules say a relative value is invalid and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / app;
    return HomeDir() / ".local" / "share" / app;
}

bool EnsureDir(const fs::path& dir) {
    std::error_code error;
    fs::create_directories(dir, error);
    if (!error && fs::is_directory(dir, error)) return true;
    Log::Warning("store: cannot use the folder '" + dir.string() +
                 "': " + (error ? error.message() : std::string("a file is in the way")));
    return false;
}

}  // namespace ft
