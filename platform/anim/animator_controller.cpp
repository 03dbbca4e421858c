/*
 * Builds the description of a state machine that animators share: parameters, states with their
 * transitions, and clips. States, parameters and clips are found by name with linear searches, and
 * an animator keeps the resulting indices of states and parameters. The adding methods for states
 * and transitions return references into vectors, meant for finishing one entry before adding the
 * next. Names a transition refers to are not checked when it is built; Problems checks them
 * together once the set-up is complete.
 */
#include "platform/anim/animator_controller.hpp"

namespace ft {
namespace {

// Conditions add up: an animator takes the transition only when all of them hold. Returning the
// same transition allows chained calls.
AnimatorTransition& AddCondition(AnimatorTransition& t, AnimatorConditionMode mode, std::string parameter,
                                 float threshold) {
    t.conditions.push_back(AnimatorCondition{mode, std::move(parameter), threshold});
    return t;
}

}  // namespace

AnimatorTransition& AnimatorTransition::If(std::string parameter) {
    // The threshold of 0 is a filler, as If and IfNot only test the value against zero.
    return AddCondition(*this, AnimatorConditionMode::If, std::move(parameter), 0);
}
AnimatorTransition& AnimatorTransition::IfNot(std::string parameter) {
    return AddCondition(*this, AnimatorConditionMode::IfNot, std::move(parameter), 0);
}
AnimatorTransition& AnimatorTransition::Greater(std::string parameter, float threshold) {
    return AddCondition(*this, AnimatorConditionMode::Greater, std::move(parameter), threshold);
}
AnimatorTransition& AnimatorTransition::Less(std::string parameter, float threshold) {
    return AddCondition(*this, AnimatorConditionMode::Less, std::move(parameter), threshold);
}
AnimatorTransition& AnimatorTransition::Equals(std::string parameter, int value) {
    // Animator::SetInteger converts its value to float the same way, so equal integers compare
    // equal.
    return AddCondition(*this, AnimatorConditionMode::Equals, std::move(parameter),
                        static_cast<float>(value));
}
AnimatorTransition& AnimatorTransition::NotEqual(std::string parameter, int value) {
    return AddCondition(*this, AnimatorConditionMode::NotEqual, std::move(parameter),
                        static_cast<float>(value));
}
AnimatorTransition& AnimatorTransition::ExitTime(float normalizedTime) {
    // A separate flag is needed because 0 is itself a possible exit time. The time is a fraction
    // of the state's length: 0.9 in a two-second state opens at 1.8 seconds.
    hasExitTime = true;
    exitTime = normalizedTime;
    return *this;
}
AnimatorTransition& AnimatorTransition::Fade(float seconds) {
    // In seconds, unlike the exit time; 0 switches at once without a blend.
    duration = seconds;
    return *this;
}

void AnimatorController::AddParameter(std::string name, AnimatorParameterType type, float defaultValue) {
    if (const int existing = FindParameter(name); existing >= 0) {
        // Overwriting in place keeps the parameter's index, and those of the parameters after it,
        // unchanged.
        parameters_[existing] = AnimatorParameter{std::move(name), type, defaultValue};
        return;
    }
    parameters_.push_back(AnimatorParameter{std::move(name), type, defaultValue});
}

AnimatorState& AnimatorController::AddState(std::string name, std::string clip, float speed) {
    states_.push_back(AnimatorState{std::move(name), std::move(clip), speed, {}});
    // The first state added becomes the default and later ones leave it alone. Until then the
    // index is negative, and an animator has no current state.
    if (defaultState_ < 0) defaultState_ = 0;
    return states_.back();
}

void AnimatorController::SetDefaultState(std::string_view name) {
    // An unknown name leaves the default as it was, so the state has to be added first.
    if (const int index = FindState(name); index >= 0) defaultState_ = index;
}

AnimatorTransition& AnimatorController::AddTransition(std::string_view from, std::string to) {
    int index = FindState(from);
    // A transition out of a state not yet added creates it, so the set-up can be written in any order.
    if (index < 0) {
        AddState(std::string(from), "");
        index = static_cast<int>(states_.size()) - 1;
    }
    auto& list = states_[index].transitions;
    // Growing the list may move its elements, so a reference returned earlier for the same state
    // should no longer be used.
    list.push_back(AnimatorTransition{std::move(to)});
    return list.back();
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string to) {
    anyState_.push_back(AnimatorTransition{std::move(to)});
    return anyState_.back();
}

void AnimatorController::AddClip(ClipPtr clip) {
    // Keeps null out of clips_, so the searches can read each clip's name without a test.
    if (!clip) return;
    for (auto& existing : clips_)
        if (existing->name() == clip->name()) {
            // Animators already set up hold their own pointer to the earlier clip and play it
            // until SetController runs again.
            existing = std::move(clip);
            return;
        }
    clips_.push_back(std::move(clip));
}

int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

ClipPtr AnimatorController::FindClip(std::string_view name) const {
    for (const auto& clip : clips_)
        if (clip->name() == name) return clip;
    return nullptr;
}

std::vector<std::string> AnimatorController::Problems() const {
    std::vector<std::string> problems;
    // Gathers every problem instead of stopping at the first, so one run reports them all.
    auto checkTransition = [&](const std::string& from, const AnimatorTransition& t) {
        if (FindState(t.destination) < 0)
            problems.push_back("transition from " + from + " goes to unknown state '" + t.destination + "'");
        for (const auto& c : t.conditions)
            if (FindParameter(c.parameter) < 0)
                problems.push_back("transition from " + from + " tests unknown parameter '" + c.parameter +
                                   "'");
    };
    for (const auto& state : states_) {
        // An empty clip name means a state without motion and is not a problem; only a name that
        // finds no clip is.
        if (!state.clip.empty() && !FindClip(state.clip))
            problems.push_back("state '" + state.name + "' plays missing clip '" + state.clip + "'");
        // State names are quoted, which tells a state called "any state" from the list checked
        // below.
        for (const auto& t : state.transitions) checkTransition("'" + state.name + "'", t);
    }
    for (const auto& t : anyState_) checkTransition("any state", t);
    return problems;
}

}  // namespace ft
