/*
 * Drives the advert services against a scripted SDK and checks when failed loads are retried, when
 * a rewarded video pays, and how adverts share the screen with the scenes. A test usually sets the
 * script and the scene extras, starts the services, asks for an advert and presses the buttons on
 * its overlay. Results are read back from the Store, the log, the load counts and the overlay. The
 * code stored under VideoAdCall links a request to its payment, so it has to be in the Store
 * before the reward event arrives.
 */
#include "services/ads_manager.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/time.hpp"
#include "platform/sdk/advert_overlay.hpp"
#include "platform/ui/ui_builder.hpp"
#include "services/mediation_ads_manager.hpp"
#include "services_fixture.hpp"
#include "shell/coin_burst.hpp"
#include "shell/feedback_builder.hpp"

namespace ft {
namespace {

using testing::SkippableLevel;
using testing::Wallet;

class AdsTest : public testing::ServicesFixture {
protected:
    // Call this before StartUp: it only stores a builder, which puts the payment targets into the
    // scene when that is built. The flag is captured by value because the builder runs after this
    // function has returned.
    void WithRewardTargets(bool level = true) {
        sceneExtras = [level] {
            GameObject* o = NewObject("TugWar_GameManager");
            // Without a level no skip target is registered here, which is the situation the
            // SkipWithoutATugOfWar case needs.
            if (level) VideoRewardTargets::skippableLevel = o->AddComponent<SkippableLevel>();
            MoneyAccount::instance = o->AddComponent<Wallet>();
        };
    }
    // Asks for a video as the tug of war does, and lets the request through.
    void AskForVideo(int32_t reward) {
        // The reward code travels through the Store, not as an argument of the show call. In these
        // tests 1 skips the level and 2 pays money.
        Store::SetInt(keys::VideoAdCall, reward);
        AdvertService::instance->ShowRewardedVideo();
        RunFor(0.3f);
    }
    void Press(const char* name) { PressAsPlayer(name); }
    const std::string& interstitialUnit() const { return settings.interstitialAdUnitId; }
    const std::string& rewardedUnit() const { return settings.rewardedAdUnitId; }
};

TEST(MediationAdsManager, RetryWaitDoublesFromTwoSecondsAndStopsAtSixtyFour) {
    // Attempts count from 1, so attempt n is compared with entry n - 1. The wait is 2 to the power
    // of n up to attempt 6, which gives 64; attempts 7 and 8 stay there.
    const float expected[] = {2, 4, 8, 16, 32, 64, 64, 64};
    for (int attempt = 1; attempt <= 8; ++attempt)
        EXPECT_EQ(Mediation_ADS_Manager::RetryDelaySeconds(attempt), expected[attempt - 1]) << attempt;
}

// Both formats keep their own count: the waits between one failed load and the next follow the back-off,
// and a load that succeeds starts the count again.
TEST_F(AdsTest, FailedLoadsRetryWithTheBackOffAndASuccessResetsIt) {
    // With no load delay a failure comes back at once, so the time between two loads is the retry
    // wait alone.
    ads->script.loadDelay = 0;
    ads->script.noFill = true;
    Load();
    std::vector<double> interstitialLoads, rewardedLoads;
    // Notes the current time when the unit's load count has outgrown the list. It adds at most one
    // entry per call, so it has to run after every single step to give each load its own frame
    // time.
    auto watch = [&](const std::string& unit, std::vector<double>& at) {
        if (ads->loadsOf(unit) > static_cast<int>(at.size())) at.push_back(Time::time);
    };
    // The seven waits add up to 2 + 4 + 8 + 16 + 32 + 64 + 64 = 190 seconds, so 200 seconds hold
    // eight loads and end well before a ninth, which would come 64 seconds after the eighth.
    while (Time::time < 200) {
        Step();
        watch(interstitialUnit(), interstitialLoads);
        watch(rewardedUnit(), rewardedLoads);
    }
    const double waits[] = {2, 4, 8, 16, 32, 64, 64};
    for (const auto* loads : {&interstitialLoads, &rewardedLoads}) {
        ASSERT_GE(loads->size(), 8u);
        // Eight load times give seven gaps. Loads are only seen at frame ends, hence the tolerance
        // of three frames at 60 per second.
        for (size_t i = 0; i < std::size(waits); ++i)
            EXPECT_NEAR((*loads)[i + 1] - (*loads)[i], waits[i], 3.0 / 60) << "wait " << i + 1;
    }
    // One failure for the first load and one for each of the seven retries.
    EXPECT_EQ(log.Count("Interstitial failed to load with error code: NO_FILL"), 7 + 1);

    ads->script.noFill = false;
    // The pending retry is at most 64 seconds away, so 70 seconds are enough for it to run and
    // succeed.
    RunFor(70);
    EXPECT_TRUE(ads->IsInterstitialReady(interstitialUnit()));
    EXPECT_EQ(Mediation_ADS_Manager::instance->interstitialRetryAttempt, 0);
    // Used and reloaded, the next failure waits two seconds again.
    ads->script.failuresLeft = 1;
    AdvertService::instance->ShowInterstitial();
    RunFor(0.3f);
    Press("Close_BT");
    // Taken after the close, so the failed reload is already counted. The retry then has to fall
    // between 1.9 and 2.1 seconds later; without the reset it would still be waiting.
    const int loadsBefore = ads->loadsOf(interstitialUnit());
    RunFor(1.9f);
    EXPECT_EQ(ads->loadsOf(interstitialUnit()), loadsBefore) << "still waiting";
    RunFor(0.2f);
    EXPECT_EQ(ads->loadsOf(interstitialUnit()), loadsBefore + 1);
}

// What happens between the video coming up and the Close_BT press that ends each case with an
// overlay.
enum class WhileOnScreen { Finish, CloseEarly, RewardTwice, LoadSceneThenFinish };

struct RewardCase {
    // Becomes part of the test's name, so it may hold only characters GoogleTest accepts there.
    const char* name;
    int32_t videoAdCall;
    bool levelInScene;
    // When set, no video comes up and the action of the row is not used.
    bool noFill;
    WhileOnScreen action;
    int32_t moneyPaid;
    bool levelSkipped;
    // The code left in the Store: 0 once a reward event has used it up, even if there was no level
    // to skip, and the old code when the video did not pay.
    int32_t videoAdCallAfter;
};

// AdsTest is already a GoogleTest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class RewardTable : public AdsTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardTable, PaysOnTheRewardEventOnce) {
    const RewardCase& c = GetParam();
    WithRewardTargets(c.levelInScene);
    // Set before StartUp so that the very first load is affected too.
    ads->script.noFill = c.noFill;
    StartUp();
    AskForVideo(c.videoAdCall);
    // An overlay must exist exactly when there was a video to show.
    ASSERT_EQ(ads->overlay() != nullptr, !c.noFill);
    if (!c.noFill) {
        switch (c.action) {
            case WhileOnScreen::Finish:
                Press("Finish_BT");
                break;
            // Nothing to do here: the shared Close_BT press below closes the video before it has
            // finished.
            case WhileOnScreen::CloseEarly:
                break;
            case WhileOnScreen::RewardTwice:
                Press("Finish_BT");
                // A later request that found no video ready has stored its reward again.
                Store::SetInt(keys::VideoAdCall, c.videoAdCall);
                // Sends the event a second time for the same video. With the code back in the
                // Store, a payment that looked only at the code would bring the money to 200; the
                // row expects 100 and the code still at 2.
                ads->rewardedEvents.onReceivedReward(rewardedUnit(), AdReward{}, AdInfo{});
                break;
            case WhileOnScreen::LoadSceneThenFinish:
                Load("Other");
                Step(2);
                ASSERT_NE(ads->overlay(), nullptr) << "the advert stays over a scene load";
                Press("Finish_BT");
                break;
        }
        Press("Close_BT");
    }
    RunFor(1.0f);  // a skip restarts the level: its new scene must not pay again
    EXPECT_EQ(Store::GetInt(keys::PLAYER_MONEY), c.moneyPaid);
    EXPECT_EQ(Store::GetInt(keys::TOW_LEVEL_NUMBER), c.levelSkipped ? 1 : 0);
    EXPECT_EQ(Store::GetInt(keys::DISPLAY_LEVEL_NUMBER), c.levelSkipped ? 1 : 0);
    // The whole "or" is the condition here: both a skipped level and the explicit load end in
    // "Other", the remaining cases stay in "Loading".
    EXPECT_EQ(world.sceneName(),
              c.levelSkipped || c.action == WhileOnScreen::LoadSceneThenFinish ? "Other" : "Loading");
    EXPECT_EQ(Store::GetInt(keys::VideoAdCall), c.videoAdCallAfter);
    EXPECT_EQ(ads->overlay(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RewardTable,
    ::testing::Values(
        RewardCase{"MoneyFinished", 2, true, false, WhileOnScreen::Finish, 100, false, 0},
        RewardCase{"SkipFinished", 1, true, false, WhileOnScreen::Finish, 0, true, 0},
        RewardCase{"SkipWithoutATugOfWar", 1, false, false, WhileOnScreen::Finish, 0, false, 0},
        RewardCase{"ClosedEarly", 2, true, false, WhileOnScreen::CloseEarly, 0, false, 2},
        RewardCase{"NoFill", 2, true, true, WhileOnScreen::Finish, 0, false, 2},
        RewardCase{"RewardEventTwice", 2, true, false, WhileOnScreen::RewardTwice, 100, false, 2},
        RewardCase{"SceneLoadMidVideo", 2, true, false, WhileOnScreen::LoadSceneThenFinish, 100, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsTest, AVideoLeftUnpaidAfterADroppedRequestPaysWithTheNextVideo) {
    WithRewardTargets();
    ads->script.noFill = true;
    StartUp();
    AskForVideo(2);
    EXPECT_EQ(ads->overlay(), nullptr);
    EXPECT_EQ(log.Count("show ignored"), 0) << "nothing was ready, so the SDK was not asked to show";
    EXPECT_EQ(log.Count("Rewarded ad not ready; loading one"), 1);
    ads->script.noFill = false;
    RunFor(3);  // the dropped request asked for a load
    // Calls the service directly, without storing a code again, so the 100 can only come from the
    // code the dropped request left behind.
    AdvertService::instance->ShowRewardedVideo();
    RunFor(0.3f);
    Press("Finish_BT");
    EXPECT_EQ(Store::GetInt(keys::PLAYER_MONEY), 100);
}

TEST_F(AdsTest, ARewardStoredByAnEarlierRunIsClearedNotPaid) {
    WithRewardTargets();
    // Written before StartUp to stand for a value saved by an earlier run.
    Store::SetInt(keys::VideoAdCall, 2);
    StartUp();
    EXPECT_EQ(Store::GetInt(keys::VideoAdCall), 0);
    Store::SetInt(keys::VideoAdCall, 2);  // a request that found no video ready
    ads->rewardedEvents.onReceivedReward(rewardedUnit(), AdReward{}, AdInfo{});
    EXPECT_EQ(Store::GetInt(keys::PLAYER_MONEY), 0) << "a reward event with no video on screen pays nothing";
}

// The video counts real time, so it also ends while the game's time stands still; its overlay takes
// every press meant for the scene beneath.
TEST_F(AdsTest, TheVideoOverlayTakesEveryPressAndPlaysInRealTime) {
    WithRewardTargets();
    StartUp();
    // The key stays held for the whole test, so it must read as released under the advert and as
    // pressed again after the close, with no new key event.
    Input::InjectKey(Key::Up, true);  // a player running with the arrow key when the video comes up
    AskForVideo(2);
    ASSERT_NE(ads->overlay(), nullptr);
    EXPECT_FALSE(Input::GetKey(Key::Up)) << "the advert has the keys";
    const Vec2 screen{1080, 1920};
    // Points are fractions of the screen, scaled to pixels for the hit test. The last one lies in
    // the bottom band, where the banner would be.
    for (Vec2 at : {Vec2(0.5f, 0.5f), Vec2(0.1f, 0.9f), Vec2(0.5f, 0.97f)}) {
        const Component* hit = HitTest(world, at * screen, screen);
        ASSERT_NE(hit, nullptr);
        // The hit may be any child of the advert, so the check climbs to the root and looks for
        // the overlay there.
        EXPECT_NE(hit->gameObject()->transform()->root()->gameObject()->GetComponent<AdvertOverlay>(),
                  nullptr);
    }
    Time::timeScale = 0;
    // No Finish_BT press: the video has to run out and pay on its own while scaled time stands
    // still.
    RunFor(ads->script.videoSeconds + 0.1f);
    EXPECT_TRUE(ads->overlay()->completed());
    EXPECT_EQ(Store::GetInt(keys::PLAYER_MONEY), 100);
    Time::timeScale = 1;
    Press("Close_BT");
    EXPECT_TRUE(Input::GetKey(Key::Up)) << "the game has them back";
}

// The coins are the picture of the money a video paid: they fly once the video is closed, all reach the
// counter, and pay nothing themselves; a burst lost mid-flight takes no money with it.
class VideoCoinsTest : public AdsTest {
protected:
    // Start of the flight, the target the burst is built with, and the visible counter. The two
    // targets differ so that a coin's final anchor tells which one it flew to.
    static constexpr Vec2 kFrom{0.5f, 0.55f}, kBuiltTo{0.33f, 0.25f}, kCounter{0.8f, 0.05f};

    VideoCoinsTest() {
        sceneExtras = [] {
            MoneyAccount::instance = NewObject("TugWar_GameManager")->AddComponent<Wallet>();
            GameObject* canvas = MakeCanvas("DialogCanvas");
            CoinBurst* burst = AddCoinBurst(canvas, kFrom, kBuiltTo, FeedbackTuning{}.coins);
            // The counter on a closed dialog is passed over for the one the player sees.
            GameObject* closedDialog = MakePanel("LVL_Compl_Dialog", canvas, UILayout::Stretch());
            closedDialog->SetActive(false);
            // The closed dialog comes first on purpose: taking the first entry without checking
            // that it is visible would send the coins to kBuiltTo.
            burst->Counters = {{closedDialog, kBuiltTo},
                               {MakePanel("HomeScreen", canvas, UILayout::Stretch()), kCounter}};
        };
    }
    // Leaves the finished video open; the caller presses Close_BT when the coins may fly.
    void WatchAVideoOfMoney() {
        AskForVideo(ADS_Manager::kMoneyReward);
        Press("Finish_BT");
    }
    int CoinsShown() const {
        int shown = 0;
        for (const Ref<GameObject>& coin : CoinBurst::instance->Coins) shown += coin && coin->activeSelf();
        return shown;
    }
};

TEST_F(VideoCoinsTest, FlyToTheCounterOnceTheVideoIsClosedAndTheMoneyIsPaidOnce) {
    StartUp();
    WatchAVideoOfMoney();
    EXPECT_EQ(Store::GetInt(keys::PLAYER_MONEY), 100) << "paid as the video pays";
    RunFor(0.5f);
    EXPECT_EQ(CoinsShown(), 0) << "nothing flies behind the video";
    Press("Close_BT");
    // Keeps the largest number of coins seen in one frame, as the flight is over by the time the
    // loop ends.
    int most = 0;
    for (int frame = 0; frame < 120; ++frame) {
        most = std::max(most, CoinsShown());
        Step();
    }
    EXPECT_GT(most, 1);
    EXPECT_EQ(CoinsShown(), 0);
    for (const Ref<GameObject>& coin : CoinBurst::instance->Coins)
        EXPECT_EQ(coin->GetComponent<RectTransform>()->anchorMin, kCounter) << "every coin arrived";
    // Leaves time for a late second payment to show up.
    RunFor(2);
    EXPECT_EQ(Store::GetInt(keys::PLAYER_MONEY), 100);
}

TEST_F(VideoCoinsTest, ABurstDestroyedMidFlightLeavesThePaymentAsItWas) {
    StartUp();
    WatchAVideoOfMoney();
    Press("Close_BT");
    Step(5);
    // Guards the test's premise: with no coin in the air the destruction below would prove
    // nothing.
    ASSERT_GT(CoinsShown(), 0);
    Destroy(CoinBurst::instance->gameObject());
    RunFor(1);
    EXPECT_FALSE(CoinBurst::instance);
    // The second video runs with no burst in the scene, and it must still pay: 100 + 100 = 200.
    WatchAVideoOfMoney();
    Press("Close_BT");
    RunFor(1);
    EXPECT_EQ(Store::GetInt(keys::PLAYER_MONEY), 200);
}

TEST_F(AdsTest, AVideoThatFailsToDisplayPaysNothingAndAnotherIsLoadedAtOnce) {
    WithRewardTargets();
    StartUp();
    ads->script.displayFailuresLeft = 1;
    ads->script.failureCode = AdErrorCode::InternalError;
    const int loads = ads->loadsOf(rewardedUnit());
    AskForVideo(2);
    EXPECT_EQ(ads->overlay(), nullptr);
    EXPECT_EQ(log.Count("Rewarded ad failed to display with error code: INTERNAL_ERROR"), 1);
    // The new load falls within the 0.3 seconds of the request, so it did not wait for the
    // two-second back-off.
    EXPECT_EQ(ads->loadsOf(rewardedUnit()), loads + 1);
    ads->rewardedEvents.onReceivedReward(rewardedUnit(), AdReward{}, AdInfo{});
    EXPECT_EQ(Store::GetInt(keys::PLAYER_MONEY), 0) << "a stray reward event for the failed video";
    EXPECT_EQ(Store::GetInt(keys::VideoAdCall), 2) << "kept for the next video";
}

TEST_F(AdsTest, AShowWhileAnAdvertIsOnScreenOnlyLogs) {
    StartUp();
    AdvertService::instance->ShowInterstitial();
    RunFor(0.3f);
    // Kept to compare by pointer: the ignored request must leave this same overlay up, not replace
    // it.
    AdvertOverlay* first = ads->overlay();
    ASSERT_NE(first, nullptr);
    AdvertService::instance->ShowRewardedVideo();
    RunFor(0.3f);
    EXPECT_EQ(ads->overlay(), first);
    EXPECT_EQ(log.Count("ad mediation: an advert is already on screen; show ignored"), 1);
    EXPECT_TRUE(ads->IsRewardedAdReady(rewardedUnit())) << "the video waits for a later request";
}

// Asked for 0.2 s after the first frame, before the SDK is up: shown once the SDK and the banner are ready.
TEST_F(AdsTest, TheBannerShowsInTheBottomBandOnceReadyAndHides) {
    Load();
    RunFor(0.3f);
    // The request is remembered here before anything is visible; bannerVisible reports what is
    // really on screen.
    EXPECT_TRUE(Mediation_ADS_Manager::instance->isBannerShowing);
    EXPECT_FALSE(ads->bannerVisible());
    RunFor(1.5f);
    ASSERT_TRUE(ads->bannerVisible());
    const Rect band = GameObject::Find("Banner")->GetComponent<RectTransform>()->ScreenRect({1080, 1920});
    // The band starts at 0.92 of the height, 1766.4 pixels of 1920, and reaches the lower edge.
    EXPECT_NEAR(band.y, 1920 * 0.92f, 1);
    EXPECT_NEAR(band.y + band.h, 1920, 1);
    ADS_Manager::instance->HideBanner_ADS();
    EXPECT_FALSE(ads->bannerVisible());
    ADS_Manager::instance->Show_Banner_ADS();
    RunFor(0.3f);
    EXPECT_TRUE(ads->bannerVisible());
}

// Every scene builds the services again; only the first copy starts anything.
TEST_F(AdsTest, LaterCopiesNeverStartTheSdksAgain) {
    StartUp();
    ADS_Manager* first = ADS_Manager::instance.get();
    // Covers a different scene, a return to the first one, and a reload of the scene already open.
    for (const char* scene : {"Other", "Loading", "Loading"}) {
        Load(scene);
        RunFor(1.0f);
    }
    EXPECT_EQ(ADS_Manager::instance.get(), first);
    int services = 0;
    for (const auto& object : world.objects()) services += object->name == "Services";
    EXPECT_EQ(services, 1);
    EXPECT_EQ(log.Count("ad mediation: starting"), 1);
    EXPECT_EQ(log.Count("ad mediation: start-up asked for again"), 0);
    EXPECT_EQ(analytics->initializeCalls, 1);
    EXPECT_EQ(social->initializeCalls, 1);
    EXPECT_EQ(log.Count("Show Banner"), 1);
}

TEST_F(AdsTest, TheSdkKeyNeverReachesTheLogNorTheState) {
    // A marker that should turn up nowhere else, set before StartUp hands it to the SDK. The
    // searches look for its first four characters, so a shortened key is found as well.
    settings.adSdkKey = "Qz9Xw7Vk";
    WithRewardTargets();
    StartUp();
    ASSERT_TRUE(ads->IsInitialized()) << "the key was handed to the SDK";
    AskForVideo(2);
    Press("Finish_BT");
    Press("Close_BT");
    AdvertService::instance->ShowInterstitial();
    RunFor(0.3f);
    Press("Close_BT");
    // Makes sure the adverts really wrote to the log, since the loop would pass on an empty one.
    ASSERT_GT(log.lines.size(), 10u);
    for (const std::string& line : log.lines) EXPECT_EQ(line.find("Qz9X"), std::string::npos) << line;
    EXPECT_EQ(ads->StateJson().find("Qz9X"), std::string::npos);
}

}  // namespace
}  // namespace ft
