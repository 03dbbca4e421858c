#pragma once
// Script commands of the SDK stand-ins and the application's pause state (docs/automation.md): ads,
// expect opened, expect shared, pause, resume.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace ft {

class ScriptHost;

// The outcome (empty on success) of a line that is one of these commands; nullopt for any other line.
std::optional<std::string> RunServiceCommand(const std::vector<std::string>& words, ScriptHost& host,
                                             std::ostream& out);
// Forgets the addresses opened and the texts shared: each load starts a fresh record.
void ForgetServiceRequests();

}  // namespace ft
