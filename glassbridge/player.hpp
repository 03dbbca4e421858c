#pragma once
// The player's character on the bridge: a body that jumps onto the next row's left or right panel at
// the press of a button, drives its animator from ground contact, and ends the level by a fall into
// the death volume or by its dance at the finish.
#include <cstdint>

#include "platform/anim/animator.hpp"
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/physics/rigidbody.hpp"

namespace ft {

class Player : public Behaviour {
public:
    enum class Direction : int32_t { left = 0, middle = 1, right = 2 };

    static constexpr float kMaxAngularVelocity = 30;
    static constexpr float kUpForce = 230;
    static constexpr float kForwardForce = 320;

    Ref<Animator> PlayerAnimator;
    Ref<Rigidbody> rb;
    Ref<GameObject> Confetti;
    bool IsGrounded = false;
    float mp = 0;            // pointer x at the last pointer jump, in screen widths
    float screen_width = 1;  // the screen's width in the same unit
    Ref<GameObject> JumpDistance;
    bool ISGAME_Running = false;
    bool isAlive = true;
    Direction PlayerDirection = Direction::middle;

    void BT_Left_Move() { ButtonJump(Direction::left); }
    void BT_Right_Move() { ButtonJump(Direction::right); }
    // Jumps to the side of the screen pressed.
    void Move_With_Mouse();
    // Whether a jump would be taken now: alive, the level and the controls running, on the ground.
    bool CanJump() const;

    // The sideways part of a jump's second force, from the side stood on toward the side chosen.
    static float SidewaysTerm(Direction from, Direction to, float x);

    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionExit(const Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void ButtonJump(Direction to);
    void Jump(Direction to);
    void SetGroundParameters();
    void DanceStep();

    int platformContacts_ = 0;  // grounded while any platform contact lasts
};

}  // namespace ft
