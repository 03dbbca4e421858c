#pragma once
// A computer contestant: walks to the end point on green, freezes or keeps walking at each red phase by
// its own chance, and is shot when caught walking inside the death zone.
#include "platform/anim/animation.hpp"
#include "platform/anim/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/component.hpp"
#include "platform/particles/particle_system.hpp"

namespace ft {

class BotAI : public Behaviour {
public:
    Ref<Transform> TargetEnd;
    float speed = 3.5f;
    Ref<Animator> anim;
    Ref<AudioSource> shoot;
    Ref<Transform> deathZone;
    bool isWalking = false;
    bool AIChecked = false;
    bool isStopped = false;
    bool isInDeathZone = false;
    bool isDying = false;
    float intelligence = 0;
    Ref<Animation> Anim_Obj;
    int AI_ID = 0;
    Ref<ParticleSystem> Blood_Particle;

    void Cutter_Death();
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

protected:
    void Start() override;
    void Update() override;

private:
    void DecideAndMove();
    void Walk();
    void Stop();
    void PlayClip(const char* clip);
    Co Colouring();
    Co ShotSequence();
    Co FallSequence();

    bool runPosed_ = false;  // the run clip and "isWalking" were set since the bot last stood
};

}  // namespace ft
