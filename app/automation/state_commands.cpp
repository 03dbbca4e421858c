// Commands that write and read the store and read the scene's objects: what a script checks.
#include <optional>
#include <ostream>

#include "app/automation/object_path.hpp"
#include "app/automation/script_command.hpp"
#include "app/automation/script_line.hpp"
#include "platform/core/game_object.hpp"
#include "platform/render/text_mesh.hpp"
#include "platform/store/store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"

namespace ft {
namespace {

// A stored value as the store holds it: an int, a float, or absent (which reads as 0).
struct Stored {
    // Says which of the two numbers counts. The defaults make an absent key an integer 0.
    bool isInt = true;
    int32_t i = 0;
    float f = 0;
    std::string Text() const { return isInt ? std::to_string(i) : FloatText(f); }
};

// The stored type is not asked for but worked out: a non-zero integer wins, then a non-zero float.
// For a stored 2.5 this relies on GetInt giving 0, so that GetFloat is tried.
Stored ReadStored(const std::string& key) {
    if (!Store::HasKey(key)) return {};
    if (const int32_t i = Store::GetInt(key); i != 0) return {true, i, 0};
    if (const float f = Store::GetFloat(key); f != 0) return {false, 0, f};
    return {};  // a stored zero reads the same as either type
}

// Text is looked for before TextMesh, so an object with both shows the first. No value means that
// neither is there, which differs from a text that is empty.
std::optional<std::string> TextOf(const GameObject& object) {
    if (const Text* text = object.GetComponent<Text>()) return text->text;
    if (const TextMesh* mesh = object.GetComponent<TextMesh>()) return mesh->text;
    return std::nullopt;
}

// A value the store keeps only in memory would be gone when the game restarts: the line fails.
Outcome Saved(const std::string& key, const WriteResult& result) {
    // The store's own reason is passed on after the key.
    if (result) return {};
    return "could not save " + key + ": " + result.reason;
}

Outcome Set(ScriptSession& s, const Words& w) {
    // The type word is required because the same digits can be stored either way: "set K int 5"
    // and "set K float 5" call different setters.
    if (w.size() != 4 || (w[2] != "int" && w[2] != "float")) return s.Usage();
    if (w[2] == "int") {
        // The whole word must be an integer, so "2.5" fails here instead of being cut to 2.
        const auto value = ParseInt(w[3]);
        if (!value) return "\"" + w[3] + "\" is not a 32-bit whole number";
        return Saved(w[1], Store::SetInt(w[1], *value));
    }
    const auto value = ParseFloat(w[3]);
    if (!value) return "\"" + w[3] + "\" is not a finite number";
    return Saved(w[1], Store::SetFloat(w[1], *value));
}

Outcome Get(ScriptSession& s, const Words& w) {
    if (w.size() != 2) return s.Usage();
    // An absent key prints KEY=0 and is not a failure.
    s.out() << w[1] << '=' << ReadStored(w[1]).Text() << '\n';
    return {};
}

// Prints one JSON object on one line. Name, active and position are there for every object; text,
// value and interactable appear only when the object has the matching component. A hidden object
// is printed too, since the path search falls back to inactive ones.
Outcome Show(ScriptSession& s, const Words& w) {
    if (w.size() != 2) return s.Usage();
    Outcome why;
    const GameObject* object = s.Find(w[1], why);
    if (!object) return why;
    const Vec3 p = object->transform()->position();
    std::ostream& out = s.out();
    out << "{\"name\":" << JsonString(object->name)
        << ",\"active\":" << (object->activeInHierarchy() ? "true" : "false") << ",\"position\":["
        << FloatText(p.x) << ',' << FloatText(p.y) << ',' << FloatText(p.z) << ']';
    if (const auto text = TextOf(*object)) out << ",\"text\":" << JsonString(*text);
    if (const Slider* slider = object->GetComponent<Slider>())
        out << ",\"value\":" << FloatText(slider->value());
    if (const Button* button = object->GetComponent<Button>())
        out << ",\"interactable\":" << (Interactable(*button) ? "true" : "false");
    out << "}\n";
    return {};
}

// ---- expect: the word after the path picks the check; "expect log T" reads the log ----------------

Outcome ExpectActive(ScriptSession& s, const std::string& path, bool active) {
    // A missing object fails for "inactive" as well as for "active"; only "absent" accepts it.
    Outcome why;
    const GameObject* object = s.Find(path, why);
    if (!object) return why;
    if (object->activeInHierarchy() == active) return {};
    return "expected \"" + path + "\" " + (active ? "active" : "inactive") + ", it is " +
           (active ? "inactive" : "active");
}

Outcome ExpectAbsent(ScriptSession& s, const std::string& path) {
    // Searches directly and not through the session, because here finding nothing is the success.
    // An inactive object still counts as present.
    const GameObject* object = FindByPath(s.world(), path);
    if (!object) return {};
    return "expected no object \"" + path + "\", there is one (" +
           (object->activeInHierarchy() ? "active" : "inactive") + ")";
}

Outcome ExpectInteractable(ScriptSession& s, const std::string& path, bool wanted) {
    Outcome why;
    const GameObject* object = s.Find(path, why);
    if (!object) return why;
    const Button* button = object->GetComponent<Button>();
    // An object without a button fails both ways: it is not taken as uninteractable.
    if (!button) return "\"" + path + "\" is not a button";
    // Looks only at the button's own state. A button that is hidden, covered or off the screen can
    // pass here and still be refused by press.
    if (Interactable(*button) == wanted) return {};
    return "expected \"" + path + "\" " + (wanted ? "interactable" : "uninteractable") + ", it is " +
           (wanted ? "uninteractable" : "interactable");
}

Outcome ExpectText(ScriptSession& s, const std::string& path, const std::string& wanted) {
    Outcome why;
    const GameObject* object = s.Find(path, why);
    if (!object) return why;
    const auto text = TextOf(*object);
    if (!text) return "\"" + path + "\" has no text";
    // The whole text must match, case and blanks included. The failure prints both as JSON, so
    // line breaks and tabs inside them show as escapes.
    if (*text == wanted) return {};
    return "expected \"" + path + "\" text " + JsonString(wanted) + ", it is " + JsonString(*text);
}

// Compares by the type that was found in the store. An absent key equals 0, so "expect K = 0" also
// passes for a key that was never set.
Outcome ExpectStored(const std::string& key, const std::string& wanted) {
    const Stored stored = ReadStored(key);
    bool equal = false;
    if (stored.isInt) {
        const auto asInt = ParseInt(wanted);
        const auto asFloat = ParseFloat(wanted);
        if (!asInt && !asFloat) return "\"" + wanted + "\" is not a number";
        // Integers are compared as integers where possible, which keeps large values exact:
        // 16777217 and 16777216 differ here but are the same as floats. "3.0" is no integer, so it
        // is compared as a float and equals a stored 3.
        equal = asInt ? *asInt == stored.i : *asFloat == static_cast<float>(stored.i);
    } else {
        const auto asFloat = ParseFloat(wanted);
        if (!asFloat) return "\"" + wanted + "\" is not a number";
        // Exact equality works because the wanted word is parsed to a float too: "0.1" gives the
        // same float as a stored 0.1, and the text that get prints can be used here unchanged.
        equal = *asFloat == stored.f;
    }
    if (equal) return {};
    return "expected " + key + " = " + wanted + ", it is " + stored.Text();
}

// Part of a line is enough. The line count in the failure tells an empty log from one without the
// text.
Outcome ExpectLog(ScriptSession& s, const std::string& wanted) {
    for (const std::string& line : s.logSinceLoad())
        if (line.find(wanted) != std::string::npos) return {};
    return "no log line since the last load contains " + JsonString(wanted) + " (" +
           std::to_string(s.logSinceLoad().size()) + " lines)";
}

Outcome Expect(ScriptSession& s, const Words& w) {
    // Tested first, so a three-word line starting "expect log" reads the log even if an object is
    // named log. With four words, "expect log text T" does check that object.
    if (w.size() == 3 && w[1] == "log") return ExpectLog(s, w[2]);
    if (w.size() == 3) {
        const std::string& path = w[1];
        const std::string& state = w[2];
        if (state == "active" || state == "inactive") return ExpectActive(s, path, state == "active");
        if (state == "absent") return ExpectAbsent(s, path);
        if (state == "interactable" || state == "uninteractable")
            return ExpectInteractable(s, path, state == "interactable");
    }
    if (w.size() == 4 && w[2] == "text") return ExpectText(s, w[1], w[3]);
    if (w.size() == 4 && w[2] == "=") return ExpectStored(w[1], w[3]);
    // Reached when the word count or the check word fits none of the forms.
    return s.Usage();
}

// The first word of a line must equal the name exactly. The usage text is what a failed line
// prints after "usage: ", so it has to follow the forms that the function accepts.
constexpr ScriptCommand kCommands[] = {
    {"set", "set KEY int|float VALUE", Set},
    {"get", "get KEY", Get},
    {"show", "show PATH", Show},
    {"expect",
     "expect PATH active|inactive|absent|interactable|uninteractable, expect PATH text \"T\", "
     "expect KEY = V, expect log \"T\"",
     Expect},
};

}  // namespace

// The span refers to the static table, so it stays valid for the whole run.
std::span<const ScriptCommand> StateCommands() {
    return kCommands;
}

}  // namespace ft
