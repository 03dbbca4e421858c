// A match on the stage: set-up, the start tap, the first pit fall deciding the match once, the cut
// with its time scale, the reward, the collect that replays the scene, and the match that must end.
#include "platform/core/log.hpp"
#include "platform/physics/rigidbody.hpp"
#include "shell/advert_hooks.hpp"
#include "shell/saved_counter.hpp"
#include "tests/tugofwar/tug_war_fixture.hpp"
#include "tugofwar/match_reward.hpp"
#include "tugofwar/reward_credit.hpp"

namespace ft::testing {
namespace {

// Counts what the match asks of the adverts.
class CountingAdverts : public AdvertService {
public:
    int interstitials = 0;
    std::vector<int32_t> videos;  // "VideoAdCall" at each request
    void ShowInterstitial() override { ++interstitials; }
    // Keeps the saved value as it stands at the moment of the request, which shows that the caller
    // stored it before asking for the video.
    void ShowRewardedVideo() override { videos.push_back(Store::GetInt(keys::VideoAdCall)); }

protected:
    // Puts this object in the static slot through which the adverts are reached.
    void Awake() override { instance = this; }
};

class TugWarMatchTest : public TugWarFixture {
protected:
    // Holds the power in the band that pulls hardest, as a player who keeps tapping does.
    void PullHard() {
        // A tap adds 5 and the strongest band lies between 70 and 80. Tapping only below 74
        // therefore lands under 79: 73 becomes 78, while a tap at 76 would give 81 and pull the
        // wrong way.
        if (Power() < 74) slider->BT_TAP_TAP_Slider();
    }
    // The tapping happens inside the condition, so it goes on as long as the stepping asks. False
    // means that the time ran out with neither flag set.
    bool PlayUntilDecided(bool tap, float seconds = 60) {
        return StepUntil(
            [&] {
                if (tap) PullHard();
                return manager->IS_WIN || manager->IS_LOOSE;
            },
            seconds);
    }
};

TEST_F(TugWarMatchTest, SetUpTakesTheLevelsTimeAndShowsTheCaptions) {
    // Five times serve levels 0 to 4. The match time follows the first argument of LoadMatch and
    // the captions follow the second plus one, so 0 and 4 give 40 seconds and "Level - 5".
    tuning.levelTime = {40, 35, 30, 25, 20};
    LoadMatch(0, 4);
    EXPECT_FLOAT_EQ(manager->timeValue, 40);
    EXPECT_EQ(manager->Timer_TXT->text, "00:40");
    EXPECT_EQ(manager->LVL_NO_TXT->text, "Level - 5");
    EXPECT_EQ(manager->LVL_NO_TXT_GP->text, "Level - 5");
    EXPECT_EQ(manager->LVL_NO_TXT_ADD->text, "LVL : 5");
    EXPECT_TRUE(manager->ropeObject->collisionsEnabled());
    // The base reward is drawn at random, so only its range can be checked here.
    EXPECT_GE(manager->rewardAfterLevelCompleteOrFail, 250);
    EXPECT_LE(manager->rewardAfterLevelCompleteOrFail, 299);
    // Level 5 lies past the end of the list and gets 60 seconds instead of an entry.
    LoadMatch(5);
    EXPECT_FLOAT_EQ(manager->timeValue, 60);
}

TEST_F(TugWarMatchTest, NotTappingLosesAndTappingWins) {
    LoadMatch();
    manager->BT_TAP_TO_Start();
    ASSERT_TRUE(PlayUntilDecided(false));
    EXPECT_TRUE(manager->IS_LOOSE);
    EXPECT_FALSE(manager->IS_WIN);

    LoadMatch();
    manager->BT_TAP_TO_Start();
    ASSERT_TRUE(PlayUntilDecided(true));
    EXPECT_TRUE(manager->IS_WIN);
    EXPECT_FALSE(manager->IS_LOOSE);
}

TEST_F(TugWarMatchTest, TheRopesEndGoesToTheLastMemberStillInTheTeam) {
    LoadMatch();
    GameObject* holder = teams->SetRopesLastPlayerPoint();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->transform()->parent()->gameObject()->name,
              "Player_1");  // only the default slot is filled
    manager->BT_TAP_TO_Start();
    // The start tap hangs the rope's end under the holder, so its z is checked in the holder's own
    // space.
    EXPECT_EQ(manager->lastPointOfRope->transform()->parent(), holder->transform());
    EXPECT_FLOAT_EQ(manager->lastPointOfRope->transform()->localPosition.z, TugWar_GameManager::kRopeEndZ);
}

TEST_F(TugWarMatchTest, WithoutARopeHolderTheRopesEndStaysAndIsLogged) {
    // Runs after the stage has filled the list, which leaves the team without a holder when the
    // match starts.
    build = [this] { teams->playerListForRope.clear(); };
    LoadMatch();
    const Vec3 before = manager->lastPointOfRope->transform()->position();
    LogCapture log;
    manager->BT_TAP_TO_Start();
    EXPECT_EQ(log.Count("no rope holder"), 1);
    EXPECT_EQ(manager->lastPointOfRope->transform()->position(), before);
    // A missing holder costs the rope its end position but must not stop the match.
    EXPECT_TRUE(manager->IS_GAME_RUNNING);
}

TEST_F(TugWarMatchTest, TheFirstPitFallDecidesTheMatchOnce) {
    LoadMatch();
    manager->BT_TAP_TO_Start();
    // An opponent and a player member reach the pit in the same frame.
    Member("Opponent_1")->transform()->SetPosition({0, 0, 0});
    Member("Player_1")->transform()->SetPosition({0, 0, 0});
    Step();
    // Exactly one flag may be set. Which side wins is left open, since it depends on the order in
    // which the two members are looked at.
    EXPECT_NE(manager->IS_WIN, manager->IS_LOOSE);
    EXPECT_FALSE(manager->IS_GAME_RUNNING);
    const bool won = manager->IS_WIN;
    EXPECT_FALSE(Member("Opponent_1")->GetComponent<TugWarPeople>()->IS_Run);  // both still fall
    EXPECT_FALSE(Member("Player_1")->GetComponent<TugWarPeople>()->IS_Run);
    // A later fall changes nothing: one dialog, one reward.
    Member("Opponent_2")->transform()->SetPosition({0, 0, 0});
    // Long enough for the cut and the dialog, so a second decision caused by the later fall would
    // show in the checks below.
    RunFor(8);
    EXPECT_EQ(manager->IS_WIN, won);
    EXPECT_NE(manager->LVL_Compl_Dialog->activeSelf(), manager->Lvl_Fail_Dialog->activeSelf());
    // A win raises the level by one and a loss leaves it; a match counted twice would give 2.
    EXPECT_EQ(Store::GetInt(keys::DISPLAY_LEVEL_NUMBER), won ? 1 : 0);
}

TEST_F(TugWarMatchTest, ATapAfterTheEndStartsNothing) {
    LoadMatch();
    manager->BT_TAP_TO_Start();
    ASSERT_TRUE(PlayUntilDecided(false));
    // The flags of the lost match are still set, and the tap must not set it running again or turn
    // the result.
    manager->BT_TAP_TO_Start();
    EXPECT_FALSE(manager->IS_GAME_RUNNING);
    RunFor(8);
    EXPECT_FALSE(manager->LVL_Compl_Dialog->activeSelf());
    EXPECT_TRUE(manager->Lvl_Fail_Dialog->activeSelf());
}

TEST_F(TugWarMatchTest, TheCutRunsAtDoubleSpeedUntilAFallenMemberRestoresIt) {
    LoadMatch();
    manager->BT_TAP_TO_Start();
    ASSERT_TRUE(PlayUntilDecided(true));
    // The decision itself leaves the time scale alone; the cut follows a little later.
    EXPECT_FLOAT_EQ(Time::timeScale, 1);
    ASSERT_TRUE(StepUntil([] { return Time::timeScale == 2; }, 3));
    // The rope is parted at the win point, and its collisions are switched off at the cut.
    EXPECT_FALSE(manager->ropeObject->solver().linked(manager->winPointCount));
    EXPECT_FALSE(manager->ropeObject->collisionsEnabled());
    // The beaten team is released to fall; the winners stand.
    EXPECT_FALSE(Member("Opponent_3")->GetComponent<Rigidbody>()->isKinematic);
    EXPECT_TRUE(Member("Player_1")->GetComponent<Rigidbody>()->isKinematic);
    const double cut = Time::time;
    ASSERT_TRUE(StepUntil([] { return Time::timeScale == 1; }, 5));
    EXPECT_GE(Time::time - cut, TugWarPeople::kTimeScaleDelay);  // the fall is seen at double speed
}

TEST_F(TugWarMatchTest, TheRewardIsTheBaseTimesTheShownLevelAndIsCollectedOnce) {
    LoadMatch(0, 4);
    // Read before the match ends, because the same field later holds the scaled reward.
    const int base = manager->rewardAfterLevelCompleteOrFail;
    // An opening balance is saved because a player without one starts from 1000 at the first
    // reward.
    Store::SetInt(keys::PLAYER_MONEY, 100);
    manager->BT_TAP_TO_Start();
    ASSERT_TRUE(PlayUntilDecided(true));
    ASSERT_TRUE(StepUntil([&] { return manager->LVL_Compl_Dialog->activeSelf(); }, 10));
    // Saved level 4 is shown as 5, so a base of 250 would pay 1250.
    EXPECT_EQ(manager->rewardAfterLevelCompleteOrFail, base * 5);
    EXPECT_EQ(ui->winRewardText->text, std::to_string(base * 5));
    EXPECT_EQ(Store::GetInt(keys::DISPLAY_LEVEL_NUMBER), 5);

    manager->RestartGameAfterMoneyAnimationComplete();
    // The second call stands for a repeated press and must not pay again.
    manager->RestartGameAfterMoneyAnimationComplete();
    EXPECT_TRUE(manager->moneyRewardEffectWin->activeSelf());
    EXPECT_FALSE(manager->moneyRewardEffectLose->activeSelf());
    EXPECT_EQ(Store::GetInt(keys::PLAYER_MONEY), 100 + base * 5);
    // A Ref turns false when its object is destroyed. The plain pointer would not show this, as
    // the reload points it at the new manager.
    const Ref<TugWar_GameManager> before = manager;
    RunFor(1.7f);
    EXPECT_TRUE(before);  // not yet
    // Together with the 1.7 seconds above this places the reload between 1.7 and 2 seconds after
    // the collect.
    RunFor(0.3f);
    EXPECT_FALSE(before);  // the scene was played again
    EXPECT_EQ(world.sceneName(), kTugWarSceneName);
    EXPECT_FALSE(manager->IS_GAME_RUNNING);
    EXPECT_EQ(Store::GetInt(keys::PLAYER_MONEY), 100 + base * 5);
}

TEST_F(TugWarMatchTest, ALostMatchPaysTheSameWayAndLogsIt) {
    // Saved level 2 is shown as 3, so the reward is three times the base, and the loss leaves the
    // level at 2.
    LoadMatch(0, 2);
    const int base = manager->rewardAfterLevelCompleteOrFail;
    manager->BT_TAP_TO_Start();
    LogCapture log;
    ASSERT_TRUE(PlayUntilDecided(false));
    ASSERT_TRUE(StepUntil([&] { return manager->Lvl_Fail_Dialog->activeSelf(); }, 10));
    EXPECT_EQ(log.Count("OVER : " + std::to_string(base * 3)), 1);
    EXPECT_EQ(ui->loseRewardText->text, std::to_string(base * 3));
    EXPECT_EQ(Store::GetInt(keys::DISPLAY_LEVEL_NUMBER), 2);
    manager->RestartGameAfterMoneyAnimationComplete();
    EXPECT_TRUE(manager->moneyRewardEffectLose->activeSelf());
    EXPECT_EQ(Store::GetInt(keys::PLAYER_MONEY), 1000 + base * 3);  // a first reward starts from 1000
}

TEST_F(TugWarMatchTest, AsksTheAdvertsForOneInterstitialPerEndAndStoresTheVideosReward) {
    // The builder writes to this local during the load, so it has to outlive every load of the
    // test.
    CountingAdverts* adverts = nullptr;
    build = [&adverts] { adverts = NewObject("Adverts")->AddComponent<CountingAdverts>(); };
    LoadMatch();
    // The set-up registers the manager as the level that a video may skip.
    EXPECT_EQ(VideoRewardTargets::skippableLevel.get(), manager);
    manager->BT_TAP_TO_Start();
    ASSERT_TRUE(PlayUntilDecided(true));
    RunFor(8);
    EXPECT_EQ(adverts->interstitials, 1);
    manager->WatchVideo_To_Earn_Reward();
    manager->WatchVideo_To_Skip_Lvl();
    // Earning a reward stores 2 and skipping the level stores 1, in the order of the two calls
    // above.
    EXPECT_EQ(adverts->videos, (std::vector<int32_t>{2, 1}));
    EXPECT_TRUE(manager->IS_SkipLVL);
}

TEST(MatchReward, IsWorkedOutInSixtyFourBitsAndSaturates) {
    EXPECT_EQ(ScaledMatchReward(299, 0), 299);
    EXPECT_EQ(ScaledMatchReward(299, 4), 1495);
    // The factor is the level plus one: 299 times 10,000,001 is 2,990,000,299, above the 32-bit
    // limit, so the result stops at that limit.
    EXPECT_EQ(ScaledMatchReward(299, 10'000'000), 2'147'483'647);
    // Here even adding one to the level would overflow 32 bits.
    EXPECT_EQ(ScaledMatchReward(250, 2'147'483'647), 2'147'483'647);
}

TEST_F(TugWarMatchTest, MoneyCreditedSaturates) {
    // Adding 1495 gives 2,147,484,495, which is 848 over the limit. No scene is loaded, since the
    // credit needs just the saved money.
    Store::SetInt(keys::PLAYER_MONEY, 2'147'483'000);
    RewardCredit::Open(1495);
    RewardCredit::PayAll();
    EXPECT_EQ(Store::GetInt(keys::PLAYER_MONEY), 2'147'483'647);
}

TEST_F(TugWarMatchTest, AMatchNobodyCanBePulledOutOfEndsAfterItsOvertime) {
    // Two seconds of match and three of overtime end it at about 5 seconds: it still runs after 4
    // and is lost by 5.5.
    tuning.levelTime = {2};
    tuning.overtime = 3;
    LoadMatch();
    manager->BT_TAP_TO_Start();
    slider->Rope_Object = nullptr;  // the power pulls neither way
    RunFor(4);
    EXPECT_TRUE(manager->IS_GAME_RUNNING);  // 00:00 alone ends nothing
    EXPECT_EQ(manager->Timer_TXT->text, "00:00");
    RunFor(1.5f);
    EXPECT_TRUE(manager->IS_LOOSE);
}

}  // namespace
}  // namespace ft::testing
