#pragma once
// The game playing itself as a careful player would, through the same input a person uses. The loop
// is the same for every mini-game: start the level from its start panel, let the scene's policy play,
// let the end sequence run to its end, answer the rate dialog, press on. Prints one line per level.
// An advert the game shows meanwhile is watched to its end and closed, and a rewarded video must pay;
// every third level, a won level's offer of a money video is taken.
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "app/autoplay/autoplay_input.hpp"
#include "platform/core/object.hpp"
#include "shell/autoplay_policy.hpp"

namespace ft {

class World;

// The policy registered for a scene, or nullptr when the scene has none.
using AutoplayPolicyLookup = std::function<AutoplayPolicyFactory(std::string_view scene)>;

class Autoplayer {
public:
    Autoplayer(World& world, AutoplayPolicyLookup policies, std::function<Vec2()> screenSize,
               std::ostream& out);
    ~Autoplayer();

    // Decides this frame's input; call before the frame's Input::BeginFrame.
    void BeforeFrame();
    // True once play cannot or must not go on.
    bool finished() const { return finished_; }
    // True when play stopped on a fault (a level ran past its policy's limit): exit non-zero.
    bool failed() const { return failed_; }
    int levelsPlayed() const { return levelsPlayed_; }
    int levelsWon() const { return levelsWon_; }

    // Seconds a scene without a policy (the loading screen among them) may stand before play stops.
    static constexpr double kStuckSeconds = 5.0;
    // The button that answers the rate dialog "no" (five of them and it is never asked again).
    static constexpr std::string_view kRateAnswer = "RateUs_Dialog/Later";
    // The completion dialog's offer of a rewarded video that pays money, where a scene has one.
    static constexpr std::string_view kMoneyVideo = "LVL_Compl_Dialog/WatchVideo_To_Earn_Reward";

private:
    enum class Phase { Start, Play, Ending, Leaving };

    void OnSceneChanged();
    AutoplayPolicy* PolicyFor(const std::string& scene);
    void PlayLevel(LevelFrame& manager);
    void Start(LevelFrame& manager);
    void Play(LevelFrame& manager);
    void Finish(LevelFrame& manager);
    void Leave(bool won, std::string_view caption, bool rateAnswered);
    void Fail(std::string_view caption, std::string_view what);
    bool Ready() const;
    void Pause();
    bool AskForVideo();
    // True while an advert is on screen: it has the screen, the level waits.
    bool WatchAdvert();
    void AdvertClosed();

    World& world_;
    AutoplayPolicyLookup lookup_;
    AutoplayInput input_;
    std::ostream& out_;
    std::map<std::string, std::unique_ptr<AutoplayPolicy>, std::less<>> policies_;
    AutoplayPolicy* policy_ = nullptr;
    std::string scene_;
    // The scene's manager once seen: when it is gone the scene was loaded again under the same name.
    Ref<LevelFrame> manager_;
    bool sawManager_ = false;
    Phase phase_ = Phase::Start;
    double sceneStart_ = 0;    // unscaled
    double playStart_ = 0;     // game time
    double nextStartTry_ = 0;  // unscaled
    double readyAt_ = -1;      // unscaled: a player reads a dialog before pressing on
    double endSeenAfter_ = 0;  // unscaled seconds from the scene's start to its end dialog
    bool rateSeen_ = false;
    bool rateAnswered_ = false;
    bool videoAsked_ = false;
    int levelsPlayed_ = 0;
    int levelsWon_ = 0;
    bool finished_ = false;
    bool failed_ = false;
    // The advert on screen: whether it is a video, the reward it was to pay, when to press next.
    bool advert_ = false;
    bool video_ = false;
    int32_t videoReward_ = 0;
    int32_t levelsBeforeVideo_ = 0;
    int64_t moneyBeforeVideo_ = 0;
    double advertReadyAt_ = 0;
};

}  // namespace ft
