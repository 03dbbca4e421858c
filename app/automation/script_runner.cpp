#include "app/automation/script_runner.hpp"

#include "platform/core/application.hpp"

#include <charconv>
#include <cmath>
#include <functional>
#include <istream>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>

#include "app/automation/object_path.hpp"
#include "app/automation/script_line.hpp"
#include "app/automation/service_commands.hpp"
#include "platform/core/time.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/input/joystick.hpp"
#include "platform/render/text_mesh.hpp"
#include "platform/store/store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_hit_test.hpp"

namespace ft {
namespace {

using Words = std::vector<std::string>;
// Empty on success, else why the line failed.
using Outcome = std::string;

constexpr int kMaxFrames = 60 * 60 * 60;  // an hour of play: beyond that a script is surely wrong

std::string FloatText(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : "nan";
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

// A stored value as the store holds it: an int, a float, or absent (which reads as 0).
struct Stored {
    bool isInt = true;
    int32_t i = 0;
    float f = 0;
    std::string Text() const { return isInt ? std::to_string(i) : FloatText(f); }
};

Stored ReadStored(const std::string& key) {
    if (!Store::HasKey(key)) return {};
    if (const int32_t i = Store::GetInt(key); i != 0) return {true, i, 0};
    if (const float f = Store::GetFloat(key); f != 0) return {false, 0, f};
    return {};  // a stored zero reads the same as either type
}

std::optional<std::string> TextOf(const GameObject& object) {
    if (const Text* text = object.GetComponent<Text>()) return text->text;
    if (const TextMesh* mesh = object.GetComponent<TextMesh>()) return mesh->text;
    return std::nullopt;
}

std::optional<Key> KeyNamed(const std::string& name) {
    static const std::map<std::string, Key, std::less<>> kKeys = {
        {"escape", Key::Escape}, {"back", Key::Escape}, {"space", Key::Space}, {"up", Key::Up},
        {"down", Key::Down},     {"left", Key::Left},   {"right", Key::Right}, {"w", Key::W},
        {"a", Key::A},           {"s", Key::S},         {"d", Key::D}};
    const auto it = kKeys.find(name);
    return it == kKeys.end() ? std::nullopt : std::optional<Key>(it->second);
}

std::optional<Vec2> ParsePoint(const std::string& x, const std::string& y, float low, float high) {
    const auto px = ParseFloat(x), py = ParseFloat(y);
    if (!px || !py || *px < low || *px > high || *py < low || *py > high) return std::nullopt;
    return Vec2(*px, *py);
}

class Session {
public:
    Session(ScriptHost& host, std::ostream& out) : host_(host), out_(out) {}

    Outcome Execute(const Words& w) {
        using Command = Outcome (Session::*)(const Words&);
        static const std::map<std::string, std::pair<Command, std::string>, std::less<>> kCommands = {
            {"load", {&Session::Load, "load NAME"}},
            {"step", {&Session::Step, "step FRAMES"}},
            {"wait", {&Session::Wait, "wait SECONDS"}},
            {"press", {&Session::Press, "press PATH"}},
            {"tap", {&Session::Tap, "tap X Y"}},
            {"hold", {&Session::Hold, "hold X Y"}},
            {"release", {&Session::Release, "release"}},
            {"key", {&Session::KeyCommand, "key NAME"}},
            {"joystick", {&Session::JoystickCommand, "joystick X Y"}},
            {"set", {&Session::Set, "set KEY int|float VALUE"}},
            {"get", {&Session::Get, "get KEY"}},
            {"show", {&Session::Show, "show PATH"}},
            {"expect",
             {&Session::Expect, "expect PATH active|inactive, expect PATH text \"T\", expect KEY = V"}},
            {"screenshot", {&Session::Screenshot, "screenshot FILE"}},
            {"scene", {&Session::Scene, "scene"}},
        };
        if (auto outcome = RunServiceCommand(w, host_, out_)) return *outcome;
        const auto it = kCommands.find(w[0]);
        if (it == kCommands.end()) return "unknown command \"" + w[0] + "\"";
        usage_ = it->second.second;
        return (this->*it->second.first)(w);
    }

private:
    Outcome Usage() const { return "usage: " + usage_; }
    World& world() { return host_.world(); }

    Outcome Load(const Words& w) {
        if (w.size() != 2) return Usage();
        if (!world().HasScene(w[1])) return "unknown scene \"" + w[1] + "\"";
        world().LoadScene(w[1]);
        ForgetServiceRequests();
        // Built now, so the next lines see the new scene; its first frame runs with the next step.
        world().ApplyPendingLoad();
        return {};
    }

    Outcome Step(const Words& w) {
        const auto frames = w.size() == 2 ? ParseInt(w[1]) : std::nullopt;
        if (!frames || *frames < 0 || *frames > kMaxFrames)
            return Usage() + " (0 to " + std::to_string(kMaxFrames) + ")";
        // A quit (the game's quit button) ends the step at once, as it would end the program.
        for (int i = 0; i < *frames && !Application::quitRequested; ++i) host_.StepFrame();
        return {};
    }

    Outcome Wait(const Words& w) {
        const auto seconds = w.size() == 2 ? ParseFloat(w[1]) : std::nullopt;
        if (!seconds || *seconds < 0 || *seconds > kMaxFrames / 60.0f) return Usage() + " (0 to 3600)";
        // A little slack so float sums of frame times do not cost a whole extra frame.
        const double until = Time::unscaledTime + *seconds - 1e-4;
        while (Time::unscaledTime < until && !Application::quitRequested) {
            const double before = Time::unscaledTime;
            host_.StepFrame();
            if (Time::unscaledTime <= before) return "the game's clock does not advance";
        }
        return {};
    }

    // The point (0..1) a player would tap to press the button at the path, or why there is none.
    Outcome PressPoint(const std::string& path, Vec2& point) {
        GameObject* object = FindByPath(world(), path);
        if (!object) return "no object \"" + path + "\"";
        if (!object->activeInHierarchy()) return "\"" + path + "\" is hidden";
        Button* button = object->GetComponent<Button>();
        if (!button) return "\"" + path + "\" is not a button";
        if (!button->interactable || !button->enabled()) return "\"" + path + "\" is not interactable";
        const RectTransform* rect = object->GetComponent<RectTransform>();
        const Vec2 size = host_.screenSize();
        const Vec2 centre = rect ? rect->ScreenRect(size).center() : Vec2(-1.0f);
        if (centre.x < 0 || centre.y < 0 || centre.x >= size.x || centre.y >= size.y)
            return "\"" + path + "\" is off the screen";
        const Component* hit = HitTest(world(), centre, size);
        if (!hit || hit->gameObject() != object)
            return "\"" + path + "\" is covered by \"" +
                   (hit ? hit->gameObject()->name : std::string("nothing")) + "\"";
        point = centre / size;
        return {};
    }

    Outcome Press(const Words& w) {
        if (w.size() != 2) return Usage();
        Vec2 point;
        if (Outcome why = PressPoint(w[1], point); !why.empty()) return why;
        Tapped(point);
        return {};
    }

    void Tapped(Vec2 point) {
        // Down in the next frame, up in the one after: Input never folds a press into one frame.
        Input::InjectPointer(point, true);
        Input::InjectPointer(point, false);
        holding_ = false;
    }

    Outcome Tap(const Words& w) {
        const auto point = w.size() == 3 ? ParsePoint(w[1], w[2], 0, 1) : std::nullopt;
        if (!point) return Usage() + " (each 0 to 1)";
        Tapped(*point);
        return {};
    }

    Outcome Hold(const Words& w) {
        const auto point = w.size() == 3 ? ParsePoint(w[1], w[2], 0, 1) : std::nullopt;
        if (!point) return Usage() + " (each 0 to 1)";
        Input::InjectPointer(*point, true);
        held_ = *point;
        holding_ = true;
        return {};
    }

    Outcome Release(const Words& w) {
        if (w.size() != 1) return Usage();
        if (!holding_) return "nothing is held";
        Input::InjectPointer(held_, false);
        holding_ = false;
        return {};
    }

    Outcome KeyCommand(const Words& w) {
        const auto key = w.size() == 2 ? KeyNamed(w[1]) : std::nullopt;
        if (!key) return Usage() + " (escape, back, space, up, down, left, right, w, a, s, d)";
        Input::InjectKey(*key, true);
        Input::InjectKey(*key, false);
        return {};
    }

    Outcome JoystickCommand(const Words& w) {
        const auto axes = w.size() == 3 ? ParsePoint(w[1], w[2], -1, 1) : std::nullopt;
        if (!axes) return Usage() + " (each -1 to 1)";
        Joystick* joystick = Joystick::Find("Joystick");
        if (!joystick) return "no joystick named \"Joystick\" in the scene";
        joystick->ScriptAxes(*axes);
        return {};
    }

    Outcome Set(const Words& w) {
        if (w.size() != 4 || (w[2] != "int" && w[2] != "float")) return Usage();
        if (w[2] == "int") {
            const auto value = ParseInt(w[3]);
            if (!value) return "\"" + w[3] + "\" is not a 32-bit whole number";
            return Saved(w[1], Store::SetInt(w[1], *value));
        }
        const auto value = ParseFloat(w[3]);
        if (!value) return "\"" + w[3] + "\" is not a finite number";
        return Saved(w[1], Store::SetFloat(w[1], *value));
    }

    // A value the store keeps only in memory would be gone when the game restarts: the line fails.
    static Outcome Saved(const std::string& key, const WriteResult& result) {
        if (result) return {};
        return "could not save " + key + ": " + result.reason;
    }

    Outcome Get(const Words& w) {
        if (w.size() != 2) return Usage();
        out_ << w[1] << '=' << ReadStored(w[1]).Text() << '\n';
        return {};
    }

    Outcome Show(const Words& w) {
        if (w.size() != 2) return Usage();
        const GameObject* object = FindByPath(world(), w[1]);
        if (!object) return "no object \"" + w[1] + "\"";
        const Vec3 p = object->transform()->position();
        out_ << "{\"name\":" << JsonString(object->name)
             << ",\"active\":" << (object->activeInHierarchy() ? "true" : "false") << ",\"position\":["
             << FloatText(p.x) << ',' << FloatText(p.y) << ',' << FloatText(p.z) << ']';
        if (const auto text = TextOf(*object)) out_ << ",\"text\":" << JsonString(*text);
        out_ << "}\n";
        return {};
    }

    Outcome Expect(const Words& w) {
        if (w.size() == 3 && (w[2] == "active" || w[2] == "inactive"))
            return ExpectActive(w[1], w[2] == "active");
        if (w.size() == 4 && w[2] == "text") return ExpectText(w[1], w[3]);
        if (w.size() == 4 && w[2] == "=") return ExpectStored(w[1], w[3]);
        return Usage();
    }

    Outcome ExpectActive(const std::string& path, bool active) {
        const GameObject* object = FindByPath(world(), path);
        if (!object) return "no object \"" + path + "\"";
        if (object->activeInHierarchy() == active) return {};
        return "expected \"" + path + "\" " + (active ? "active" : "inactive") + ", it is " +
               (active ? "inactive" : "active");
    }

    Outcome ExpectText(const std::string& path, const std::string& wanted) {
        const GameObject* object = FindByPath(world(), path);
        if (!object) return "no object \"" + path + "\"";
        const auto text = TextOf(*object);
        if (!text) return "\"" + path + "\" has no text";
        if (*text == wanted) return {};
        return "expected \"" + path + "\" text " + JsonString(wanted) + ", it is " + JsonString(*text);
    }

    Outcome ExpectStored(const std::string& key, const std::string& wanted) {
        const Stored stored = ReadStored(key);
        bool equal = false;
        if (stored.isInt) {
            const auto asInt = ParseInt(wanted);
            const auto asFloat = ParseFloat(wanted);
            if (!asInt && !asFloat) return "\"" + wanted + "\" is not a number";
            equal = asInt ? *asInt == stored.i : *asFloat == static_cast<float>(stored.i);
        } else {
            const auto asFloat = ParseFloat(wanted);
            if (!asFloat) return "\"" + wanted + "\" is not a number";
            equal = *asFloat == stored.f;
        }
        if (equal) return {};
        return "expected " + key + " = " + wanted + ", it is " + stored.Text();
    }

    Outcome Screenshot(const Words& w) {
        if (w.size() != 2) return Usage();
        if (!host_.Screenshot(w[1])) return "could not write the screenshot \"" + w[1] + "\"";
        return {};
    }

    Outcome Scene(const Words& w) {
        if (w.size() != 1) return Usage();
        out_ << world().sceneName() << '\n';
        return {};
    }

    ScriptHost& host_;
    std::ostream& out_;
    std::string usage_;
    Vec2 held_{0.0f};
    bool holding_ = false;
};

}  // namespace

int ScriptRunner::Run(std::istream& script, ScriptHost& host, std::ostream& out) {
    Session session(host, out);
    std::string text;
    for (int number = 1; std::getline(script, text); ++number) {
        const ScriptLine line = SplitScriptLine(text);
        Outcome failure = line.error;
        if (failure.empty() && !line.words.empty()) failure = session.Execute(line.words);
        // The game asked to quit (its quit button): the script ends there, as the program would.
        if (failure.empty() && Application::quitRequested) {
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
