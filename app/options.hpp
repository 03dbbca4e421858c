#pragma once
// The program's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/shadow_governor.hpp"

namespace ft {

struct AppOptions {
    bool headless = false;
    std::optional<long> frames;  // stop after this many frames
    std::string dataDir;         // empty: the platform's per-user data folder
    std::optional<uint64_t> seed;
    std::string script;  // a file, or "-" for standard input
    std::string screenshot;
    bool autoplay = false;
    std::optional<int> fps;              // frames a second by the clock, vsync off; 0: as fast as possible
    bool frameStats = false;             // print the frame-time percentiles at exit
    bool navDebug = false;               // draw the navigation meshes
    std::optional<ShadowLevel> shadows;  // the sun's shadow held at this level; empty: by the frames' cost
};

struct ParseResult {
    std::optional<AppOptions> options;  // empty when the command line was wrong or help was asked
    std::string message;                // usage, or what was wrong followed by the usage
    bool helpRequested = false;
};

ParseResult ParseOptions(const std::vector<std::string>& args);
const char* Usage();

}  // namespace ft
