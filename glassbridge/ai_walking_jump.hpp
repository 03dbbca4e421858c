#pragma once
// A walking bot of the bridge: walks forward when released, glides to the landing point a jump
// volume chose for it, pauses on the panel it lands on, and stops for good at the finish or when it
// breaks a panel.
#include "platform/anim/animator.hpp"
#include "platform/core/component.hpp"
#include "platform/core/transform.hpp"

namespace ft {

class AI_Walking_Jump : public Behaviour {
public:
    Ref<Transform> Target1;
    Ref<Animator> BotAnimator;
    bool IS_Run = false;
    float zSpeed = 1;
    float way = 1;
    bool IS_Win = false;
    bool CALL_Wait = false;

    // Sets the bot walking.
    void Run_AI_Anim();
    Co WaitFor_Run();

    void OnTriggerEnter(Collider& other) override;

protected:
    void Start() override;
    void Update() override;

private:
    void SetGrounded(bool idle);
};

}  // namespace ft
