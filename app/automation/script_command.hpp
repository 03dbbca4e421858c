#pragma once
// A script command is one row: its name, its usage line and the function that runs it. Each group of
// commands lists its rows next to its functions; the runner looks them up by name.
#include <span>
#include <string_view>

#include "app/automation/script_session.hpp"

namespace ft {

struct ScriptCommand {
    std::string_view name;
    std::string_view usage;
    Outcome (*run)(ScriptSession& session, const Words& words);
};

// The groups, each in its own file.
std::span<const ScriptCommand> FlowCommands();   // load, step, wait, screenshot, scene, time
std::span<const ScriptCommand> InputCommands();  // press, touch, tap, hold, release, key, joystick
std::span<const ScriptCommand> StateCommands();  // set, get, show, expect

}  // namespace ft
