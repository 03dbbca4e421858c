#pragma once
// A bridge contestant moved by a navigation-mesh agent toward the far end: it sets off once it stands
// on a sturdy platform, pauses on every sturdy panel it reaches, breaks and drops through every
// fragile one, and dances a while after the finish.
#include "platform/anim/animator.hpp"
#include "platform/core/component.hpp"
#include "platform/nav/nav_mesh_agent.hpp"
#include "platform/physics/rigidbody.hpp"

namespace ft {

class Platform;

class BotContoller : public Behaviour {
public:
    Ref<Transform> Target1;
    Ref<Animator> BotAnimator;
    Ref<Rigidbody> BotRigidbody;
    bool IsGrounded = true;
    Ref<NavMeshAgent> myNavMeshAgent;
    bool IS_Dance = false;

    // The pause on a sturdy panel: 0.3 s on, then stopped for 2 to 4 s, then on toward Target1.
    Co WaitingForBots();
    // After the finish: 2 to 5 s, then the dance for the rest of the scene.
    Co Wait_For_Stop();

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void SetGrounded(bool grounded);
    void SetBool(const char* name, bool value);
    void DropThrough(Platform& panel);
};

}  // namespace ft
