#include "platform/sdk/stand_in_ad_mediation.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/sdk/advert_overlay.hpp"
#include "platform/sdk/sdk_events.hpp"

namespace ft {
namespace {

class StandInTest : public ::testing::Test {
protected:
    // SdkEvents is shared by all tests, so it is emptied before and after each one. With both
    // delays at 0 an answer is due at the next DeliverDue.
    StandInTest() {
        SdkEvents::Clear();
        ads.script.startupDelay = 0;
        ads.script.loadDelay = 0;
        ads.interstitialEvents.onLoaded = [this](const std::string& unit, const AdInfo&) {
            events.push_back("loaded " + unit);
        };
        ads.interstitialEvents.onLoadFailed = [this](const std::string& unit, const AdErrorInfo& e) {
            events.push_back("failed " + unit + " " + std::string(AdErrorCodeName(e.code)));
        };
    }
    // This body runs before the members are destroyed, so no queued answer outlives the ads and
    // events it would touch.
    ~StandInTest() override { SdkEvents::Clear(); }

    // The key has to come first, since start-up without one is refused, and the SDK counts as
    // initialized only after the delivery.
    void Started() {
        ads.SetSdkKey("key");
        ads.InitializeSdk();
        SdkEvents::DeliverDue();
        ASSERT_TRUE(ads.IsInitialized());
    }
    void Frame() {
        SdkEvents::DeliverDue();
        world.Frame(1.0f / 60);
    }

    World world;
    StandInAdMediation ads;
    std::vector<std::string> events;
};

TEST_F(StandInTest, AnswersArriveBetweenFramesNeverInsideTheCall) {
    Started();
    ads.LoadInterstitial("I");
    EXPECT_TRUE(events.empty()) << "not from inside the load";
    // A handler that loads again (a retry) sees its answer in a later delivery, not this one.
    ads.script.failuresLeft = 1;
    ads.interstitialEvents.onLoaded = [this](const std::string& unit, const AdInfo&) {
        events.push_back("loaded " + unit);
        ads.LoadInterstitial("J");
    };
    SdkEvents::DeliverDue();
    EXPECT_EQ(events, (std::vector<std::string>{"loaded I"}));
    SdkEvents::DeliverDue();
    EXPECT_EQ(events, (std::vector<std::string>{"loaded I", "failed J NETWORK_ERROR"}));
}

TEST_F(StandInTest, ScriptedFailuresComeFirstThenLoadsSucceedUnlessThereIsNoFill) {
    Started();
    ads.script.failuresLeft = 2;
    ads.script.failureCode = AdErrorCode::Timeout;
    for (int i = 0; i < 3; ++i) {
        ads.LoadInterstitial("I");
        SdkEvents::DeliverDue();
    }
    ads.script.noFill = true;
    ads.LoadInterstitial("I");  // still loaded: the SDK keeps one advert per unit
    ads.LoadInterstitial("K");
    SdkEvents::DeliverDue();
    EXPECT_EQ(events, (std::vector<std::string>{"failed I TIMEOUT", "failed I TIMEOUT", "loaded I",
                                                "failed K NO_FILL"}));
    EXPECT_EQ(ads.loadsOf("I"), 3);
    EXPECT_TRUE(ads.IsInterstitialReady("I"));
}

TEST_F(StandInTest, StartsOnceAndOnlyWithAKey) {
    LogCapture log;
    ads.InitializeSdk();
    SdkEvents::DeliverDue();
    EXPECT_FALSE(ads.IsInitialized());
    EXPECT_EQ(log.Count("ad mediation: no SDK key was set; the SDK does not start"), 1);
    int notices = 0;
    ads.onSdkInitialized = [&notices] { ++notices; };
    ads.SetSdkKey("key");
    // The second call comes while the first start-up is still waiting for delivery, and it must
    // not cause a second notice. The earlier attempt without a key does not count as a start.
    ads.InitializeSdk();
    ads.InitializeSdk();
    SdkEvents::DeliverDue();
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(log.Count("ad mediation: start-up asked for again; ignored"), 1);
}

TEST_F(StandInTest, AnAdvertThatIsNotReadyIsNotShown) {
    LogCapture log;
    Started();
    ads.ShowInterstitial("I");
    EXPECT_EQ(ads.overlay(), nullptr);
    EXPECT_EQ(log.Count("ad mediation: no advert is ready for the unit; show ignored"), 1);
    ads.LoadInterstitial("I");
    SdkEvents::DeliverDue();
    ads.ShowInterstitial("I");
    ASSERT_NE(ads.overlay(), nullptr);
    EXPECT_FALSE(ads.overlay()->isVideo());
    EXPECT_FALSE(ads.IsInterstitialReady("I")) << "shown adverts are used up";
}

TEST_F(StandInTest, AReplacedStandInAnswersNothingMore) {
    auto replaced = std::make_unique<StandInAdMediation>();
    int notices = 0;
    replaced->onSdkInitialized = [&notices] { ++notices; };
    replaced->SetSdkKey("key");
    replaced->InitializeSdk();
    // The object dies with its start-up answer still queued, so the deliveries below must not
    // reach its callback.
    replaced.reset();
    SdkEvents::DeliverDue();
    Frame();
    EXPECT_EQ(notices, 0);
}

}  // namespace
}  // namespace ft
