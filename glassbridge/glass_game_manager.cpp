/*
 * Fits the shared level frame to the bridge: it passes a table of rules to LevelFrame and
 * overrides the steps that show the time and react to a lost level.
 */
#include "glassbridge/glass_game_manager.hpp"

#include "glassbridge/ui.hpp"
#include "shell/saved_keys.hpp"

namespace ft {

const LevelFrameRules Glass_GameManager::kRules{
    .levelKey = keys::GLASS_LEVEL_NUMBER,
    .atZero = AtZeroTime::GameOver,
    .countsBrokenPieces = true,
    .clockSounds = true,
    .overWait = 1.0f,
    .overHidesGameplayPanel = true,
    .overPlaysDialogSound = true,
    .completeWait = 1.0f,
    .completeHidesGameplayPanel = true,
};

void Glass_GameManager::Start() {
    // The flags are cleared first, so SetUpLevel begins with no level running.
    IS_GAME_RUNNING = false;
    IS_FastClock = false;
    IS_Kill_Player = false;
    IS_SkipLVL = false;
    SetUpLevel();
}

void Glass_GameManager::BT_TAP_TO_Start() {
    if (auto* ui = GetComponent<UI>()) ui->PlayGame();
    if (HomeScreen_Pannel) HomeScreen_Pannel->SetActive(false);
    if (Gameplay_Pannel) Gameplay_Pannel->SetActive(true);
}

void Glass_GameManager::WriteTimeText(const std::string& text) {
    // Assigns only when the text differs; either display may be absent.
    if (Timer_TXT && Timer_TXT->text != text) Timer_TXT->text = text;
    if (Envi_Timer_TXT && Envi_Timer_TXT->text != text) Envi_Timer_TXT->text = text;
}

void Glass_GameManager::TurnTimerRed() {
    // The board over the finish keeps the colour it was built with.
    if (Timer_TXT) Timer_TXT->color = {1, 0, 0, 1};
}

void Glass_GameManager::OnGameOverBegin() {
    // A fall sound already playing is not started over.
    if (FallDown_sound && !FallDown_sound->isPlaying()) FallDown_sound->Play();
}

void Glass_GameManager::OnFailDialogShown() {
    if (player_Obj) player_Obj->SetActive(false);
}

}  // namespace ft
