/*
 * Takes the level from the choice of a cookie to the catch. Start resets the state and widens or
 * narrows the view to its set-up angle; BT_Select_Cookie shows a random cookie and sets
 * IS_GAME_RUNNING, which lets pieces break and the view ease to its play angle. OnCaught then
 * hides the cookies and activates the execution object, which later calls GameOver.
 */
#include "cookie/cookie_game_manager.hpp"

#include <algorithm>

#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/text.hpp"
#include "shell/saved_keys.hpp"

namespace ft {

const LevelFrameRules Cookie_Game_Manager::kRules{
    .levelKey = keys::COOK_LEVEL_NUMBER,
    .atZero = AtZeroTime::CatchPlayer,
    .countsBrokenPieces = true,
    .clockSounds = true,
    .overPlaysGameoverSound = true,
    .overWait = 1.0f,
    .overPlaysDialogSound = true,
    .completeWait = 1.0f,
};

void Cookie_Game_Manager::Start() {
    IS_GAME_RUNNING = false;
    IS_FastClock = false;
    IS_Kill_Player = false;
    IS_SkipLVL = false;
    SetUpLevel();
    if (Camera* camera = MainCamera()) camera->fieldOfView = kSetUpFieldOfView;
}

void Cookie_Game_Manager::Update() {
    LevelFrameStep();
    EaseFieldOfView();
}

void Cookie_Game_Manager::EaseFieldOfView() {
    // The view holds its set-up angle until a cookie is chosen. CookieAutoplay waits for this
    // easing to come near kPlayFieldOfView before it taps.
    if (!IS_GAME_RUNNING) return;
    if (Camera* camera = MainCamera())
        camera->fieldOfView +=
            (kPlayFieldOfView - camera->fieldOfView) * std::min(1.0f, kZoomRate * Time::deltaTime);
}

Camera* Cookie_Game_Manager::MainCamera() const {
    return Main_Cam_Obj ? Main_Cam_Obj->GetComponent<Camera>() : nullptr;
}

void Cookie_Game_Manager::BT_Select_Cookie() {
    // A second press (a double tap, a press after the level ended) must not start a second clock.
    if (chosen_ || IS_GAME_RUNNING) return;
    // An empty list gives an empty reference, so it ends in the same warning as an empty entry,
    // with the home panel still up.
    const Ref<GameObject> cookie =
        All_Cookie_Obj.empty()
            ? Ref<GameObject>()
            : All_Cookie_Obj[static_cast<size_t>(Random::Range(0, static_cast<int>(All_Cookie_Obj.size())))];
    if (!cookie) {
        Log::Warning("cookie: no cookie to choose from; the level cannot start");
        return;
    }
    chosen_ = cookie;
    chosen_->SetActive(true);
    if (HomeScreen_Pannel) HomeScreen_Pannel->SetActive(false);
    if (Gameplay_Pannel) Gameplay_Pannel->SetActive(true);
    IS_GAME_RUNNING = true;
    StartCoroutine(Wait_Clock_Sound());
}

void Cookie_Game_Manager::WriteTimeText(const std::string& text) {
    // The text is assigned only when it differs, so repeated calls with the same time leave the
    // label untouched.
    if (Timer_TXT && Timer_TXT->text != text) Timer_TXT->text = text;
}

void Cookie_Game_Manager::TurnTimerRed() {
    if (Timer_TXT) Timer_TXT->color = Color::Red();
}

void Cookie_Game_Manager::OnCaught() {
    // A level that is no longer running cannot be caught, so the execution does not start after
    // its end.
    if (!IS_GAME_RUNNING) return;
    for (const Ref<GameObject>& cookie : All_Cookie_Obj)
        if (cookie) cookie->SetActive(false);
    Play(Player_Sad_Sound);
    // Activation comes last and sets off OnEnable in Cookie_Fail_Kill_Player, which takes over the
    // camera from its present pose.
    if (Kill_Player_Function_Obj) Kill_Player_Function_Obj->SetActive(true);
}

}  // namespace ft
