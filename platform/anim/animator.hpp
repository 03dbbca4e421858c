#pragma once
// Runs an AnimatorController on one object: holds its parameter values, takes transitions after
// every Update, counts the current state's time and poses the bones below the object.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animator_controller.hpp"
#include "platform/anim/pose_binding.hpp"
#include "platform/core/component.hpp"
#include "platform/core/object_pool.hpp"

namespace ft {

class Animator : public Behaviour {
public:
    // Multiplies the game time that drives the states.
    float speed = 1;
    // False: states and parameters only, the rig is left to another poser (an Animation beside it).
    bool applyPose = true;

    // Shares a controller; the animator enters its default state with every parameter at its default.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    // Parameters by name; an unknown name is reported once per animator and otherwise ignored.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;

    // The current state (the destination while a cross-fade runs); empty without a controller.
    const std::string& GetCurrentStateName() const;
    bool IsInState(std::string_view name) const;
    // Played fraction of the current state, growing past 1: the second loop of a looping clip reads
    // 1.x, so "played through once" is a test of > 1 whether the clip loops or not.
    float normalizedTime() const;
    bool IsInTransition() const { return fadeFrom_ >= 0; }
    // Jumps to a state at once, without a fade; unknown names are reported and ignored.
    void Play(std::string_view state, float normalizedTime = 0);
    // Finds the bones again (after the rig below this object changed).
    void Rebind();

protected:
    void LateUpdate() override;

private:
    struct Condition {
        AnimatorConditionMode mode;
        int parameter;
        float threshold;
    };
    // Ranges into one list each, so that choosing a transition reads a few blocks of this animator
    // instead of one small allocation per transition and per state.
    struct Range {
        uint32_t first = 0, count = 0;
    };
    struct Transition {
        int destination;
        Range conditions;  // in conditions_
        bool hasExitTime;
        float exitTime;
        float duration;
        bool canTransitionToSelf;
    };
    struct State {
        ClipPtr clip;
        float speed;
        float length;
        bool loop;
        int slot = -1;
        Range transitions;  // in transitions_
        // Some transition out of it (its own or from any state) waits for an exit time, so that
        // the passing of time alone can open it.
        bool waitsOnTime = false;
    };

    void Compile();
    // Appends the transition and its conditions; false (and nothing appended) when it names something
    // unknown.
    bool CompileTransition(const AnimatorTransition& source);
    void CompileTransitions(const std::vector<AnimatorTransition>& sources, Range& out);
    int Parameter(std::string_view name) const;
    bool Holds(const Condition& condition) const;
    bool CanTake(const Transition& transition, float previousNormalized) const;
    const Transition* Choose(float previousNormalized) const;
    void Take(const Transition& transition);
    void Enter(int state, float normalizedTime);
    float RawNormalized(int state, float time) const;
    void PoseRig();
    int SlotOf(State& state);
    // Writes a parameter; a new value may open a transition.
    void SetValue(int parameter, float value);

    // What a frame reads comes first, so that a crowd's animators cost a cache line or two each.
    int current_ = -1;
    float time_ = 0;
    float currentSpeed_ = 0;  // the current state's, at hand: most frames read nothing else of it
    int fadeFrom_ = -1;
    float fadeFromTime_ = 0;
    float fadeLength_ = 0;
    float fadeElapsed_ = 0;
    // No transition can be taken until a parameter or the state changes: the last choice found none
    // and the state has none that time alone could open.
    bool settled_ = false;
    mutable bool warnedUnknown_ = false;
    std::shared_ptr<const AnimatorController> controller_;
    PoolVector<State> states_;
    Range anyState_;  // in transitions_
    PoolVector<Transition> transitions_;
    PoolVector<Condition> conditions_;
    PoolVector<float> values_;
    PoseBinding binding_;
};

}  // namespace ft
