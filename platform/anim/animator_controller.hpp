#pragma once
// The data of an animator, built by code: named parameters, states with a clip each, a default
// state, and transitions from a state or from any state, taken when all their conditions hold.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animation_clip.hpp"

namespace ft {

enum class AnimatorParameterType { Bool, Trigger, Float, Int };

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0;  // bools and triggers: non-zero is true
};

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;
};

struct AnimatorTransition {
    std::string destination;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;                // normalized time of the source state
    float duration = 0.1f;             // seconds of cross-fade
    bool canTransitionToSelf = false;  // for transitions from any state

    // Chainable set-up: c.AddTransition("Idle", "Run").If("isWalking").Fade(0.2f);
    AnimatorTransition& If(std::string parameter);
    AnimatorTransition& IfNot(std::string parameter);
    AnimatorTransition& Greater(std::string parameter, float threshold);
    AnimatorTransition& Less(std::string parameter, float threshold);
    AnimatorTransition& Equals(std::string parameter, int value);
    AnimatorTransition& NotEqual(std::string parameter, int value);
    AnimatorTransition& ExitTime(float normalizedTime);
    AnimatorTransition& Fade(float seconds);
};

struct AnimatorState {
    std::string name;
    std::string clip;  // empty: a state without motion, one second long
    float speed = 1;
    std::vector<AnimatorTransition> transitions;
};

class AnimatorController {
public:
    void AddParameter(std::string name, AnimatorParameterType type, float defaultValue = 0);
    // Adds a state; the first one added is the default. The reference lasts until the next AddState.
    AnimatorState& AddState(std::string name, std::string clip, float speed = 1);
    void SetDefaultState(std::string_view name);
    // A transition out of a state; the reference lasts until the next transition is added to it.
    AnimatorTransition& AddTransition(std::string_view from, std::string to);
    // A transition checked before those of the current state, whatever the state is.
    AnimatorTransition& AddAnyStateTransition(std::string to);
    // Makes a clip available to states by its name.
    void AddClip(ClipPtr clip);

    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorTransition>& anyStateTransitions() const { return anyState_; }
    int defaultState() const { return defaultState_; }
    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;
    ClipPtr FindClip(std::string_view name) const;
    // What is wrong with the set-up (a transition naming an unknown state or parameter, a state
    // naming a missing clip), one line each; empty when it is sound.
    std::vector<std::string> Problems() const;

private:
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> anyState_;
    std::vector<ClipPtr> clips_;
    int defaultState_ = -1;
};

}  // namespace ft
