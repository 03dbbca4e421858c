// Commands that act as the player's finger and keys. A press or a touch checks first that a player
// could make it there, and queues nothing when not.
#include <map>
#include <optional>

#include "app/automation/script_command.hpp"
#include "app/automation/script_line.hpp"
#include "platform/core/game_object.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/joystick.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_hit_test.hpp"

namespace ft {
namespace {

// Both ends of the range count, and one range serves both numbers: tap and hold pass 0 to 1 for a
// fraction of the screen, joystick passes -1 to 1. One bad number rejects the pair.
std::optional<Vec2> ParsePoint(const std::string& x, const std::string& y, float low, float high) {
    const auto px = ParseFloat(x), py = ParseFloat(y);
    if (!px || !py || *px < low || *px > high || *py < low || *py > high) return std::nullopt;
    return Vec2(*px, *py);
}

// Zero is inside and the size itself is outside: on a screen 1080 wide, x = 1079.5 passes and x =
// 1080 does not.
bool OnScreen(Vec2 pixel, Vec2 size) {
    return pixel.x >= 0 && pixel.y >= 0 && pixel.x < size.x && pixel.y < size.y;
}

// Takes null so that the failure messages can name a hit that may not exist.
std::string NameOf(const Component* c) {
    return c ? c->gameObject()->name : std::string("nothing");
}

// The point (0..1) a player would tap to press the button at the path, or why there is none.
Outcome PressPoint(ScriptSession& s, const std::string& path, Vec2& point) {
    Outcome why;
    GameObject* object = s.Find(path, why);
    if (!object) return why;
    // The checks run from the object outwards, and the first that fails gives the reason. The
    // point is written only after the last one passes.
    if (!object->activeInHierarchy()) return "\"" + path + "\" is hidden";
    Button* button = object->GetComponent<Button>();
    if (!button) return "\"" + path + "\" is not a button";
    if (!Interactable(*button)) return "\"" + path + "\" is not interactable";
    const RectTransform* rect = object->GetComponent<RectTransform>();
    const Vec2 size = s.host().screenSize();
    // Without a RectTransform the centre becomes (-1, -1), which fails the screen check below, so
    // no hit test is made for it.
    const Vec2 centre = rect ? rect->ScreenRect(size).center() : Vec2(-1.0f);
    if (!OnScreen(centre, size)) return "\"" + path + "\" is off the screen";
    const Component* hit = HitTest(s.world(), centre, size);
    // Objects are compared, not components, so a hit on another component of the same object still
    // counts. A hit on a different object, even a child of the button, counts as covering it.
    if (!hit || hit->gameObject() != object) return "\"" + path + "\" is covered by \"" + NameOf(hit) + "\"";
    // From pixels back to a fraction of the screen: (540, 960) on a 1080 by 1920 screen gives
    // (0.5, 0.5).
    point = centre / size;
    return {};
}

using PointFinder = Outcome (*)(ScriptSession&, const std::string& path, Vec2& point);

// Taps where the finder says a player would tap the object at the path, or fails with its reason.
Outcome TapObject(ScriptSession& s, const Words& w, PointFinder find) {
    if (w.size() != 2) return s.Usage();
    Vec2 point;
    // A reason from the finder ends the command before the tap is queued, so a failed press or
    // touch leaves the input as it was.
    if (Outcome why = find(s, w[1], point); !why.empty()) return why;
    s.Tap(point);
    return {};
}

Outcome Press(ScriptSession& s, const Words& w) {
    return TapObject(s, w, PressPoint);
}

// The point (0..1) where the main camera sees the centre of the object's collider, when a tap there
// would reach that collider: no joystick or interface element takes it, and the camera's ray through
// it meets this collider before any other.
Outcome TouchPoint(ScriptSession& s, const std::string& path, Vec2& point) {
    Outcome why;
    GameObject* object = s.Find(path, why);
    if (!object) return why;
    const Collider* collider = object->GetComponent<Collider>();
    if (!collider) return "\"" + path + "\" has no collider";
    if (!collider->isActiveAndEnabled()) return "\"" + path + "\" is hidden";
    const Camera* camera = Camera::main();
    if (!camera) return "no camera shows \"" + path + "\"";
    // The collider describes its centre in the object's own space; the camera needs it in world
    // space.
    const Vec3 centre = object->transform()->TransformPoint(collider->Describe().center);
    const Vec3 seen = camera->WorldToScreenPoint(centre);
    const Vec2 size = s.host().screenSize();
    // The x and y of the seen point are fractions of the screen. OnScreen and HitTest want pixels,
    // while the joystick test, the ray and the final tap want the fraction, so both forms are
    // kept.
    const Vec2 pixel = Vec2(seen) * size;
    // A depth of zero or less means the centre is not in front of the camera, even when its x and
    // y would fall on the screen.
    if (seen.z <= 0 || !OnScreen(pixel, size)) return "\"" + path + "\" is off the screen";
    if (Joystick::At(Vec2(seen), size)) return "\"" + path + "\" is behind the joystick";
    if (const Component* ui = HitTest(s.world(), pixel, size))
        return "\"" + path + "\" is covered by \"" + NameOf(ui) + "\"";
    const ViewRay ray = camera->ScreenPointToRay(Vec2(seen));
    RaycastHit hit;
    // A ray that meets nothing fails as well. Colliders are compared here, not objects, so a
    // second collider on the same object also counts as being in the way.
    if (!Physics::Raycast(ray.origin, ray.direction, hit) || hit.collider != collider)
        return "the ray to \"" + path + "\" meets \"" + NameOf(hit.collider) + "\" first";
    point = Vec2(seen);
    return {};
}

Outcome Touch(ScriptSession& s, const Words& w) {
    return TapObject(s, w, TouchPoint);
}

Outcome Tap(ScriptSession& s, const Words& w) {
    // The word count is tested before the words are indexed. A wrong count and a bad number both
    // end as an empty point, so one usage message covers them.
    const auto point = w.size() == 3 ? ParsePoint(w[1], w[2], 0, 1) : std::nullopt;
    if (!point) return s.Usage() + " (each 0 to 1)";
    // Unlike press and touch, this taps whatever is at the point, with no check of what lies
    // there.
    s.Tap(*point);
    return {};
}

Outcome Hold(ScriptSession& s, const Words& w) {
    const auto point = w.size() == 3 ? ParsePoint(w[1], w[2], 0, 1) : std::nullopt;
    if (!point) return s.Usage() + " (each 0 to 1)";
    // The pointer stays down across the following lines until a release or a tap. A second hold
    // presses at the new point, and that point is the one a release will use.
    s.Hold(*point);
    return {};
}

Outcome Release(ScriptSession& s, const Words& w) {
    if (w.size() != 1) return s.Usage();
    // A tap also ends a hold, so "hold", "tap", "release" fails at the third line.
    if (!s.Release()) return "nothing is held";
    return {};
}

std::optional<Key> KeyNamed(const std::string& name) {
    // Built once, on the first key line. Names must match in lower case, and "back" and "escape"
    // give the same key.
    static const std::map<std::string, Key, std::less<>> kKeys = {
        {"escape", Key::Escape}, {"back", Key::Escape}, {"space", Key::Space}, {"up", Key::Up},
        {"down", Key::Down},     {"left", Key::Left},   {"right", Key::Right}, {"w", Key::W},
        {"a", Key::A},           {"s", Key::S},         {"d", Key::D}};
    const auto it = kKeys.find(name);
    return it == kKeys.end() ? std::nullopt : std::optional<Key>(it->second);
}

Outcome KeyCommand(ScriptSession& s, const Words& w) {
    const auto key = w.size() == 2 ? KeyNamed(w[1]) : std::nullopt;
    if (!key) return s.Usage() + " (escape, back, space, up, down, left, right, w, a, s, d)";
    // No frame runs between these two calls or in this command: the script needs a step or wait
    // line after it for the game to react.
    Input::InjectKey(*key, true);
    Input::InjectKey(*key, false);
    return {};
}

Outcome JoystickCommand(ScriptSession& s, const Words& w) {
    const auto axes = w.size() == 3 ? ParsePoint(w[1], w[2], -1, 1) : std::nullopt;
    if (!axes) return s.Usage() + " (each -1 to 1)";
    // The name is fixed, so a joystick called anything else is not found.
    Joystick* joystick = Joystick::Find("Joystick");
    if (!joystick) return "no joystick named \"Joystick\" in the scene";
    joystick->ScriptAxes(*axes);
    return {};
}

constexpr ScriptCommand kCommands[] = {
    {"press", "press PATH", Press},
    {"touch", "touch PATH", Touch},
    {"tap", "tap X Y", Tap},
    {"hold", "hold X Y", Hold},
    {"release", "release", Release},
    {"key", "key NAME", KeyCommand},
    {"joystick", "joystick X Y", JoystickCommand},
};

}  // namespace

std::span<const ScriptCommand> InputCommands() {
    return kCommands;
}

}  // namespace ft
