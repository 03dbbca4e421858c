// Commands that load scenes, run frames and read the clock.
#include <ostream>

#include "app/automation/script_command.hpp"
#include "app/automation/script_line.hpp"
#include "app/automation/service_commands.hpp"
#include "platform/core/application.hpp"
#include "platform/core/time.hpp"
#include "platform/core/world.hpp"

namespace ft {
namespace {

constexpr int kMaxFrames = 60 * 60 * 60;  // an hour of play: beyond that a script is surely wrong

Outcome Load(ScriptSession& s, const Words& w) {
    if (w.size() != 2) return s.Usage();
    if (!s.world().HasScene(w[1])) return "unknown scene \"" + w[1] + "\"";
    // From here the log counts afresh: the old scene's way out and the new one's build are part of it.
    s.LoadBegins();
    s.world().LoadScene(w[1]);
    ForgetServiceRequests();
    // Built now, so the next lines see the new scene; its first frame runs with the next step.
    s.world().ApplyPendingLoad();
    return {};
}

Outcome Step(ScriptSession& s, const Words& w) {
    const auto frames = w.size() == 2 ? ParseInt(w[1]) : std::nullopt;
    if (!frames || *frames < 0 || *frames > kMaxFrames)
        return s.Usage() + " (0 to " + std::to_string(kMaxFrames) + ")";
    // A quit (the game's quit button) ends the step at once, as it would end the program.
    for (int i = 0; i < *frames && !Application::quitRequested; ++i) s.host().StepFrame();
    return {};
}

Outcome Wait(ScriptSession& s, const Words& w) {
    const auto seconds = w.size() == 2 ? ParseFloat(w[1]) : std::nullopt;
    if (!seconds || *seconds < 0 || *seconds > kMaxFrames / 60.0f) return s.Usage() + " (0 to 3600)";
    // A little slack so float sums of frame times do not cost a whole extra frame.
    const double until = Time::unscaledTime + *seconds - 1e-4;
    while (Time::unscaledTime < until && !Application::quitRequested) {
        const double before = Time::unscaledTime;
        s.host().StepFrame();
        if (Time::unscaledTime <= before) return "the game's clock does not advance";
    }
    return {};
}

Outcome Screenshot(ScriptSession& s, const Words& w) {
    if (w.size() != 2) return s.Usage();
    if (!s.host().Screenshot(w[1])) return "could not write the screenshot \"" + w[1] + "\"";
    return {};
}

Outcome Scene(ScriptSession& s, const Words& w) {
    if (w.size() != 1) return s.Usage();
    s.out() << s.world().sceneName() << '\n';
    return {};
}

Outcome TimeCommand(ScriptSession& s, const Words& w) {
    if (w.size() != 1) return s.Usage();
    s.out() << "timeScale=" << FloatText(Time::timeScale) << " time=" << FloatText(Time::time) << '\n';
    return {};
}

constexpr ScriptCommand kCommands[] = {
    {"load", "load NAME", Load},    {"step", "step FRAMES", Step},
    {"wait", "wait SECONDS", Wait}, {"screenshot", "screenshot FILE", Screenshot},
    {"scene", "scene", Scene},      {"time", "time", TimeCommand},
};

}  // namespace

std::span<const ScriptCommand> FlowCommands() {
    return kCommands;
}

}  // namespace ft
