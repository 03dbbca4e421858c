#include "platform/input/input.hpp"

#include <array>
#include <cstddef>

namespace ft {
namespace {

constexpr size_t kKeyCount = static_cast<size_t>(Key::Count);
constexpr size_t kPointer = kKeyCount;  // the pointer's button sits after the keys

struct Event {
    size_t control;  // a key index, or kPointer
    bool down;
    Vec2 point;  // pointer events only
};

struct State {
    std::array<bool, kKeyCount + 1> held{};
    std::array<bool, kKeyCount + 1> wentDown{};
    std::array<bool, kKeyCount + 1> wentUp{};
    Vec2 pointer{0.0f};
    std::vector<Event> queue;
    std::vector<Event> later;  // kept for the next frame
};

State gState;
bool gKeysBlocked = false;

size_t IndexOf(Key key) {
    return static_cast<size_t>(key);
}

bool ChangedThisFrame(size_t control) {
    return gState.wentDown[control] || gState.wentUp[control];
}

void Apply(const Event& e) {
    if (e.control == kPointer) gState.pointer = e.point;
    if (gState.held[e.control] == e.down) return;
    gState.held[e.control] = e.down;
    (e.down ? gState.wentDown : gState.wentUp)[e.control] = true;
}

bool Valid(Key key) {
    return !gKeysBlocked && IndexOf(key) < kKeyCount;
}

}  // namespace

bool Input::GetKeyDown(Key key) {
    return Valid(key) && gState.wentDown[IndexOf(key)];
}
bool Input::GetKey(Key key) {
    return Valid(key) && gState.held[IndexOf(key)];
}
bool Input::GetKeyUp(Key key) {
    return Valid(key) && gState.wentUp[IndexOf(key)];
}
bool Input::GetPointerDown() {
    return gState.wentDown[kPointer];
}
bool Input::GetPointer() {
    return gState.held[kPointer];
}
bool Input::GetPointerUp() {
    return gState.wentUp[kPointer];
}
Vec2 Input::pointerPosition() {
    return gState.pointer;
}

void Input::BeginFrame() {
    gState.later.clear();
    size_t i = 0;
    for (; i < gState.queue.size(); ++i) {
        const Event& e = gState.queue[i];
        // A second change of the same control would hide the first from the game: it and
        // everything after it wait, so the order of presses is kept as well.
        const bool flips = gState.held[e.control] != e.down;
        if (flips && ChangedThisFrame(e.control)) break;
        Apply(e);
    }
    gState.later.assign(gState.queue.begin() + static_cast<std::ptrdiff_t>(i), gState.queue.end());
    gState.queue.swap(gState.later);
}

void Input::EndFrame() {
    gState.wentDown.fill(false);
    gState.wentUp.fill(false);
}

void Input::InjectKey(Key key, bool down) {
    if (Valid(key)) gState.queue.push_back({IndexOf(key), down, Vec2(0.0f)});
}

void Input::InjectPointer(Vec2 point, bool down) {
    gState.queue.push_back({kPointer, down, point});
}

void Input::ReleaseAll() {
    Vec2 at = gState.pointer;
    for (const Event& e : gState.queue)
        if (e.control == kPointer) at = e.point;  // let go where the pointer will be, not where it was
    for (size_t k = 0; k < kKeyCount; ++k) gState.queue.push_back({k, false, Vec2(0.0f)});
    gState.queue.push_back({kPointer, false, at});
}

bool Input::keysBlocked() {
    return gKeysBlocked;
}

void Input::BlockKeys(bool blocked) {
    gKeysBlocked = blocked;
}

void Input::Reset() {
    gKeysBlocked = false;
    gState.held.fill(false);
    EndFrame();
    gState.pointer = Vec2(0.0f);
    gState.queue.clear();
}

}  // namespace ft
