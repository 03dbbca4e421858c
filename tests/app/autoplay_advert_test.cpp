// The autoplay loop meets the adverts a level asks for: it watches them, and a video must pay.
#include <gtest/gtest.h>

#include <sstream>

#include "app/autoplay/autoplayer.hpp"
#include "app/press_router.hpp"
#include "shell/dialogs.hpp"
#include "shell/level_frame_ui.hpp"
#include "tests/services/services_fixture.hpp"
#include "tests/shell/frame_only_manager.hpp"

namespace ft {
namespace {

// Plays levels with Autoplayer while adverts come up, and reads its printed lines and the store to
// see whether each one was watched, paid or closed. AdvertPolicy decides when a level asks for an
// advert and when it is won, steered by static switches that each test sets. The scene extras
// rebuild the level's manager, interface and money account for each scene and point the shared
// references at them. In every pass of the loop BeforeFrame acts first and Step then runs the
// frame.
constexpr Vec2 kScreen{540, 960};

// Copies the common rules and changes only the scene to go to.
LevelFrameRules Leaving(const char* scene) {
    LevelFrameRules rules = testing::FrameOnlyManager::kRules;
    rules.restartScene = scene;
    return rules;
}
const LevelFrameRules kToOther = Leaving("Other");
const LevelFrameRules kToLoading = Leaving("Loading");

// Asks for one advert a second into the level, as a tug-of-war button would, and wins once it is gone.
class AdvertPolicy : public AutoplayPolicy {
public:
    // These switches are static because the autoplayer makes its policies through a factory, so a
    // test has no instance to set.
    static inline bool asksInLevel = true;
    static inline bool video = true;
    // Which payment the video asks for: in these tests 2 adds 100 to the money, 1 skips the level
    // and 0 pays nothing.
    static inline int32_t reward = 2;
    static inline Ref<testing::FrameOnlyManager> manager;

    LevelFrame* Manager() const override { return manager.get(); }
    // Starts the count again for each scene, so that every level asks on its 60th played frame and
    // is won on its 600th.
    void OnSceneStart(World&) override { frames_ = 0; }
    void StartLevel(World&, AutoplayControls& controls) override { controls.PressButton("Tap_ToStart"); }
    void PlayFrame(World&, AutoplayControls&) override {
        if (++frames_ == 60 && asksInLevel) {
            // The wanted reward is stored before the video is shown, because the payment is chosen
            // by this key. An interstitial stores 0, as it pays nothing.
            Store::SetInt(keys::VideoAdCall, video ? reward : 0);
            video ? AdvertService::instance->ShowRewardedVideo()
                  : AdvertService::instance->ShowInterstitial();
        }
        if (frames_ == 600) manager->LVL_Complete();
    }
    void ReleaseAll(AutoplayControls&) override {}

private:
    int frames_ = 0;
};

class AutoplayAdvertTest : public testing::ServicesFixture {
protected:
    AutoplayAdvertTest() {
        world.AddSystem(std::make_unique<PressRouter>(world, [] { return kScreen; }));
        sceneExtras = [] {
            // Each level leaves for the other scene, so the loop sees every new level come in.
            auto* manager = NewObject("Manager")->AddComponent<testing::FrameOnlyManager>(
                SceneManager::ActiveSceneName() == "Loading" ? kToOther : kToLoading);
            // Far longer than a level lasts here, so time does not run out before the policy wins
            // it.
            manager->LevelTime = {1000};
            const LevelFrameInterface ui =
                BuildLevelFrameInterface(*manager, {.title = "ADVERTS", .tapToStart = "TAP"});
            BindClick(ui.tapToStart, *manager, [](testing::FrameOnlyManager& m) {
                m.BeginLevel();
                m.HomeScreen_Pannel->SetActive(false);
            });
            // The completion dialog's money video, as the tug of war offers it.
            BindClick(
                AddDialogButton(manager->LVL_Compl_Dialog.get(), "WatchVideo_To_Earn_Reward", "VIDEO", 1),
                *manager, [](testing::FrameOnlyManager&) {
                    // Sets its own reward, so this button pays money whatever AdvertPolicy::reward
                    // holds.
                    Store::SetInt(keys::VideoAdCall, 2);
                    AdvertService::instance->ShowRewardedVideo();
                });
            // The shared references are set again for every scene, since the previous scene's
            // manager and wallet are gone.
            AdvertPolicy::manager = manager;
            VideoRewardTargets::skippableLevel = manager;
            MoneyAccount::instance = NewObject("Money")->AddComponent<testing::Wallet>();
        };
        // The switch is static and one test turns it off, so it is put back for the next.
        AdvertPolicy::asksInLevel = true;
        autoplay = std::make_unique<Autoplayer>(
            world,
            [](std::string_view) -> AutoplayPolicyFactory {
                return [] { return std::unique_ptr<AutoplayPolicy>(std::make_unique<AdvertPolicy>()); };
            },
            [] { return kScreen; }, out);
        StartUp();
    }
    void PlayUntilLevelsPlayed(int levels = 1) {
        // Allows 30 seconds of 60 frames for each level, 7200 frames for four, so a stuck loop
        // ends in failed checks instead of hanging.
        for (int frame = 0;
             frame < 60 * 30 * levels && !autoplay->finished() && autoplay->levelsPlayed() < levels;
             ++frame) {
            autoplay->BeforeFrame();
            Step();
        }
    }

    std::ostringstream out;
    std::unique_ptr<Autoplayer> autoplay;
};

TEST_F(AutoplayAdvertTest, AVideoIsWatchedToItsEndAndItsPaymentChecked) {
    AdvertPolicy::video = true;
    AdvertPolicy::reward = 2;
    PlayUntilLevelsPlayed();
    EXPECT_FALSE(autoplay->failed()) << out.str();
    EXPECT_EQ(Store::GetInt(keys::PLAYER_MONEY), 100);
    EXPECT_NE(out.str().find("autoplay: watched a rewarded video for reward 2: paid"), std::string::npos)
        << out.str();
    EXPECT_EQ(autoplay->levelsPlayed(), 1) << "the level went on under the video and was won";
}

TEST_F(AutoplayAdvertTest, ASkipVideoIsSeenPaidByTheLevelItSkipped) {
    AdvertPolicy::video = true;
    AdvertPolicy::reward = 1;
    // Stops at the first "watched" line, within ten seconds of frames, so the level number is read
    // right after the skip and before further play can change it.
    for (int frame = 0; frame < 60 * 10 && out.str().find("watched") == std::string::npos; ++frame) {
        autoplay->BeforeFrame();
        Step();
    }
    EXPECT_FALSE(autoplay->failed()) << out.str();
    EXPECT_EQ(Store::GetInt(keys::DISPLAY_LEVEL_NUMBER), 1);
    EXPECT_NE(out.str().find("autoplay: watched a rewarded video for reward 1: paid"), std::string::npos)
        << out.str();
}

TEST_F(AutoplayAdvertTest, AVideoThatPaysNothingStopsPlayAsAFault) {
    AdvertPolicy::video = true;
    AdvertPolicy::reward = 0;
    PlayUntilLevelsPlayed();
    EXPECT_TRUE(autoplay->failed());
    // Reward 0 leaves nothing to see in the money or the level number, and the player reports that
    // as a failure and stops.
    EXPECT_NE(out.str().find("autoplay: watched a rewarded video for reward 0: did not pay; stopping"),
              std::string::npos)
        << out.str();
}

TEST_F(AutoplayAdvertTest, EveryThirdWonLevelTakesTheOfferedMoneyVideo) {
    AdvertPolicy::asksInLevel = false;
    // With no adverts asked for inside the levels, the only videos come from the completion
    // dialog.
    PlayUntilLevelsPlayed(4);
    EXPECT_FALSE(autoplay->failed()) << out.str();
    EXPECT_EQ(Store::GetInt(keys::PLAYER_MONEY), 100);
    const std::string lines = out.str();
    const size_t video = lines.find("autoplay: watched a rewarded video for reward 2: paid");
    ASSERT_NE(video, std::string::npos) << lines;
    // Searches on from just past the first match, so a second watched advert of either kind would
    // be found.
    EXPECT_EQ(lines.find("autoplay: watched", video + 1), std::string::npos) << "one video in four levels";
    EXPECT_LT(lines.find("Level - 2: won"), video);
    // The video's line stands between the "won" lines of levels 2 and 3, so it was watched on the
    // third level's completion dialog before that win was reported.
    EXPECT_LT(video, lines.find("Level - 3: won")) << "in the third level, before pressing on";
}

TEST_F(AutoplayAdvertTest, AnInterstitialIsClosed) {
    AdvertPolicy::video = false;
    PlayUntilLevelsPlayed();
    EXPECT_FALSE(autoplay->failed()) << out.str();
    EXPECT_NE(out.str().find("autoplay: closed an advert"), std::string::npos) << out.str();
    // The advert must also be gone from the screen, not just reported as closed.
    EXPECT_EQ(ads->overlay(), nullptr);
}

}  // namespace
}  // namespace ft
