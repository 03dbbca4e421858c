// The autoplay loop meets the adverts a level asks for: it watches them, and a video must pay.
#include <gtest/gtest.h>

#include <sstream>

#include "app/autoplay/autoplayer.hpp"
#include "platform/input/press_router.hpp"
#include "shell/level_frame_ui.hpp"
#include "tests/services/services_fixture.hpp"
#include "tests/shell/frame_only_manager.hpp"

namespace ft {
namespace {

constexpr Vec2 kScreen{540, 960};

// Asks for one advert a second into the level, as a tug-of-war button would, and wins once it is gone.
class AdvertPolicy : public AutoplayPolicy {
public:
    static inline bool video = true;
    static inline int32_t reward = 2;
    static inline Ref<testing::FrameOnlyManager> manager;

    LevelFrame* Manager() const override { return manager.get(); }
    void StartLevel(World&, AutoplayControls& controls) override { controls.PressButton("Tap_ToStart"); }
    void PlayFrame(World&, AutoplayControls&) override {
        if (++frames_ == 60) {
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
            auto* manager = NewObject("Manager")->AddComponent<testing::FrameOnlyManager>();
            manager->LevelTime = {1000};
            const LevelFrameInterface ui =
                BuildLevelFrameInterface(*manager, {.title = "ADVERTS", .tapToStart = "TAP"});
            BindClick(ui.tapToStart, *manager, [](testing::FrameOnlyManager& m) {
                m.BeginLevel();
                m.HomeScreen_Pannel->SetActive(false);
            });
            AdvertPolicy::manager = manager;
            VideoRewardTargets::skippableLevel = manager;
            MoneyAccount::instance = NewObject("Money")->AddComponent<testing::Wallet>();
        };
        autoplay = std::make_unique<Autoplayer>(
            world,
            [](std::string_view) -> AutoplayPolicyFactory {
                return [] { return std::unique_ptr<AutoplayPolicy>(std::make_unique<AdvertPolicy>()); };
            },
            [] { return kScreen; }, out);
        StartUp();
    }
    void PlayUntilALevelIsPlayed() {
        for (int frame = 0; frame < 60 * 30 && !autoplay->finished() && autoplay->levelsPlayed() == 0;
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
    PlayUntilALevelIsPlayed();
    EXPECT_FALSE(autoplay->failed()) << out.str();
    EXPECT_EQ(Store::GetInt(keys::PLAYER_MONEY), 100);
    EXPECT_NE(out.str().find("autoplay: watched a rewarded video for reward 2: paid"), std::string::npos)
        << out.str();
    EXPECT_EQ(autoplay->levelsPlayed(), 1) << "the level went on under the video and was won";
}

TEST_F(AutoplayAdvertTest, ASkipVideoIsSeenPaidByTheLevelItSkipped) {
    AdvertPolicy::video = true;
    AdvertPolicy::reward = 1;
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
    PlayUntilALevelIsPlayed();
    EXPECT_TRUE(autoplay->failed());
    EXPECT_NE(out.str().find("autoplay: watched a rewarded video for reward 0: did not pay; stopping"),
              std::string::npos)
        << out.str();
}

TEST_F(AutoplayAdvertTest, AnInterstitialIsClosed) {
    AdvertPolicy::video = false;
    PlayUntilALevelIsPlayed();
    EXPECT_FALSE(autoplay->failed()) << out.str();
    EXPECT_NE(out.str().find("autoplay: closed an advert"), std::string::npos) << out.str();
    EXPECT_EQ(ads->overlay(), nullptr);
}

}  // namespace
}  // namespace ft
