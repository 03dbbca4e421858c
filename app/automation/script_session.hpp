#pragma once
// What every automation command works with: the host, the output, the pointer it holds, the log lines
// since the last load, and the shared ways of finding objects and failing (docs/automation.md).
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "app/script_host.hpp"
#include "platform/core/log.hpp"
#include "platform/core/math.hpp"

namespace ft {

class Button;
class GameObject;

using Words = std::vector<std::string>;
// Empty on success, else why the line failed.
using Outcome = std::string;

// One run of a script. While it lives it also hears every log line, passing each on unchanged.
class ScriptSession : public LogSink {
public:
    ScriptSession(ScriptHost& host, std::ostream& out);
    ~ScriptSession() override;
    ScriptSession(const ScriptSession&) = delete;
    ScriptSession& operator=(const ScriptSession&) = delete;

    ScriptHost& host() { return host_; }
    World& world() { return host_.world(); }
    std::ostream& out() { return out_; }

    // "usage: " and the usage line of the command being run.
    Outcome Usage() const { return "usage: " + usage_; }
    void SetUsage(std::string_view usage) { usage_ = usage; }

    // The object at the path, or nullptr with why in `why`.
    GameObject* Find(const std::string& path, Outcome& why);
    // A press at point (0..1): down in the next frame, up in the one after; lets go of a held pointer.
    void Tap(Vec2 point);
    void Hold(Vec2 point);
    // False when nothing is held.
    bool Release();

    // Log lines since the script last began a load (or since the script began).
    const std::vector<std::string>& logSinceLoad() const { return log_; }
    void LoadBegins() { log_.clear(); }
    void Write(LogLevel level, std::string_view line) override;

private:
    ScriptHost& host_;
    std::ostream& out_;
    std::string usage_;
    Vec2 held_{0.0f};
    bool holding_ = false;
    std::vector<std::string> log_;
    LogSink* previousSink_;
};

// A quoted word as JSON, and a number in its shortest exact form: for what the commands print.
std::string JsonString(std::string_view s);
std::string FloatText(float value);
std::string FloatText(double value);
// Whether a player's press would click the button: it is interactable and enabled.
bool Interactable(const Button& button);

}  // namespace ft
