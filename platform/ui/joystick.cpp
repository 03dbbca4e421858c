/*
 * Turns a script value, a drag or held keys into a direction inside the unit circle, and reports
 * it along two paths. SteerAll ends released drags, fires the touch callbacks and moves the knob;
 * FixedUpdate works out a touch phase and hands the axes to the handlers registered under the
 * joystick's name. Each path keeps its own steering flag, so their starts and ends are tracked
 * apart. Joysticks and handlers sit in lists shared by the whole file.
 */
#include "platform/ui/joystick.hpp"

#include <algorithm>
#include <memory>

#include "platform/core/game_object.hpp"
#include "platform/input/input.hpp"

namespace ft {
namespace {

struct HandlerEntry {
    AxesHandlerId id;
    std::string joystick;
    std::shared_ptr<const AxesHandler> fn;  // shared, so a call survives the list changing under it
    ObjectId owner;                         // the null id when nobody owns it
};

// Filled from Awake to OnDestroy, disabled joysticks included, so users of the list check for
// activity themselves.
std::vector<Ref<Joystick>> gJoysticks;
std::vector<HandlerEntry> gHandlers;
AxesHandlerId gNextHandlerId = 1;

// Shortens without turning: (1, 1) has length 1.41 and becomes about (0.71, 0.71). Zero never
// reaches the division.
Vec2 ClampToCircle(Vec2 v) {
    const float length = glm::length(v);
    return length > 1.0f ? v / length : v;
}

// Unregistering empties fn; a destroyed owner stops resolving. An entry without an owner lives
// until it is unregistered.
bool Dead(const HandlerEntry& h) {
    return !h.fn || (h.owner != ObjectId{} && !Object::Resolve(h.owner));
}

void Fire(const std::vector<std::function<void()>>& callbacks) {
    // By index: a callback may wire another one.
    for (size_t i = 0; i < callbacks.size(); ++i)
        if (callbacks[i]) callbacks[i]();
}

}  // namespace

// ---- the axes ----------------------------------------------------------------------------------

Vec2 Joystick::axes() const {
    if (!isActiveAndEnabled()) return Vec2(0.0f);
    // A script beats a drag and a drag beats the keys; scripting zero gives control back.
    if (scripted_ != Vec2(0.0f)) return scripted_;
    if (dragging_ && Input::GetPointer()) return DragAxes();
    return KeyboardAxes();
}

Vec2 Joystick::DragAxes() const {
    // The pointer is a fraction of the screen, the centre and radius are pixels. With radius 100,
    // a pointer 50 right of and 50 above the centre gives (0.5, 0.5).
    const Vec2 pointer = Input::pointerPosition() * dragScreen_;
    const Vec2 offset = pointer - dragCentre_;
    // Screen y grows downward, the axis upward.
    const Vec2 deflection = ClampToCircle(Vec2(offset.x, -offset.y) / dragRadius_);
    // A finger resting on the centre steers nothing: it must not count as running.
    return glm::length(deflection) < kDeadZone ? Vec2(0.0f) : deflection;
}

Vec2 Joystick::KeyboardAxes() const {
    auto held = [](Key a, Key b) { return Input::GetKey(a) || Input::GetKey(b) ? 1.0f : 0.0f; };
    const Vec2 keys(held(Key::Right, Key::D) - held(Key::Left, Key::A),
                    held(Key::Up, Key::W) - held(Key::Down, Key::S));
    // A diagonal puts the knob on the rim, as far as a drag could.
    return ClampToCircle(keys);
}

void Joystick::ScriptAxes(Vec2 value) {
    // Each axis is cut first, so a large one cannot drown the other: (3, 1) becomes (1, 1), then
    // about (0.71, 0.71).
    scripted_ = ClampToCircle(Vec2(std::clamp(value.x, -1.0f, 1.0f), std::clamp(value.y, -1.0f, 1.0f)));
}

bool Joystick::Contains(Vec2 point, Vec2 screenSize) const {
    if (!isActiveAndEnabled() || !base || !base->gameObject()->activeInHierarchy()) return false;
    const Rect rect = base->ScreenRect(screenSize);
    // The circle that fits inside the rect: 200 by 100 gives radius 50.
    const float radius = std::min(rect.w, rect.h) * 0.5f;
    return radius > 0.0f && glm::length(point * screenSize - rect.center()) <= radius;
}

bool Joystick::TryBeginDrag(Vec2 point, Vec2 screenSize) {
    if (!Contains(point, screenSize)) return false;
    const Rect rect = base->ScreenRect(screenSize);
    const float radius = std::min(rect.w, rect.h) * 0.5f;
    // The circle is frozen here, and DragAxes may divide by the radius because Contains has
    // refused zero.
    dragging_ = true;
    dragScreen_ = screenSize;
    dragCentre_ = rect.center();
    dragRadius_ = radius;
    return true;
}

// ---- steering and its events -------------------------------------------------------------------

void Joystick::SteerAll() {
    for (size_t i = 0; i < gJoysticks.size(); ++i)
        if (Joystick* joystick = gJoysticks[i].get(); joystick && joystick->isActiveAndEnabled())
            joystick->Steer();
}

void Joystick::Steer() {
    if (dragging_ && !Input::GetPointer()) dragging_ = false;
    // May run callbacks that disable this joystick, so steering_ is read again before onPress,
    // which fires on every call while steering.
    SetSteering(axes() != Vec2(0.0f));
    if (steering_) Fire(onPress);
    PlaceKnob();
}

void Joystick::SetSteering(bool steering) {
    if (steering == steering_) return;
    // Set before firing, so a callback that comes back here with the same state returns at once.
    steering_ = steering;
    Fire(steering ? onTouchDown : onTouchUp);
}

void Joystick::PlaceKnob() {
    if (!knob) return;
    const Vec2 a = axes();
    // Maps -1..1 to 0..1 with y flipped: full up (0, 1) puts the knob at (0.5, 0).
    const Vec2 anchor(0.5f + a.x * 0.5f, 0.5f - a.y * 0.5f);
    knob->anchorMin = anchor;
    knob->anchorMax = anchor;
}

void Joystick::FixedUpdate() {
    const Vec2 a = axes();
    // Worked out even when another joystick speaks for the name, so the history stays current.
    const TouchPhase phase = NextPhase(a);
    // Of two joysticks with one name (a scene swap in progress) only the one Find gives speaks.
    if (Find(name) == this) CallHandlers(a, phase);
}

TouchPhase Joystick::NextPhase(Vec2 a) {
    // A finger held in the dead zone still counts as touching, though its axes are zero. Key axes
    // of (0, 0), (1, 0), (1, 0), (0, 1), (0, 0) give None, Began, Stationary, Moved, Ended.
    const bool now = (dragging_ && Input::GetPointer()) || a != Vec2(0.0f);
    const bool before = fixedSteering_;
    const bool still = a == lastFixedAxes_;
    fixedSteering_ = now;
    lastFixedAxes_ = a;
    if (!now) return before ? TouchPhase::Ended : TouchPhase::None;
    if (!before) return TouchPhase::Began;
    return still ? TouchPhase::Stationary : TouchPhase::Moved;
}

void Joystick::CallHandlers(Vec2 a, TouchPhase phase) const {
    // By index: a handler may register others or unregister any, itself included.
    for (size_t i = 0; i < gHandlers.size(); ++i) {
        if (gHandlers[i].joystick != name || Dead(gHandlers[i])) continue;
        const std::shared_ptr<const AxesHandler> fn = gHandlers[i].fn;
        (*fn)(a.x, a.y, phase);
    }
    std::erase_if(gHandlers, Dead);
}

void Joystick::OnDisable() {
    dragging_ = false;
    scripted_ = Vec2(0.0f);
    fixedSteering_ = false;
    lastFixedAxes_ = Vec2(0.0f);
    // Comes after the resets, so onTouchUp listeners already find the input cleared.
    SetSteering(false);
    if (knob) knob->anchorMin = knob->anchorMax = Vec2(0.5f);
}

// ---- the registry ------------------------------------------------------------------------------

void Joystick::Awake() {
    gJoysticks.emplace_back(this);
}

void Joystick::OnDestroy() {
    std::erase_if(gJoysticks, [this](const Ref<Joystick>& j) { return !j || j.get() == this; });
}

Joystick* Joystick::Find(std::string_view wanted) {
    Joystick* any = nullptr;
    for (const Ref<Joystick>& ref : gJoysticks) {
        Joystick* j = ref.get();
        if (!j || j->name != wanted) continue;
        // An active joystick wins; otherwise the first inactive one of that name is returned.
        if (j->isActiveAndEnabled()) return j;
        if (!any) any = j;
    }
    return any;
}

float Joystick::GetAxis(std::string_view wanted, int axis) {
    const Joystick* j = Find(wanted);
    // Axis 0 is x and 1 is y; an unknown name or other axis reads as centred.
    if (!j || axis < 0 || axis > 1) return 0.0f;
    return j->axes()[axis];
}

AxesHandlerId Joystick::RegisterAxesHandler(std::string_view joystick, AxesHandler handler,
                                            const Object* owner) {
    const AxesHandlerId id = gNextHandlerId++;
    // The owner is kept by id, not pointer, so Dead can ask whether it still exists.
    gHandlers.push_back({id, std::string(joystick), std::make_shared<const AxesHandler>(std::move(handler)),
                         owner ? owner->id() : ObjectId{}});
    return id;
}

void Joystick::UnregisterAxesHandler(AxesHandlerId id) {
    // Only marked: the list may be being walked; dead entries are swept after each step.
    for (HandlerEntry& h : gHandlers)
        if (h.id == id) h.fn.reset();
}

Joystick* Joystick::At(Vec2 point, Vec2 screenSize) {
    // Where circles overlap, the joystick registered first wins.
    for (const Ref<Joystick>& ref : gJoysticks)
        if (Joystick* j = ref.get(); j && j->Contains(point, screenSize)) return j;
    return nullptr;
}

}  // namespace ft
