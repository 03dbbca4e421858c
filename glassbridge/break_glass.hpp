#pragma once
// A glass panel of the bridge: breaks under a landing by its thresholds (judged by the jumper's
// GlassBreaker), by a press when allowed, or when told; replaces itself by a shattered copy and sounds
// the break. At the start of the level a sturdy panel blinks its hint.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/render/material.hpp"

namespace ft {

class BreakGlass : public Behaviour {
public:
    std::vector<Prefab> BrokenGlassGO;
    Ref<GameObject> BrokenGlassInstance;
    bool BreakSound = true;
    Prefab SoundEmitter;
    float SoundEmitterLifetime = 2;
    float ShardsLifetime = 3;
    float ShardMass = 0.5f;
    MaterialPtr ShardMaterial;
    bool BreakByVelocity = true;
    float BreakVelocity = 2;
    bool BreakByImpulse = false;
    float BreakImpulse = 2;
    bool BreakByClick = false;
    float SlowdownCoefficient = 0.6f;
    Ref<GameObject> BlinkGlass;

    // Breaks the panel now; a panel breaks once, later calls do nothing.
    void BreakIt();
    // Whether a landing at this relative speed by a jumper of this mass breaks the panel.
    bool BreaksUnder(float relativeSpeed, float mass) const;
    bool broken() const { return broken_; }
    Co WAit_For_Glass_Blink();

    void OnPointerDown() override;

protected:
    void Start() override { StartCoroutine(WAit_For_Glass_Blink()); }

private:
    void ReleaseObstacle();
    void Shatter();
    void TakeCollidersOut();
    void ShowBlink(bool shown);

    bool broken_ = false;
};

}  // namespace ft
