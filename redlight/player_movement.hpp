#pragma once
// The player's runner: its animation, death-zone tracking, the death test and sequence, the finishing pose.
#include "platform/anim/animation.hpp"
#include "platform/anim/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/component.hpp"
#include "platform/particles/particle_system.hpp"

namespace ft {

class PlayerMovement : public Behaviour {
public:
    Ref<Animator> anim;
    Ref<Animation> Anim_Obj;
    bool isWalking = false;
    bool isMoving = false;
    bool isDying = false;
    bool isInDeathZone = false;
    bool is_Win = false;
    Ref<AudioSource> shoot;
    Ref<Transform> deathZone;
    Ref<ParticleSystem> Blood_Particle;

    void Walk_Start() { isWalking = true; }
    void Walk_Stop() { isWalking = false; }
    void Cutter_Death();
    void P_Dance_LVL_Comp();
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

protected:
    void Start() override;
    void Update() override;

private:
    Co DeathSequence();
    void MakeBodyKinematic();
    void DisableJoystick();
};

// On the finish-line trigger: the first runner tagged "Player" to enter completes the level.
class Finish_LineCheck : public Behaviour {
public:
    bool Comp = false;
    void OnTriggerEnter(Collider& other) override;
};

// On each cutter-blade trigger: kills the player runner and bot runners alike.
class Cutter_Detection_Check : public Behaviour {
public:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace ft
