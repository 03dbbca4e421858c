#pragma once
// The tug-of-war manager: the level frame plus the match's set-up from the saved tug level, the tap
// to start, the rope's end handed to the player team, the rope cut when the match is decided, the
// reward of the match and the collect that plays the scene again.
#include "platform/anim/animation.hpp"
#include "platform/render/text_mesh.hpp"
#include "platform/rope/rope.hpp"
#include "shell/feedback.hpp"
#include "shell/level_frame.hpp"

namespace ft {

inline constexpr const char* kTugWarSceneName = "PlayArea_TugWar";

class TugWar_GameManager : public LevelFrame {
public:
    static const LevelFrameRules kRules;
    static inline Ref<TugWar_GameManager> instance;
    // Local z of the rope's end on its holder.
    static constexpr float kRopeEndZ = -0.025f;
    static constexpr float kRestartDelay = 1.8f;

    Ref<GameObject> Info_Object;
    bool IS_LOOSE = false;
    bool IS_WIN = false;
    Ref<Text> Timer_TXT;
    Ref<TextMesh> Envi_Timer_TXT;
    Ref<Text> LVL_NO_TXT_GP;
    Ref<Text> LVL_NO_TXT_ADD;
    Ref<Text> LVL_NO_TXT_MERGE;
    Ref<Animation> Blade_Swipe_Anim;
    Ref<Rope> ropeObject;
    int winPointCount = 0;
    int losePointCount = 0;
    Ref<GameObject> lastPointOfRope;
    int rewardAfterLevelCompleteOrFail = 0;
    Ref<GameObject> moneyRewardEffectWin;
    Ref<GameObject> moneyRewardEffectLose;
    // Seconds the match may run on at 00:00 before the clock decides it against the player, so that a
    // match no team can be pulled out of still ends.
    float overtimeSeconds = 20.0f;

    TugWar_GameManager() : LevelFrame(kRules) {}

    void BT_TAP_TO_Start();
    Co CutRopeAfterSomeTime(bool isWin);
    void RestartGameAfterMoneyAnimationComplete();
    void WatchVideo_To_Earn_Reward();
    void WatchVideo_To_Skip_Lvl() override;
    bool ropeCut() const { return ropeCutTime_ >= 0; }
    // Game time of the cut.
    double ropeCutTime() const { return ropeCutTime_; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void WriteTimeText(const std::string& text) override;
    void TurnTimerRed() override;
    void OnGameOverBegin() override {
        Feedback::Hit();
        StartCoroutine(CutRopeAfterSomeTime(false));
    }
    void OnGameOverEnd() override;
    void OnCompleteBegin() override { StartCoroutine(CutRopeAfterSomeTime(true)); }
    void OnCompleteEnd() override;
    void OnFailDialogShown() override;
    Co WaitFor_Over() override;
    Co WaitFor_LVL_Comp() override;

private:
    void SetCaptions();
    void AttachRopeEnd();
    Co HideInfo();
    void StopCrowd();
    void ScaleReward();
    void CheckOvertime();
    static void AskForRewardedVideo(int32_t reward);
    static void AskForInterstitial();

    float overtime_ = 0;
    double ropeCutTime_ = -1;
    bool collected_ = false;
};

}  // namespace ft
