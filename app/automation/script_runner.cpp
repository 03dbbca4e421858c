/*
 * Reads a script one line at a time, splits it, runs it and stops at the first failure or when the
 * game quits. Service commands get the first chance at a line; the rest are looked up by name in
 * the command groups. One session spans the whole run, so a held pointer and the collected log
 * carry over from line to line.
 */
#include "app/automation/script_runner.hpp"

#include <array>
#include <istream>
#include <ostream>

#include "app/automation/script_command.hpp"
#include "app/automation/script_line.hpp"
#include "app/automation/service_commands.hpp"
#include "platform/core/application.hpp"

namespace ft {
namespace {

// Every group of commands; a new group is one more entry here.
const std::array kGroups = {FlowCommands(), InputCommands(), StateCommands()};

const ScriptCommand* CommandNamed(std::string_view name) {
    for (const auto& group : kGroups)
        for (const ScriptCommand& command : group)
            if (command.name == name) return &command;
    return nullptr;
}

Outcome Execute(ScriptSession& session, const Words& w) {
    // Needs at least one word. This must come before the lookup, since "expect opened" and "expect
    // shared" would otherwise go to the general expect command.
    if (auto outcome = RunServiceCommand(w, session.host(), session.out())) return *outcome;
    const ScriptCommand* command = CommandNamed(w[0]);
    if (!command) return "unknown command \"" + w[0] + "\"";
    // Set before the run because commands build their usage failure from it.
    session.SetUsage(command->usage);
    return command->run(session, w);
}

}  // namespace

int ScriptRunner::Run(std::istream& script, ScriptHost& host, std::ostream& out) {
    ScriptSession session(host, out);
    std::string text;
    for (int number = 1; std::getline(script, text); ++number) {
        const ScriptLine line = SplitScriptLine(text);
        Outcome failure = line.error;
        if (failure.empty() && !line.words.empty()) failure = Execute(session, line.words);
        // The game asked to quit (its quit button): the script ends there, as the program would.
        if (failure.empty() && Application::quitRequested) {
            // Lines after the quit are not read, and the run still counts as a success.
            out << "line " << number << ": the game quit\n";
            return 0;
        }
        if (failure.empty()) continue;
        out << "line " << number << ": " << failure << '\n';
        return 1;
    }
    return 0;
}

}  // namespace ft
