/*
 * Runs a level from its time budget to its end dialogs. SetUpLevel picks the budget, and
 * LevelFrameStep counts it down while IS_GAME_RUNNING is set, which is left to the manager.
 * GameOver and LVL_Complete clear that flag, so whichever comes first shuts out the other. Each
 * then starts a timed sequence that shows a dialog and, after a win, raises the saved progress.
 */
#include "shell/level_frame.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "platform/core/application.hpp"
#include "platform/core/time.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/store/store.hpp"
#include "shell/captions.hpp"
#include "shell/saved_counter.hpp"
#include "shell/saved_keys.hpp"

namespace ft {

std::string LevelFrame::FormatTime(float seconds) {
    // The timer has two digits for the minutes: 99:59 at most, and 00:00 for a negative time or NaN.
    constexpr double kLongestShown = 99 * 60 + 59;
    // A comparison with NaN is false, so NaN takes the zero branch. A time of 125.9 gives 2
    // minutes and 5 whole seconds, shown as 02:05.
    const double t = seconds > 0 ? std::min(static_cast<double>(seconds), kLongestShown) : 0.0;
    const auto minutes = static_cast<long long>(std::floor(t / 60.0));
    const auto wholeSeconds = static_cast<long long>(std::floor(std::fmod(t, 60.0)));
    char text[48];
    std::snprintf(text, sizeof text, "%02lld:%02lld", minutes, wholeSeconds);
    return text;
}

std::string LevelFrame::LevelCaption() {
    return "Level - " +
           std::to_string(static_cast<long long>(ReadNonNegative(keys::DISPLAY_LEVEL_NUMBER)) + 1);
}

void LevelFrame::SetUpLevel() {
    const int32_t level = ReadNonNegative(rules_.levelKey);
    // A saved level beyond the table, or an empty table, gets the fallback time.
    timeValue = level < static_cast<int64_t>(LevelTime.size()) ? LevelTime[static_cast<size_t>(level)]
                                                               : FallbackTime();
    DisplayTime(timeValue);
    if (LVL_NO_TXT) LVL_NO_TXT->text = LevelCaption();
}

void LevelFrame::LevelFrameStep() {
    // The back key asks about quitting only from the start panel, and not while the exit or rate
    // dialog is open.
    if (Input::GetKeyDown(Key::Escape) && HomeScreen_Pannel && HomeScreen_Pannel->activeSelf() &&
        !(Exit_Dialog && Exit_Dialog->activeSelf()) && !(RateUs_Dialog && RateUs_Dialog->activeSelf())) {
        if (Exit_Dialog) Exit_Dialog->SetActive(true);
    }
    if (!IS_GAME_RUNNING) return;
    if (rules_.countsBrokenPieces) {
        // The pieces are checked before the clock, so reaching the target on the frame that would
        // act on zero still wins. Once the player is caught, neither the pieces nor the clock
        // count.
        if (Current_Break >= Break_Target && !IS_Kill_Player) {
            LVL_Complete();
            return;
        }
        if (!IS_Kill_Player) CountDown();
        return;
    }
    CountDown();
}

void LevelFrame::CountDown() {
    // The step that crosses zero only shows 00:00; the rule for zero acts on the next call. It
    // then acts on every call while the level runs, so GameOver and Kill_Player_Anim_Call must
    // tolerate repeats.
    if (timeValue > 0) {
        timeValue -= Time::deltaTime;
        DisplayTime(timeValue);
        return;
    }
    timeValue = 0;
    switch (rules_.atZero) {
        case AtZeroTime::ShowZero:
            DisplayTime(0);
            break;
        case AtZeroTime::GameOver:
            GameOver();
            break;
        case AtZeroTime::CatchPlayer:
            Kill_Player_Anim_Call();
            break;
        case AtZeroTime::KeepRunning:
            break;
    }
}

void LevelFrame::DisplayTime(float timeToDisplay) {
    if (IS_GAME_RUNNING) BeforeTimeShown();
    WriteTimeText(FormatTime(timeToDisplay));
}

Co LevelFrame::Wait_Clock_Sound() {
    co_await WaitForSeconds{1.0f};
    if (IS_GAME_RUNNING) {
        if (rules_.clockSounds) Play(Clock_sound);
        // IS_FastClock makes the change to the fast clock happen once.
        if (timeValue <= kFastClockSeconds && !IS_FastClock) {
            IS_FastClock = true;
            TurnTimerRed();
            if (rules_.clockSounds) {
                Play(ClockFAST_sound);
                Captions::Say("The clock ticks faster: hurry!");
            }
        }
    }
    // Starts its own successor even while the level is not running, so one start keeps the clock
    // going. A second start would double the ticks.
    StartCoroutine(Wait_Clock_Sound());
}

void LevelFrame::GameOver() {
    if (!IS_GAME_RUNNING) return;
    OnGameOverBegin();
    StartCoroutine(RunToTheEnd(WaitFor_Over()));
    IS_GAME_RUNNING = false;
    if (rules_.clockSounds) StopSound(ClockFAST_sound);
    OnGameOverEnd();
}

void LevelFrame::LVL_Complete() {
    if (!IS_GAME_RUNNING) return;
    OnCompleteBegin();
    StartCoroutine(RunToTheEnd(WaitFor_LVL_Comp()));
    IS_GAME_RUNNING = false;
    if (rules_.clockSounds) StopSound(ClockFAST_sound);
    OnCompleteEnd();
}

void LevelFrame::Kill_Player_Anim_Call() {
    if (!IS_GAME_RUNNING || IS_Kill_Player) return;
    // The level stays running here; what follows is up to OnCaught, 0.7 seconds later.
    IS_Kill_Player = true;
    StartCoroutine(Wait_For_Kill_Anim());
}

Co LevelFrame::Wait_For_Kill_Anim() {
    co_await WaitForSeconds{0.7f};
    OnCaught();
}

Co LevelFrame::RunToTheEnd(Co sequence) {
    co_await std::move(sequence);
    // Set out here so that a manager's own version of either sequence is covered too.
    endSequenceFinished_ = true;
}

Co LevelFrame::WaitFor_Over() {
    if (rules_.overPlaysGameoverSound) Play(Gameover_sound);
    co_await WaitForSeconds{rules_.overWait};
    ShowFailDialog();
}

void LevelFrame::ShowFailDialog() {
    if (Lvl_Fail_Dialog) Lvl_Fail_Dialog->SetActive(true);
    if (rules_.overHidesGameplayPanel && Gameplay_Pannel) Gameplay_Pannel->SetActive(false);
    if (rules_.overPlaysDialogSound) Play(Over_Dialog_sound);
    OnFailDialogShown();
}

Co LevelFrame::WaitFor_LVL_Comp() {
    Play(LvL_Win_sound);
    co_await WaitForSeconds{rules_.completeWait};
    ShowCompleteDialog();
    // No wait separates this from showing the dialog, so the progress is raised before its button
    // can be pressed.
    LVL_Increase();
    co_await WaitForSeconds{1.0f};
    RateDialogPacing();
}

void LevelFrame::ShowCompleteDialog() {
    if (LVL_Compl_Dialog) LVL_Compl_Dialog->SetActive(true);
    if (rules_.completeHidesGameplayPanel && Gameplay_Pannel) Gameplay_Pannel->SetActive(false);
}

void LevelFrame::RateDialogPacing() {
    const int32_t opened = Store::GetInt(keys::RATE_Dialog_Open);
    // Until RATE_CLICK is set, the dialog opens on every second completion: a count of 0 becomes
    // 1, and the next completion finds 1, resets it and opens. After that the count only grows.
    if (opened <= 0 || Store::GetInt(keys::RATE_CLICK) != 0) {
        AddToStoredInt(keys::RATE_Dialog_Open, 1);
        return;
    }
    Store::SetInt(keys::RATE_Dialog_Open, 0);
    if (RateUs_Dialog) RateUs_Dialog->SetActive(true);
}

void LevelFrame::LVL_Increase() {
    const int64_t level = ReadNonNegative(rules_.levelKey);
    const int64_t last = static_cast<int64_t>(LevelTime.size()) - 1;
    // Wraps to the first level after the last: with three times, level 2 is followed by 0. An
    // empty table always gives 0. The displayed number does not wrap.
    Store::SetInt(rules_.levelKey, level < last ? static_cast<int32_t>(level + 1) : 0);
    AddToStoredInt(keys::DISPLAY_LEVEL_NUMBER, 1);
    AddToStoredInt(keys::LOAD_SCENE_NUMBER, 1);
}

void LevelFrame::Restart_BT() {
    SceneManager::LoadScene(rules_.restartScene);
}

void LevelFrame::SKIP_LEVEL_BTN() {
    LVL_Increase();
    Restart_BT();
}

void LevelFrame::BT_QUIT_YES() {
    Application::Quit();
}

void LevelFrame::Play(const Ref<AudioSource>& sound) {
    if (sound) sound->Play();
}

void LevelFrame::StopSound(const Ref<AudioSource>& sound) {
    if (sound) sound->Stop();
}

}  // namespace ft
