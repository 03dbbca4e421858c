/*
 * Reads the command line from left to right into an AppOptions, or gives back a message in its
 * place. An option that takes a value also consumes the argument after it, and one given twice
 * keeps its last value. The first bad argument ends the parse, while the rule that ties two
 * options together waits until all are read.
 */
#include "app/options.hpp"

#include <charconv>
#include <optional>
#include <string>

namespace ft {
namespace {

constexpr int kMaxFps = 1000;

// Accepts text only if the whole of it is a number that fits T: "12x" stops before the end, and
// empty text, a leading space or plus sign, and a value out of range are refused too.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool ParseShadows(const std::string& text, std::optional<ShadowLevel>& out) {
    // Assigned before the check, so a later "auto" clears a level named earlier; an empty result
    // is an error for any other word.
    out = ShadowLevelNamed(text.c_str());
    return out || text == "auto";
}

}  // namespace

const char* Usage() {
    return "usage: fourtrials [options]\n"
           "  --headless          no window and no audio device; fixed 1/60 s frames, as fast as possible\n"
           "  --frames N          stop after N frames (N >= 0)\n"
           "  --data-dir DIR      where the saved progress lives (default: the per-user data folder)\n"
           "  --seed N            seed of the random generator\n"
           "  --script FILE       run automation commands from FILE ('-' for standard input)\n"
           "  --screenshot FILE   with --frames N: write the frame after N frames as PNG\n"
           "  --autoplay          the game plays itself\n"
           "  --fps N             N frames a second by the clock instead of vsync (0: as fast as possible;\n"
           "                      default without vsync: the settings file's frame rate, 60)\n"
           "  --frame-stats       at exit, print the frame-time percentiles of the run\n"
           "  --nav-debug         draw the navigation meshes over the scenes\n"
           "  --shadows LEVEL     hold the sun's shadow at full, reduced, near or off (default auto: it\n"
           "                      steps down while frames miss 60 Hz and back up once they are cheap)\n"
           "  --help              this text\n";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
    AppOptions options;
    // Leaves helpRequested false, by which main sends the message to standard error and exits with
    // 2 instead of 0.
    auto fail = [](const std::string& why) { return ParseResult{std::nullopt, why + "\n" + Usage(), false}; };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves the loop's own index, so the value is not read again as an option. It takes
        // whatever comes next: "--script --headless" names a file called "--headless".
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string text;
        // Returns at once, so later arguments go unchecked, but a bad one before it has already
        // been reported.
        if (arg == "--help" || arg == "-h") return {std::nullopt, Usage(), true};
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--autoplay") {
            options.autoplay = true;
        } else if (arg == "--frame-stats") {
            options.frameStats = true;
        } else if (arg == "--fps") {
            int n = 0;
            // The value must be fetched before it is parsed, and parsed before its range is
            // tested. Zero passes and is stored, which differs from no --fps at all.
            if (!value(text) || !ParseNumber(text, n) || n < 0 || n > kMaxFps)
                return fail("--fps needs a whole number from 0 to " + std::to_string(kMaxFps));
            options.fps = n;
        } else if (arg == "--nav-debug") {
            options.navDebug = true;
        } else if (arg == "--shadows") {
            if (!value(text) || !ParseShadows(text, options.shadows))
                return fail("--shadows needs auto, full, reduced, near or off");
        } else if (arg == "--frames") {
            long n = 0;
            if (!value(text) || !ParseNumber(text, n) || n < 0)
                return fail("--frames needs a whole number >= 0");
            options.frames = n;
        } else if (arg == "--seed") {
            uint64_t n = 0;
            // No test for a negative number is needed: parsing into an unsigned type refuses the
            // minus sign.
            if (!value(text) || !ParseNumber(text, n)) return fail("--seed needs a whole number >= 0");
            options.seed = n;
        } else if (arg == "--data-dir") {
            if (!value(options.dataDir) || options.dataDir.empty()) return fail("--data-dir needs a folder");
        } else if (arg == "--script") {
            // Empty text is refused because GameApp takes an empty script to mean that none was
            // given.
            if (!value(options.script) || options.script.empty()) return fail("--script needs a file or -");
        } else if (arg == "--screenshot") {
            if (!value(options.screenshot) || options.screenshot.empty())
                return fail("--screenshot needs a file");
        } else {
            return fail("unknown option: " + arg);
        }
    }
    // Checked after the loop so the two options may come in either order; --frames 0 satisfies it,
    // since only its presence counts.
    if (!options.screenshot.empty() && !options.frames) return fail("--screenshot needs --frames N");
    return {options, "", false};
}

}  // namespace ft
