#pragma once
// One member on the rope, of either team: its look by grade (restored from the store for the player's
// team, drawn at random for an opponent), its strain while the power is high, the pit fall that decides
// the match, the glide into the pit, the fall at the cut and the trip on an obstacle.
#include <string_view>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/render/material.hpp"

namespace ft {

class Animation;
class BoxCollider;
class Rigidbody;
class Tap_Slider_Logic;
class Transform;

class TugWarPeople : public Behaviour {
public:
    // How many extra gravities a released member falls with.
    static constexpr float kExtraGravity = 7.0f;
    // Speed of a beaten member walking into the pit, in its own forward direction (centimetres a second).
    static constexpr float kDeathWalkSpeed = 100.0f;
    static constexpr Vec2 kRestOffset{0.0f, 0.6f};
    // Seconds after its pit fall (and after the rope's cut) at which a fallen member ends the fast fall.
    static constexpr float kTimeScaleDelay = 1.5f;

    int playerID = 1;
    bool IS_Run = false;
    bool isDeathStart = false;
    Ref<Tap_Slider_Logic> tap_Slider_LogicRef;
    MaterialPtr playerMat;
    std::vector<MaterialPtr> _allPlayerMats;
    float startRedVal = 70;
    float endRedOffset = 0.2f;
    Ref<GameObject> waterDrop;
    Ref<GameObject> fireEffect;
    Ref<GameObject> angleEffect;
    Ref<Animation> myAnimObject;
    bool IS_Default = false;
    std::vector<Ref<GameObject>> childPlayers;
    std::vector<Ref<GameObject>> gogglesForPlayers;
    Ref<Transform> MyDeathPos;

    // Makes a player member grade Val (clamped to the models there are) and stores it.
    void SelectedPlayers(int Val);
    // Empties this member's slot: 0 stored under its name, the member hidden.
    void AfterMergeResetTempPlayer();
    // Back to the simulation: no glide, not kinematic, gravity on.
    void resetRigidBody();
    void ChangeTimeScale();
    // The main texture offset of the strain look at power value v.
    Vec2 StrainOffset(float v) const;

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    void RestorePlayer();
    void DressOpponent();
    static void ShowOnly(const std::vector<Ref<GameObject>>& objects, int index);
    void FollowMatch();
    void ShowStrain(float v, bool running);
    void RestLook();
    void SetOffset(Vec2 offset);
    Co Delay_Stop_Anim();
    Co deathAnimationStart();
    Co RestoreTimeScaleAfterFall();
    void SetAnimation(bool on);
};

}  // namespace ft
