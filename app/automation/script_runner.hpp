#pragma once
// Plays an automation script against the running game: one command a line (docs/automation.md).
#include <iosfwd>

#include "app/script_host.hpp"

namespace ft {

class ScriptRunner {
public:
    // Runs the script line by line; 0 when every line succeeded, else 1 after printing
    // "line N: reason" for the first line that failed (a failing line changes nothing).
    int Run(std::istream& script, ScriptHost& host, std::ostream& out);
};

}  // namespace ft
