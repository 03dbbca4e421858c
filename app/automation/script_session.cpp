/*
 * Holds the state that script commands share and the helpers that format their output. The session
 * puts itself in as the log sink for its lifetime, keeps a copy of each line and hands it on to
 * the sink it replaced. Pointer calls go to Input, while the session remembers whether and where a
 * pointer is held.
 */
#include "app/automation/script_session.hpp"

#include <charconv>
#include <cstdio>

#include "app/automation/object_path.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/button.hpp"

namespace ft {

ScriptSession::ScriptSession(ScriptHost& host, std::ostream& out)
    : host_(host), out_(out), previousSink_(Log::SetSink(this)) {}

ScriptSession::~ScriptSession() {
    // Sessions that overlap must end in reverse order, or the wrong sink is put back.
    Log::SetSink(previousSink_);
}

void ScriptSession::Write(LogLevel level, std::string_view line) {
    log_.emplace_back(line);
    previousSink_->Write(level, line);
}

GameObject* ScriptSession::Find(const std::string& path, Outcome& why) {
    GameObject* object = FindByPath(world(), path);
    if (!object) why = "no object \"" + path + "\"";
    return object;
}

void ScriptSession::Tap(Vec2 point) {
    // Down in the next frame, up in the one after: Input never folds a press into one frame.
    Input::InjectPointer(point, true);
    Input::InjectPointer(point, false);
    holding_ = false;
}

void ScriptSession::Hold(Vec2 point) {
    Input::InjectPointer(point, true);
    held_ = point;
    holding_ = true;
}

bool ScriptSession::Release() {
    if (!holding_) return false;
    // Lets go at the point where the hold began.
    Input::InjectPointer(held_, false);
    holding_ = false;
    return true;
}

namespace {

template <class T>
std::string ShortestText(T value) {
    // The longest shortest-form double takes 24 characters, so 32 is enough.
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : "nan";
}

}  // namespace

// Kept apart from the double version: 0.1f prints as 0.1, but widened to double it would print
// 0.10000000149011612.
std::string FloatText(float value) {
    return ShortestText(value);
}
std::string FloatText(double value) {
    return ShortestText(value);
}

bool Interactable(const Button& button) {
    return button.interactable && button.enabled();
}

std::string JsonString(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

}  // namespace ft
