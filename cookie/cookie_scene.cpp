/*
 * Assembles the whole cookie scene from one set of tuning values. The camera comes first because
 * the manager and the execution need its object; the manager comes next because the board,
 * execution and interface builders all receive it and attach to it. Sounds are hung under the
 * manager before those builders run. Calling it without arguments reads the data file and then
 * takes the same path.
 */
#include "cookie/cookie_scene.hpp"

#include "cookie/cookie_board.hpp"
#include "cookie/cookie_execution.hpp"
#include "cookie/cookie_game_manager.hpp"
#include "cookie/cookie_hall.hpp"
#include "cookie/cookie_layout.hpp"
#include "cookie/cookie_ui.hpp"
#include "platform/audio/sound_synth.hpp"
#include "platform/render/camera.hpp"
#include "shell/feedback_builder.hpp"
#include "shell/scene_basics.hpp"

namespace ft {
namespace {

// The source is a child of the manager's object, so it belongs to the manager's part of the scene
// tree; the caller must still store the pointer in the matching field.
AudioSource* Sound(Cookie_Game_Manager& manager, const char* name, SoundId id, float pitch = 1.0f) {
    auto* source = NewObject(name, manager.transform())->AddComponent<AudioSource>();
    source->clip = Sounds::Get(id);
    source->pitch = pitch;
    return source;
}

void AddFrameSounds(Cookie_Game_Manager& manager) {
    manager.Gameover_sound = Sound(manager, "Gameover_sound", SoundId::Failure);
    manager.LvL_Win_sound = Sound(manager, "LvL_Win_sound", SoundId::LevelWin);
    manager.Clock_sound = Sound(manager, "Clock_sound", SoundId::ClockTick);
    AudioSource* fast = Sound(manager, "ClockFAST_sound", SoundId::FastClockTick);
    fast->loop = true;  // ticks on until the level ends
    manager.ClockFAST_sound = fast;
    manager.Over_Dialog_sound = Sound(manager, "Over_Dialog_sound", SoundId::Fall);
    // Shares the failure clip with Gameover_sound; the pitch of 0.7 makes it lower, so the two can
    // be told apart.
    manager.Player_Sad_Sound = Sound(manager, "Player_Sad_Sound", SoundId::Failure, 0.7f);
}

}  // namespace

void BuildCookieScene() {
    BuildCookieScene(CookieTuning::Load());
}

void BuildCookieScene(const CookieTuning& tuning) {
    Camera* camera =
        AddSceneBasics({.sky = {{0.55f, 0.78f, 0.8f, 1}, {0.85f, 0.93f, 0.9f, 1}, {0.4f, 0.5f, 0.5f, 1}},
                        .ambient = {0.55f, 0.55f, 0.58f, 1},
                        .cameraPosition = cookie_layout::kCameraPosition,
                        .cameraEuler = cookie_layout::kCameraEuler,
                        .fieldOfView = Cookie_Game_Manager::kSetUpFieldOfView});
    auto* manager = NewObject("Cookie_Game_Manager")->AddComponent<Cookie_Game_Manager>();
    // Replaces the level times before any later builder sees the manager.
    manager->LevelTime = tuning.levelTime;
    manager->Main_Cam_Obj = camera->gameObject();
    AddFrameSounds(*manager);
    // The hall gets the tin's radius, not the cookie's: a cookie of radius 1 gives 1.3.
    BuildCookieHall(tuning.scenery, tuning.cut.radius + cookie_layout::kTinMargin);
    BuildCookieBoard(*manager, tuning);
    BuildCookieExecution(*manager, *camera->gameObject());
    BuildCookieInterface(*manager);
    AddCameraShake(*camera);
}

}  // namespace ft
