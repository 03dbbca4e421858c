/*
 * Compiles a shared controller into flat tables linked by index, then runs them as a state machine
 * that poses bones. SetController empties the tables, compiles and enters the default state; from
 * then on the setters change values_, and LateUpdate advances time, takes at most one transition
 * and poses the rig. During a cross-fade, fadeFrom_ and current_ each run on their own time. While
 * settled_ is true the search for a transition is skipped, so code that changes a value or the
 * state has to clear it.
 */
#include "platform/anim/animator.hpp"

#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"

namespace ft {
namespace {

// GetCurrentStateName returns a reference, so the empty name needs storage that outlives the call.
const std::string kNoState;

}  // namespace

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    binding_.ResetToRest();
    binding_.Clear();
    states_.clear();
    anyState_ = {};
    transitions_.clear();
    conditions_.clear();
    values_.clear();
    // The old indices refer to lists that are now empty. Without a controller current_ stays -1,
    // which makes LateUpdate return at once.
    current_ = -1;
    fadeFrom_ = -1;
    if (!controller_) return;
    // Problems are logged but do not stop the set-up: a state whose clip is missing still runs,
    // with no motion.
    for (const std::string& problem : controller_->Problems())
        Log::Error("Animator on '" + gameObject()->name + "': " + problem);
    Compile();
    Enter(controller_->defaultState(), 0);
}

void Animator::Compile() {
    // values_ follows the order of the controller's parameters, so one index from FindParameter
    // serves both lists.
    for (const AnimatorParameter& p : controller_->parameters()) values_.push_back(p.defaultValue);
    for (const AnimatorState& source : controller_->states()) {
        State state;
        state.clip = source.clip.empty() ? nullptr : controller_->FindClip(source.clip);
        state.speed = source.speed;
        // A state without motion counts as one second, as engines do.
        state.length = state.clip && state.clip->length() > 0 ? state.clip->length() : 1.0f;
        state.loop = state.clip && state.clip->loop();
        states_.push_back(std::move(state));
    }
    const auto& sources = controller_->states();
    for (size_t s = 0; s < sources.size(); ++s)
        CompileTransitions(sources[s].transitions, states_[s].transitions);
    CompileTransitions(controller_->anyStateTransitions(), anyState_);
    const auto timed = [this](Range range) {
        for (uint32_t i = 0; i < range.count; ++i)
            if (transitions_[range.first + i].hasExitTime) return true;
        return false;
    };
    // Needs anyState_ compiled first, since a timed transition from any state keeps every state
    // waiting on time.
    for (State& state : states_) state.waitsOnTime = timed(state.transitions) || timed(anyState_);
}

void Animator::CompileTransitions(const std::vector<AnimatorTransition>& sources, Range& out) {
    // The count comes from how far the list grew, so a transition that was left out leaves no gap
    // in the range.
    out.first = static_cast<uint32_t>(transitions_.size());
    for (const AnimatorTransition& t : sources) CompileTransition(t);
    out.count = static_cast<uint32_t>(transitions_.size()) - out.first;
}

// A transition that names something unknown was reported by SetController and is left out.
bool Animator::CompileTransition(const AnimatorTransition& source) {
    const int destination = controller_->FindState(source.destination);
    if (destination < 0) return false;
    const size_t firstCondition = conditions_.size();
    for (const AnimatorCondition& c : source.conditions) {
        const int parameter = controller_->FindParameter(c.parameter);
        if (parameter < 0) {
            // Drops the conditions already appended for this transition. Keeping the transition
            // without the unknown one would let it open on fewer tests than it was given.
            conditions_.resize(firstCondition);
            return false;
        }
        conditions_.push_back(Condition{c.mode, parameter, c.threshold});
    }
    const Range conditions{static_cast<uint32_t>(firstCondition),
                           static_cast<uint32_t>(conditions_.size() - firstCondition)};
    transitions_.push_back(Transition{destination, conditions, source.hasExitTime, source.exitTime,
                                      source.duration, source.canTransitionToSelf});
    return true;
}

int Animator::Parameter(std::string_view name) const {
    const int index = controller_ ? controller_->FindParameter(name) : -1;
    if (index < 0 && controller_ && !warnedUnknown_) {
        // Game code sets parameters every frame: one line names the missing one.
        Log::Warning("Animator on '" + gameObject()->name + "' has no parameter '" + std::string(name) + "'");
        warnedUnknown_ = true;
    }
    return index;
}

void Animator::SetValue(int parameter, float value) {
    // Writing the same value every frame leaves settled_ alone, so the search for a transition
    // stays skipped.
    if (values_[parameter] == value) return;
    values_[parameter] = value;
    settled_ = false;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (const int i = Parameter(name); i >= 0) SetValue(i, value ? 1.0f : 0.0f);
}
bool Animator::GetBool(std::string_view name) const {
    const int i = Parameter(name);
    return i >= 0 && values_[i] != 0;
}
void Animator::SetTrigger(std::string_view name) {
    // The value stays 1 across frames until Take uses it up or ResetTrigger clears it.
    SetBool(name, true);
}
void Animator::ResetTrigger(std::string_view name) {
    SetBool(name, false);
}
void Animator::SetFloat(std::string_view name, float value) {
    if (const int i = Parameter(name); i >= 0) SetValue(i, value);
}
float Animator::GetFloat(std::string_view name) const {
    const int i = Parameter(name);
    return i >= 0 ? values_[i] : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
    // Integers share the float storage, which is exact up to 16,777,216 in size.
    SetFloat(name, static_cast<float>(value));
}
int Animator::GetInteger(std::string_view name) const {
    return static_cast<int>(GetFloat(name));
}

const std::string& Animator::GetCurrentStateName() const {
    return current_ >= 0 ? controller_->states()[current_].name : kNoState;
}

bool Animator::IsInState(std::string_view name) const {
    return current_ >= 0 && GetCurrentStateName() == name;
}

float Animator::RawNormalized(int state, float time) const {
    // Compile gives every state a length above zero, so the division holds. Three seconds into a
    // two-second clip reads 1.5.
    return time / states_[state].length;
}

float Animator::normalizedTime() const {
    return current_ < 0 ? 0 : RawNormalized(current_, time_);
}

void Animator::Play(std::string_view state, float normalizedTime) {
    const int index = controller_ ? controller_->FindState(state) : -1;
    if (index < 0) {
        Log::Warning("Animator on '" + gameObject()->name + "' has no state '" + std::string(state) + "'");
        return;
    }
    // Ends a running fade; otherwise PoseRig would go on blending from its source state.
    fadeFrom_ = -1;
    Enter(index, normalizedTime);
}

// Accepts -1 for a controller without states. Starting at 0.5 in a two-second state sets time_ to
// 1 second.
void Animator::Enter(int state, float normalizedTime) {
    current_ = state;
    settled_ = false;
    time_ = state >= 0 ? normalizedTime * states_[state].length : 0;
    currentSpeed_ = state >= 0 ? states_[state].speed : 0;
}

bool Animator::Holds(const Condition& c) const {
    const float v = values_[c.parameter];
    switch (c.mode) {
        case AnimatorConditionMode::If:
            return v != 0;
        case AnimatorConditionMode::IfNot:
            return v == 0;
        case AnimatorConditionMode::Greater:
            return v > c.threshold;
        case AnimatorConditionMode::Less:
            return v < c.threshold;
        case AnimatorConditionMode::Equals:
            return v == c.threshold;
        case AnimatorConditionMode::NotEqual:
            return v != c.threshold;
    }
    return false;
}

// All conditions must hold, and the exit time too if there is one. A transition with neither is
// open at once.
bool Animator::CanTake(const Transition& t, float previousNormalized) const {
    for (uint32_t i = 0; i < t.conditions.count; ++i)
        if (!Holds(conditions_[t.conditions.first + i])) return false;
    if (!t.hasExitTime) return true;
    // For a looping state with exit time 0.75, a frame going from 0.7 to 1.1 has a fraction of
    // only 0.1, but the loop count rose from 0 to 1, so the exit is not missed.
    const float now = RawNormalized(current_, time_);
    // A looping state offers an exit time below 1 on every loop, also when a frame steps over it.
    if (states_[current_].loop && t.exitTime < 1)
        return now - std::floor(now) >= t.exitTime || std::floor(now) > std::floor(previousNormalized);
    return now >= t.exitTime;
}

const Animator::Transition* Animator::Choose(float previousNormalized) const {
    for (uint32_t i = 0; i < anyState_.count; ++i) {
        const Transition& t = transitions_[anyState_.first + i];
        // Without this, a condition that stays true would restart the destination on every frame.
        if (t.destination == current_ && !t.canTransitionToSelf) continue;
        if (CanTake(t, previousNormalized)) return &t;
    }
    const Range own = states_[current_].transitions;
    for (uint32_t i = 0; i < own.count; ++i)
        if (CanTake(transitions_[own.first + i], previousNormalized)) return &transitions_[own.first + i];
    return nullptr;
}

void Animator::Take(const Transition& t) {
    const auto& parameters = controller_->parameters();
    for (uint32_t i = 0; i < t.conditions.count; ++i) {
        const Condition& c = conditions_[t.conditions.first + i];
        // Only triggers are used up; bools and numbers keep their values.
        if (parameters[c.parameter].type == AnimatorParameterType::Trigger) values_[c.parameter] = 0;
    }
    // The source state and its time are saved before Enter overwrites both. A transition taken
    // during a fade makes the current state the new source and drops the older one. Zero duration
    // means no fade, so PoseRig never divides by it.
    fadeFrom_ = t.duration > 0 ? current_ : -1;
    fadeFromTime_ = time_;
    fadeLength_ = t.duration;
    fadeElapsed_ = 0;
    Enter(t.destination, 0);
}

void Animator::LateUpdate() {
    if (current_ < 0) return;
    const float dt = Time::deltaTime * speed;
    // The time before this step lets CanTake see that a loop boundary was crossed.
    const float before = time_;
    time_ += dt * currentSpeed_;
    if (fadeFrom_ >= 0) {
        // The source keeps playing at its own speed while it fades out. A 0.5 second fade with
        // steps of 0.125 weighs the destination 0, 0.25, 0.5 and 0.75, then poses it alone.
        fadeFromTime_ += dt * states_[fadeFrom_].speed;
        fadeElapsed_ += dt;
        if (fadeElapsed_ >= fadeLength_) fadeFrom_ = -1;
    }
    if (!settled_) {
        // With the parameters and the state as they are, a choice that found nothing finds nothing
        // again until an exit time comes round.
        if (const Transition* t = Choose(RawNormalized(current_, before)))
            Take(*t);
        else
            settled_ = !states_[current_].waitsOnTime;
    }
    if (applyPose) PoseRig();
}

int Animator::SlotOf(State& state) {
    // Binds on first use and remembers the slot. The state must have a clip, which PoseRig checks
    // before calling.
    if (state.slot < 0) state.slot = binding_.Bind(transform(), *state.clip);
    return state.slot;
}

void Animator::PoseRig() {
    State& to = states_[current_];
    if (fadeFrom_ < 0) {
        if (to.clip)
            binding_.Replace(SlotOf(to), *to.clip, to.clip->LocalTime(time_));
        else
            binding_.ResetToRest();
        return;
    }
    State& from = states_[fadeFrom_];
    if (from.clip)
        binding_.Replace(SlotOf(from), *from.clip, from.clip->LocalTime(fadeFromTime_));
    else
        binding_.ResetToRest();
    // The source pose has to be written first, as this blends the destination over it. If the
    // destination has no clip, the source pose remains until the fade ends, and then the rig goes
    // to rest.
    if (to.clip) binding_.Apply(SlotOf(to), *to.clip, to.clip->LocalTime(time_), fadeElapsed_ / fadeLength_);
}

void Animator::Rebind() {
    binding_.ResetToRest();
    binding_.Clear();
    // The slots belonged to the cleared binding; -1 makes SlotOf bind again at the next pose.
    // State, time and fade carry on.
    for (State& state : states_) state.slot = -1;
}

}  // namespace ft
