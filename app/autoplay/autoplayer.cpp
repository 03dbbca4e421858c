#include "app/autoplay/autoplayer.hpp"

#include <cstdio>
#include <ostream>

#include "app/automation/object_path.hpp"
#include "platform/core/time.hpp"
#include "platform/core/world.hpp"
#include "platform/store/store.hpp"
#include "services/ads_manager.hpp"
#include "shell/level_frame.hpp"
#include "shell/saved_keys.hpp"

namespace ft {
namespace {

// A player reads the dialog before pressing on.
constexpr double kDialogPause = 0.6;
// A start that did not take (a press that missed) is tried again after this long.
constexpr double kStartRetry = 1.0;
// Every this many levels, a won level's offer of a money video is taken.
constexpr int kVideoEveryLevels = 3;

bool Shown(const Ref<GameObject>& object) {
    return object && object->activeInHierarchy();
}

std::string Caption(const LevelFrame& manager) {
    return manager.LVL_NO_TXT ? manager.LVL_NO_TXT->text : "Level";
}

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", seconds);
    return text;
}

}  // namespace

Autoplayer::Autoplayer(World& world, AutoplayPolicyLookup policies, std::function<Vec2()> screenSize,
                       std::ostream& out)
    : world_(world), lookup_(std::move(policies)), input_(world, std::move(screenSize)), out_(out) {}

Autoplayer::~Autoplayer() = default;

void Autoplayer::BeforeFrame() {
    if (finished_) return;
    // The tug of war plays its next level by loading its own scene again.
    if (world_.sceneName() != scene_ || (sawManager_ && !manager_)) OnSceneChanged();
    if (WatchAdvert()) return;
    if (policy_) {
        if (LevelFrame* manager = policy_->Manager()) {
            if (!sawManager_) manager_ = manager;
            sawManager_ = true;
            PlayLevel(*manager);
        }
    } else if (Time::unscaledTime - sceneStart_ > kStuckSeconds) {
        out_ << "autoplay: " << scene_ << " did not open a scene the autoplay can play; stopping after "
             << levelsPlayed_ << " level(s)" << std::endl;
        finished_ = true;
    }
}

void Autoplayer::OnSceneChanged() {
    if (policy_) policy_->ReleaseAll(input_);
    input_.ReleaseKeys();
    scene_ = world_.sceneName();
    sceneStart_ = Time::unscaledTime;
    phase_ = Phase::Start;
    nextStartTry_ = 0;
    readyAt_ = -1;
    rateSeen_ = rateAnswered_ = false;
    videoAsked_ = false;
    manager_ = nullptr;
    sawManager_ = false;
    policy_ = PolicyFor(scene_);
    if (policy_) policy_->OnSceneStart(world_);
}

AutoplayPolicy* Autoplayer::PolicyFor(const std::string& scene) {
    auto at = policies_.find(scene);
    if (at == policies_.end()) {
        const AutoplayPolicyFactory make = lookup_ ? lookup_(scene) : nullptr;
        at = policies_.emplace(scene, make ? make() : nullptr).first;
    }
    return at->second.get();
}

void Autoplayer::PlayLevel(LevelFrame& manager) {
    switch (phase_) {
        case Phase::Start:
            Start(manager);
            break;
        case Phase::Play:
            Play(manager);
            break;
        case Phase::Ending:
            Finish(manager);
            break;
        case Phase::Leaving:
            // The next scene is on its way, unless the press did not reach the button.
            if (Time::unscaledTime - readyAt_ > kStuckSeconds)
                Fail(Caption(manager), "did not leave its end dialog");
            break;
    }
}

void Autoplayer::Start(LevelFrame& manager) {
    if (manager.IS_GAME_RUNNING) {
        phase_ = Phase::Play;
        playStart_ = Time::time;
        Play(manager);
        return;
    }
    // Some starts count down first (the start panel gone, the level not yet running): wait for them.
    if (Shown(manager.HomeScreen_Pannel) && Time::unscaledTime >= nextStartTry_) {
        policy_->StartLevel(world_, input_);
        nextStartTry_ = Time::unscaledTime + kStartRetry;
    }
    if (Time::unscaledTime - sceneStart_ > policy_->LevelLimitSeconds())
        Fail(Caption(manager), "never started");
}

void Autoplayer::Play(LevelFrame& manager) {
    if (!manager.IS_GAME_RUNNING) {
        policy_->ReleaseAll(input_);
        phase_ = Phase::Ending;
        Finish(manager);
        return;
    }
    const double limit = policy_->LevelLimitSeconds();
    if (Time::time - playStart_ > limit) {
        Fail(Caption(manager), "still running after " + Seconds(limit) + " s of game time");
        return;
    }
    policy_->PlayFrame(world_, input_);
}

// Waits for the end sequence to run to its last step (the rate-dialog pacing comes a second after
// the completion dialog), answers the rate dialog, then presses on from the end dialog.
void Autoplayer::Finish(LevelFrame& manager) {
    const bool won = Shown(manager.LVL_Compl_Dialog);
    if (!won && !Shown(manager.Lvl_Fail_Dialog)) {
        if (Time::time - playStart_ > 2 * policy_->LevelLimitSeconds())
            Fail(Caption(manager), "ended but never showed its dialog");
        return;
    }
    if (readyAt_ < 0) {
        endSeenAfter_ = Time::unscaledTime - sceneStart_;
        Pause();
    }
    if (!manager.endSequenceFinished()) return;
    if (Shown(manager.RateUs_Dialog)) {
        if (!rateSeen_) {
            rateSeen_ = true;
            Pause();
        }
        if (!Ready()) return;
        rateAnswered_ = input_.PressButton(kRateAnswer) || rateAnswered_;
        Pause();
        return;
    }
    if (won && Ready() && AskForVideo()) return;
    if (Ready() && input_.PressButton(won ? "LVL_Compl_Dialog/Restart_BT" : "Lvl_Fail_Dialog/Restart_BT")) {
        Leave(won, Caption(manager), rateAnswered_);
        phase_ = Phase::Leaving;
        Pause();
    }
}

void Autoplayer::Leave(bool won, std::string_view caption, bool rateAnswered) {
    ++levelsPlayed_;
    levelsWon_ += won;
    out_ << "autoplay: " << scene_ << " " << caption << ": " << (won ? "won" : "lost") << " after "
         << Seconds(endSeenAfter_) << " s" << (rateAnswered ? "; rate dialog answered \"no\"" : "")
         << std::endl;
}

void Autoplayer::Fail(std::string_view caption, std::string_view what) {
    policy_->ReleaseAll(input_);
    input_.ReleaseKeys();
    out_ << "autoplay: " << scene_ << " " << caption << ": " << what << "; stopping" << std::endl;
    failed_ = finished_ = true;
}

// The completion dialog's money video, where the scene offers one, every few levels; the video itself is
// watched (and its payment checked) by WatchAdvert once it is on screen.
bool Autoplayer::AskForVideo() {
    if (videoAsked_ || (levelsPlayed_ + 1) % kVideoEveryLevels != 0) return false;
    videoAsked_ = true;
    if (!input_.PressButton(kMoneyVideo)) return false;
    Pause();
    return true;
}

bool Autoplayer::WatchAdvert() {
    const GameObject* overlay = FindByPath(world_, "AdvertOverlay");
    if (!overlay || !overlay->activeInHierarchy()) {
        if (advert_) AdvertClosed();
        return false;
    }
    if (!advert_) {
        advert_ = true;
        video_ = FindByPath(world_, "AdvertOverlay/Finish_BT") != nullptr;
        videoReward_ = Store::GetInt(keys::VideoAdCall);
        levelsBeforeVideo_ = Store::GetInt(keys::DISPLAY_LEVEL_NUMBER);
        moneyBeforeVideo_ = Store::GetInt(keys::PLAYER_MONEY);
        if (policy_) policy_->ReleaseAll(input_);
        advertReadyAt_ = Time::unscaledTime + kDialogPause;
    }
    if (Time::unscaledTime < advertReadyAt_) return true;
    // A video is played to its end before it is closed; an interstitial is closed at once.
    if (!input_.PressButton("AdvertOverlay/Finish_BT")) input_.PressButton("AdvertOverlay/Close_BT");
    advertReadyAt_ = Time::unscaledTime + kDialogPause;
    return true;
}

void Autoplayer::AdvertClosed() {
    advert_ = false;
    if (!video_) {
        out_ << "autoplay: closed an advert" << std::endl;
        return;
    }
    // What the reward is seen by: a skipped level counts one more level, the money video adds 100.
    const bool skipped = Store::GetInt(keys::DISPLAY_LEVEL_NUMBER) == levelsBeforeVideo_ + 1;
    const bool earned =
        Store::GetInt(keys::PLAYER_MONEY) == moneyBeforeVideo_ + ADS_Manager::kMoneyRewardAmount;
    const bool paid = Store::GetInt(keys::VideoAdCall) == 0 &&
                      ((videoReward_ == ADS_Manager::kSkipLevelReward && skipped) ||
                       (videoReward_ == ADS_Manager::kMoneyReward && earned));
    out_ << "autoplay: watched a rewarded video for reward " << videoReward_ << ": "
         << (paid ? "paid" : "did not pay; stopping") << std::endl;
    if (paid) return;
    if (policy_) policy_->ReleaseAll(input_);
    input_.ReleaseKeys();
    failed_ = finished_ = true;
}

bool Autoplayer::Ready() const {
    return Time::unscaledTime >= readyAt_;
}

void Autoplayer::Pause() {
    readyAt_ = Time::unscaledTime + kDialogPause;
}

}  // namespace ft
