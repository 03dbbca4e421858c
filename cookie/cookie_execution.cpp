/*
 * Sets the stage for the loss while the level is being built: the kneeling player, the armed
 * guard, and an object that holds Cookie_Fail_Kill_Player and the camera's target pose. The two
 * figure builders store the parts that will move, flash or sound in that component. The figures
 * are not children of the failure object, so they remain in view while it is inactive. Activating
 * it is all the manager has to do to start the execution.
 */
#include "cookie/cookie_execution.hpp"

#include <cmath>
#include <memory>
#include <string_view>

#include "cookie/cookie_fail_kill_player.hpp"
#include "cookie/cookie_game_manager.hpp"
#include "cookie/cookie_layout.hpp"
#include "platform/anim/animation.hpp"
#include "platform/anim/character_number.hpp"
#include "platform/anim/character_rig.hpp"
#include "platform/anim/rig_layout.hpp"
#include "platform/anim/standard_clips.hpp"
#include "platform/audio/sound_synth.hpp"
#include "platform/particles/particle_presets.hpp"
#include "platform/particles/particle_system.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_builders.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace ft {
namespace {

using namespace cookie_layout;

// Euler angles (degrees) that turn +Z toward the direction.
Vec3 EulerLookingAlong(Vec3 d) {
    // Yaw is measured from +Z toward +X, so (1, 0, 0) gives 90. Pitch is negated because a
    // positive turn about X tips +Z downward: (0, -1, 1) gives a pitch of 45.
    const float yaw = glm::degrees(std::atan2(d.x, d.z));
    const float pitch = glm::degrees(-std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)));
    return {pitch, yaw, 0};
}

// Kneeling on the heels over the tin, hands in the lap: how the player carves.
ClipPtr MakeKneel() {
    // All keys are at time 0, so the clip holds one pose for as long as it loops.
    auto clip = std::make_shared<AnimationClip>("Kneel", 1.0f, true);
    // No key turns the upper legs, so the hips are set one upper leg plus 0.06 above the origin,
    // and the lower legs are folded level by 90 degrees.
    clip->AddPositionKey(rig::kHips, 0, {0, rig::kUpperLegLength + 0.06f, 0});
    for (std::string_view leg : {rig::kLowerLegL, rig::kLowerLegR}) clip->AddEulerKey(leg, 0, {90, 0, 0});
    for (std::string_view arm : {rig::kUpperArmL, rig::kUpperArmR}) clip->AddEulerKey(arm, 0, {-35, 0, 0});
    for (std::string_view arm : {rig::kLowerArmL, rig::kLowerArmR}) clip->AddEulerKey(arm, 0, {-50, 0, 0});
    clip->AddEulerKey(rig::kHead, 0, {25, 0, 0});
    return clip;
}

GameObject* BuildPlayerFigure(Cookie_Fail_Kill_Player& kill) {
    CharacterLook look;
    look.number = kPlayerNumber;
    GameObject* player = BuildCharacter("Player", nullptr, look);
    player->tag = "Player";
    player->transform()->localPosition = kPlayerPosition;
    player->transform()->localScale = Vec3(kFigureScale);
    // Faces the scene's origin. The height is left at 0 so that the figure turns without tilting.
    player->transform()->SetEulerAngles(EulerLookingAlong(Vec3(-kPlayerPosition.x, 0, -kPlayerPosition.z)));
    auto* clips = player->AddComponent<Animation>();
    AddStandardClips(*clips);
    clips->AddClip("Kneel", MakeKneel());
    // The figure kneels from the start and until ShotSequence fades it into the fall, which is one
    // of the standard clips added above.
    clips->SetDefaultClip("Kneel");
    kill.PlayerAnim = clips;
    GameObject* blood = NewObject("Blood_Particle", player->transform());
    // A child of the scaled figure, so this offset is in the figure's own units and follows it.
    blood->transform()->localPosition = {0, 1.5f, 0};
    kill.Blood_Particle = MakeBloodBurst(*blood);
    return player;
}

void BuildGuard(Cookie_Fail_Kill_Player& kill) {
    GameObject* guard = BuildCharacter("Guard", nullptr, GuardLook(Mask::Square));
    guard->transform()->localPosition = kGuardPosition;
    guard->transform()->localScale = Vec3(kFigureScale);
    guard->transform()->SetEulerAngles(EulerLookingAlong(kPlayerPosition - kGuardPosition));
    auto* idle = guard->AddComponent<Animation>();
    AddStandardClips(*idle, clip_names::kAim);
    GameObject* gun = NewObject("Gun", guard->transform());
    gun->transform()->localPosition = {0.25f, 1.3f, 0.5f};
    AddMeshRenderer(gun, MakeBox({0.12f, 0.15f, 0.8f}), MakeMaterial({0.15f, 0.15f, 0.17f, 1}, "Gun"));
    GameObject* muzzle = NewObject("Muzzel_Effect_Obj", gun->transform());
    // The gun is 0.8 long about its middle, so its front is at 0.4 and the flash starts 0.05 ahead
    // of it.
    muzzle->transform()->localPosition = {0, 0, 0.45f};
    MakeMuzzleFlash(*muzzle);
    // The component gets the holder, not the particles; ShotSequence looks the particle system up
    // beneath it when the shot is due.
    kill.Muzzel_Effect_Obj = muzzle;
    auto* shot = NewObject("Shoot_sound", guard->transform())->AddComponent<AudioSource>();
    shot->clip = Sounds::Get(SoundId::Gunshot);
    kill.Shoot_sound = shot;
}

}  // namespace

void BuildCookieExecution(Cookie_Game_Manager& manager, GameObject& camera) {
    GameObject* failure = NewObject("Kill_Player_Function_Obj");
    auto* kill = failure->AddComponent<Cookie_Fail_Kill_Player>();
    kill->Main_Cam = &camera;
    GameObject* viewpoint = NewObject("Target_Cam_POS", failure->transform());
    // The viewpoint is only a marker: the camera eases toward its pose and is not attached to it.
    viewpoint->transform()->SetPosition(kViewpointPosition);
    viewpoint->transform()->SetEulerAngles(EulerLookingAlong(kViewpointLooksAt - kViewpointPosition));
    kill->Target_Cam_POS = viewpoint;
    BuildPlayerFigure(*kill);
    BuildGuard(*kill);
    // Switched off once the references are in place. OnCaught switches it on, which runs OnEnable
    // and starts the shot.
    failure->SetActive(false);
    manager.Kill_Player_Function_Obj = failure;
}

}  // namespace ft
