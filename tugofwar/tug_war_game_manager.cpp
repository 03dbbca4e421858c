/*
 * Runs one match from set-up to scene reload. Start clears the flags and draws a base reward; the
 * start tap sets IS_GAME_RUNNING, on which the power slider's ticks and taps depend, and ties the
 * rope to the team. Update steps the shared level frame and then counts overtime once the clock is
 * at zero. After the end, the win or loss coroutine scales the reward and only then shows its
 * dialog; collecting books that reward as owed, starts the effect that pays it in and schedules
 * the restart.
 */
#include "tugofwar/tug_war_game_manager.hpp"

#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "platform/store/store.hpp"
#include "shell/advert_hooks.hpp"
#include "shell/saved_counter.hpp"
#include "shell/saved_keys.hpp"
#include "shell/sound_manager.hpp"
#include "tugofwar/match_reward.hpp"
#include "tugofwar/money_reward_effect.hpp"
#include "tugofwar/reward_credit.hpp"
#include "tugofwar/tw_game_manager.hpp"
#include "tugofwar/tw_ui_manager.hpp"

namespace ft {
namespace {

constexpr int kRewardMin = 250;
constexpr int kRewardEnd = 300;  // exclusive
constexpr int32_t kSkipLevelVideo = 1;
constexpr int32_t kMoneyVideo = 2;

void SetIfPresent(const Ref<Text>& text, const std::string& value) {
    if (text) text->text = value;
}

}  // namespace

// The clock reaching zero does not end the match here: CheckOvertime lets it run on for
// overtimeSeconds before it is lost.
const LevelFrameRules TugWar_GameManager::kRules{
    .levelKey = keys::TOW_LEVEL_NUMBER,
    .restartScene = kTugWarSceneName,
    .atZero = AtZeroTime::KeepRunning,
    .overHidesGameplayPanel = true,
    .completeHidesGameplayPanel = true,
};

void TugWar_GameManager::Awake() {
    instance = this;
    VideoRewardTargets::skippableLevel = this;
}

void TugWar_GameManager::OnDestroy() {
    // The manager of a newly loaded scene may have registered already, and its entry must not be
    // cleared.
    if (VideoRewardTargets::skippableLevel == this) VideoRewardTargets::skippableLevel = nullptr;
}

void TugWar_GameManager::Start() {
    IS_GAME_RUNNING = IS_LOOSE = IS_FastClock = IS_SkipLVL = IS_WIN = false;
    SetUpLevel();
    SetCaptions();
    if (ropeObject) ropeObject->SetCollisions(true);
    // Draws 250 to 299; ScaleReward multiplies it by the level after the match.
    rewardAfterLevelCompleteOrFail = Random::Range(kRewardMin, kRewardEnd);
    // CutRopeAfterSomeTime leaves the time scale at 2, so each match has to set it back.
    Time::timeScale = 1;
}

void TugWar_GameManager::SetCaptions() {
    const std::string level = LevelCaption();
    // Stored levels count from 0, so a stored 4 reads as 5; the sum is widened so that the largest
    // stored value cannot overflow.
    const std::string lvl =
        "LVL : " + std::to_string(static_cast<long long>(ReadNonNegative(keys::DISPLAY_LEVEL_NUMBER)) + 1);
    SetIfPresent(LVL_NO_TXT_GP, level);
    SetIfPresent(LVL_NO_TXT_ADD, lvl);
    SetIfPresent(LVL_NO_TXT_MERGE, lvl);
}

void TugWar_GameManager::Update() {
    LevelFrameStep();
    CheckOvertime();
}

void TugWar_GameManager::CheckOvertime() {
    if (!IS_GAME_RUNNING || timeValue > 0) return;
    overtime_ += Time::deltaTime;
    if (overtime_ < overtimeSeconds) return;
    Log::Info("TugWar: the match ran past its time and is lost");
    GameOver();
}

void TugWar_GameManager::WriteTimeText(const std::string& text) {
    if (Timer_TXT) Timer_TXT->text = text;
    if (Envi_Timer_TXT) Envi_Timer_TXT->text = text;
}

void TugWar_GameManager::TurnTimerRed() {
    if (Timer_TXT) Timer_TXT->color = Color::Red();
}

void TugWar_GameManager::BT_TAP_TO_Start() {
    // Only a match still being set up can start: a tap after its end must not start a second one.
    if (IS_GAME_RUNNING || IS_WIN || IS_LOOSE) return;
    if (HomeScreen_Pannel) HomeScreen_Pannel->SetActive(false);
    if (Gameplay_Pannel) Gameplay_Pannel->SetActive(true);
    IS_GAME_RUNNING = true;
    AttachRopeEnd();
    StartCoroutine(Wait_Clock_Sound());
    StartCoroutine(HideInfo());
    if (Sound_Manager::instance) Sound_Manager::instance->TugWar_Group_Sound();
}

void TugWar_GameManager::AttachRopeEnd() {
    GameObject* holder =
        TW_GameManager::instance ? TW_GameManager::instance->SetRopesLastPlayerPoint() : nullptr;
    if (!lastPointOfRope || !holder) {
        Log::Warning("TugWar: no rope holder in the player team; the rope's end stays where it is");
        return;
    }
    Transform* end = lastPointOfRope->transform();
    end->SetParent(holder->transform(), true);
    // kRopeEndZ is measured from the holder, so the parent has to be set first; x and y are left
    // as they are.
    end->localPosition.z = kRopeEndZ;
}

Co TugWar_GameManager::HideInfo() {
    co_await WaitForSeconds{3.0f};
    if (Info_Object) Info_Object->SetActive(false);
}

void TugWar_GameManager::StopCrowd() {
    if (Sound_Manager::instance && Sound_Manager::instance->tugWar_Grp_Sound)
        Sound_Manager::instance->tugWar_Grp_Sound->Stop();
}

void TugWar_GameManager::OnGameOverEnd() {
    StopCrowd();
    IS_LOOSE = true;
}

void TugWar_GameManager::OnCompleteEnd() {
    StopCrowd();
    IS_WIN = true;
}

Co TugWar_GameManager::CutRopeAfterSomeTime(bool isWin) {
    co_await WaitForSeconds{1.0f};
    if (Blade_Swipe_Anim) Blade_Swipe_Anim->Play();
    co_await WaitForSeconds{0.4f};
    co_await WaitForSeconds{0.1f};
    // The blade animation has half a second's head start; the faster time and the cut then come
    // together.
    Time::timeScale = 2;
    ropeCutTime_ = Time::time;
    if (TW_GameManager::instance) TW_GameManager::instance->FalseGravityOfPlayer(!isWin);
    if (ropeObject) {
        ropeObject->CutAt(isWin ? winPointCount : losePointCount);
        ropeObject->SetCollisions(false);
    }
}

void TugWar_GameManager::ScaleReward() {
    // Overwrites the base with the scaled amount, so it must run just once a match: 270 at stored
    // level 2 becomes 810, and a second run would make it 2430. The reward text, the payout and
    // MoneyRewardEffect use this field afterwards.
    rewardAfterLevelCompleteOrFail =
        ScaledMatchReward(rewardAfterLevelCompleteOrFail, ReadNonNegative(keys::DISPLAY_LEVEL_NUMBER));
    if (TW_UIManager::instance)
        TW_UIManager::instance->SetTextOnMoneyRewardAfterWin_Lose(rewardAfterLevelCompleteOrFail);
}

Co TugWar_GameManager::WaitFor_Over() {
    // A loss shows its dialog after 4 s and asks for the advert 1 s later, so the dialog comes
    // first.
    co_await WaitForSeconds{4.0f};
    ScaleReward();
    Log::Info("OVER : " + std::to_string(rewardAfterLevelCompleteOrFail));
    ShowFailDialog();
    co_await WaitForSeconds{1.0f};
    AskForInterstitial();
}

void TugWar_GameManager::OnFailDialogShown() {
    if (Sound_Manager::instance) Sound_Manager::instance->Fail_Dialog_Sound();
}

Co TugWar_GameManager::WaitFor_LVL_Comp() {
    co_await WaitForSeconds{2.0f};
    if (Sound_Manager::instance) Sound_Manager::instance->LEVEL_Win_Sound();
    co_await WaitForSeconds{1.0f};
    AddToStoredInt(keys::ENVIRONMENT_PREFS, 1);
    ScaleReward();  // before the level advances: the reward of the level the captions showed
    ShowCompleteDialog();
    LVL_Increase();
    co_await WaitForSeconds{1.0f};
    AskForInterstitial();
    co_await WaitForSeconds{1.0f};
    RateDialogPacing();
}

void TugWar_GameManager::RestartGameAfterMoneyAnimationComplete() {
    // A second press must not book the reward again or schedule another restart.
    if (collected_) return;
    collected_ = true;
    const Ref<GameObject>& effect = IS_WIN && !IS_LOOSE   ? moneyRewardEffectWin
                                    : IS_LOOSE && !IS_WIN ? moneyRewardEffectLose
                                                          : Ref<GameObject>();
    // Exactly one of win and loss must be set; otherwise nothing is credited, yet the restart
    // still follows.
    if (IS_WIN != IS_LOOSE) {
        // Owed from this press on: the effect pays it in, and what it has not paid lands anyway.
        RewardCredit::Open(rewardAfterLevelCompleteOrFail);
        // Enabling the effect starts its payments, which draw on the owed amount, so the reward
        // has to be opened first.
        if (effect) effect->SetActive(true);
        // Without a MoneyRewardEffect nothing would pay the instalments, so the whole sum is paid
        // now.
        if (!effect || !effect->GetComponent<MoneyRewardEffect>()) RewardCredit::PayAll();
    }
    Invoke([this] { Restart_BT(); }, kRestartDelay);
}

void TugWar_GameManager::AskForRewardedVideo(int32_t reward) {
    // Stored before the advert is asked for, so the kind of reward is on record by the time it
    // shows.
    Store::SetInt(keys::VideoAdCall, reward);
    if (AdvertService::instance) AdvertService::instance->ShowRewardedVideo();
}

void TugWar_GameManager::AskForInterstitial() {
    if (AdvertService::instance) AdvertService::instance->ShowInterstitial();
}

void TugWar_GameManager::WatchVideo_To_Earn_Reward() {
    AskForRewardedVideo(kMoneyVideo);
}

void TugWar_GameManager::WatchVideo_To_Skip_Lvl() {
    IS_SkipLVL = true;
    AskForRewardedVideo(kSkipLevelVideo);
}

}  // namespace ft
