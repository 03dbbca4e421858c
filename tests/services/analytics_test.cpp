#include "services/analytics_init.hpp"

#include <gtest/gtest.h>

#include "services/analytics_lvl_data_sent_manager.hpp"
#include "services/social_init_sdk.hpp"
#include "services_fixture.hpp"

namespace ft {
namespace {

class StartUpTest : public testing::ServicesFixture {
protected:
    // These values are static and outlive the fixture. The base class resets only isPaused, so
    // without this the iPhone test would pass its platform and its frame rate of 60 on to later
    // tests.
    ~StartUpTest() override {
        Application::platform = RuntimePlatform::Desktop;
        Application::targetFrameRate = -1;
        Application::isPaused = false;
    }
};

TEST_F(StartUpTest, OffTheIPhoneAnalyticsStartsAtTheFirstFrameWithoutAsking) {
    Load();
    EXPECT_EQ(analytics->initializeCalls, 0) << "not before the first frame";
    Step();
    EXPECT_EQ(analytics->initializeCalls, 1);
    EXPECT_EQ(analytics->authorizationRequests, 0);
    EXPECT_EQ(Application::targetFrameRate, -1);
}

TEST_F(StartUpTest, OnTheIPhoneAnalyticsStartsOnceTheAuthorisationIsAnswered) {
    Application::platform = RuntimePlatform::IPhonePlayer;
    Load();
    Step();
    EXPECT_EQ(analytics->authorizationRequests, 1);
    EXPECT_EQ(analytics->initializeCalls, 0) << "the answer comes later";
    Step();
    EXPECT_EQ(analytics->initializeCalls, 1);
    EXPECT_EQ(Application::targetFrameRate, 60);
}

TEST_F(StartUpTest, TheAppIsReportedActiveOnceStartedAndOnEveryReturn) {
    Load();
    Application::SetPaused(true);
    Application::SetPaused(false);
    EXPECT_EQ(social->activations, 0) << "a return before the social SDK is up reports nothing";
    RunFor(social->startupSeconds + 0.1f);
    EXPECT_EQ(social->activations, 1) << "started";
    Application::SetPaused(true);
    EXPECT_EQ(social->activations, 1) << "going to the background reports nothing";
    Application::SetPaused(false);
    Load("Other");  // a copy of the services listens to nothing
    Application::SetPaused(true);
    Application::SetPaused(false);
    // One report for the start, one for the return before the second load and one for the return
    // after it. A listening copy would have counted that last return twice.
    EXPECT_EQ(social->activations, 3);
    EXPECT_EQ(log.Count("social: app activated"), 3);
}

TEST_F(StartUpTest, LevelReportsAreOneFixedLineAndTheFirstManagerStaysTheInstance) {
    Load();
    Analytics_LVL_Data_sent_Manager* first = Analytics_LVL_Data_sent_Manager::instance.get();
    auto* second = NewObject("Second")->AddComponent<Analytics_LVL_Data_sent_Manager>();
    EXPECT_EQ(Analytics_LVL_Data_sent_Manager::instance.get(), first);
    // Each manager reports with its own prefix, so one that is not the instance still works when
    // called directly.
    second->Lvl_string = "Stage";
    first->SentLevelStartData(3);
    second->SentLevelCompleteData(4);
    first->SentLevelFailData(0);
    EXPECT_EQ(log.Count("Start :Level 3"), 1);
    EXPECT_EQ(log.Count("Complete :Stage 4"), 1);
    EXPECT_EQ(log.Count("Fail :Level 0"), 1);
}

}  // namespace
}  // namespace ft
