#pragma once
// The frame around a level that the four mini-game managers share: time budget and count-down,
// clock, the two ends with their timed sequences, raising the saved progress, dialogs and buttons,
// and the rate-dialog pacing. Each manager passes its row of rules and overrides the steps it adds.
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_source.hpp"
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/text.hpp"

namespace ft {

// What a manager does when its count-down reaches zero.
enum class AtZeroTime { ShowZero, GameOver, CatchPlayer, KeepRunning };

struct LevelFrameRules {
    std::string_view levelKey;
    std::string_view restartScene = "Loading";
    AtZeroTime atZero = AtZeroTime::GameOver;
    bool countsBrokenPieces = false;  // completes when Current_Break reaches Break_Target
    bool clockSounds = false;         // Clock_sound each tick, ClockFAST_sound when the clock turns red
    // Game-over sequence.
    bool overPlaysGameoverSound = false;
    float overWait = 1.0f;
    bool overHidesGameplayPanel = false;
    bool overPlaysDialogSound = false;
    // Level-complete sequence.
    float completeWait = 1.0f;
    bool completeHidesGameplayPanel = false;
};

class LevelFrame : public Behaviour {
public:
    static constexpr float kFastClockSeconds = 11;  // the clock turns red, ticks fast and pulses

    bool IS_GAME_RUNNING = false;
    float timeValue = 0;
    std::vector<float> LevelTime;
    Ref<Text> LVL_NO_TXT;
    Ref<GameObject> HomeScreen_Pannel;
    Ref<GameObject> Gameplay_Pannel;
    Ref<GameObject> Exit_Dialog;
    Ref<GameObject> Lvl_Fail_Dialog;
    Ref<GameObject> LVL_Compl_Dialog;
    Ref<GameObject> RateUs_Dialog;
    bool IS_FastClock = false;
    bool IS_SkipLVL = false;
    // Glass bridge and cookie: the player caught, and the pieces that complete the level.
    bool IS_Kill_Player = false;
    int Break_Target = 50;
    int Current_Break = 0;
    Ref<AudioSource> Gameover_sound;
    Ref<AudioSource> LvL_Win_sound;
    Ref<AudioSource> Clock_sound;
    Ref<AudioSource> ClockFAST_sound;
    Ref<AudioSource> Over_Dialog_sound;

    void GameOver();
    void LVL_Complete();
    void LVL_Increase();
    void Restart_BT();
    void SKIP_LEVEL_BTN();
    virtual void WatchVideo_To_Skip_Lvl() { IS_SkipLVL = true; }
    void BT_QUIT_YES();
    void Kill_Player_Anim_Call();
    void CountDown();
    void DisplayTime(float timeToDisplay);
    Co Wait_Clock_Sound();

    // "{0:00}:{1:00}" of whole minutes and seconds; negative times show 00:00.
    static std::string FormatTime(float seconds);
    // "Level - " followed by the running level count.
    static std::string LevelCaption();
    // True once the end sequence (failure or completion, the rate-dialog pacing included) has run to
    // its last step: from then on a dialog button may leave the scene without cutting it short.
    bool endSequenceFinished() const { return endSequenceFinished_; }

protected:
    explicit LevelFrame(const LevelFrameRules& rules) : rules_(rules) {}

    // The shared part of the first frame: the time budget, its display and the caption.
    void SetUpLevel();
    // The shared part of every frame: the back key, then the count-down while the level runs.
    void LevelFrameStep();

    virtual float FallbackTime() const { return 60.0f; }
    virtual void WriteTimeText(const std::string& text) = 0;
    virtual void TurnTimerRed() {}
    virtual void BeforeTimeShown() {}
    virtual void OnCaught() {}
    // Steps of the ends that only some managers have (the rows of their tables).
    virtual void OnGameOverBegin() {}
    virtual void OnGameOverEnd() {}
    virtual void OnCompleteBegin() {}
    virtual void OnCompleteEnd() {}
    virtual void OnFailDialogShown() {}
    virtual Co WaitFor_Over();
    virtual Co WaitFor_LVL_Comp();
    Co Wait_For_Kill_Anim();
    void ShowFailDialog();
    void ShowCompleteDialog();
    void RateDialogPacing();
    static void Play(const Ref<AudioSource>& sound);
    static void StopSound(const Ref<AudioSource>& sound);

    // A copy: a manager's rules may be built for it alone (the tests' managers are).
    const LevelFrameRules rules_;

private:
    Co RunToTheEnd(Co sequence);

    bool endSequenceFinished_ = false;
};

}  // namespace ft
