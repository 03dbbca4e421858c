// The autoplay loop, on a level of the tests' own and on red light's real scene.
#include "app/autoplay/autoplayer.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "app/press_router.hpp"
#include "app/scene_registry.hpp"
#include "cookie/cookie_game_manager.hpp"
#include "cookie/cookie_scene.hpp"
#include "platform/core/random.hpp"
#include "platform/physics/physics.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/store/store.hpp"
#include "redlight/red_light_scene.hpp"
#include "shell/level_frame_ui.hpp"
#include "shell/loading_scene.hpp"
#include "shell/saved_keys.hpp"
#include "tests/shell/frame_only_manager.hpp"
#include "tests/shell/game_fixture.hpp"
#include "tugofwar/money_and_upgrade_manager.hpp"
#include "tugofwar/shop_tuning.hpp"
#include "tugofwar/tug_war_game_manager.hpp"
#include "tugofwar/tug_war_scene.hpp"

namespace ft {
namespace {

constexpr Vec2 kScreen{540, 960};

// A start that only leads on to the level, as the real loading screen does after its bar.
class StraightOn : public Behaviour {
protected:
    void Start() override { SceneManager::LoadScene("Level"); }
};

// Derived fixtures add their systems and scenes, create `autoplay`, and load the first scene last.
// PlayUntil uses `autoplay` without a check, so it must exist before the first call.
class AutoplayTest : public testing::GameFixture {
protected:
    AutoplayTest() {
        world.AddSystem(std::make_unique<PressRouter>(world, [] { return kScreen; }));
    }

    // Frames as the program runs them, the autoplay deciding each frame's input first.
    void PlayUntil(const std::function<bool()>& done, float seconds) {
        // Running out of frames only ends the loop, without a failure, so the caller has to check
        // the state afterwards. The limit counts frames at 60 a second: 10 seconds allow 600. The
        // condition is tested before each frame, so nothing more runs once it holds.
        for (int frame = 0; frame < static_cast<int>(seconds * 60) && !done(); ++frame) {
            // Only a change of name is seen here. A scene that loads itself again does not count,
            // while the first loading scene does, because `scene` starts empty; overrides of
            // OnLoading must allow for a call before any level was played.
            if (world.sceneName() != scene) {
                scene = world.sceneName();
                if (scene == kLoadingSceneName) OnLoading();
            }
            autoplay->BeforeFrame();
            Step();
        }
    }
    virtual void OnLoading() {}

    // The first line of the output that holds the text, or "".
    std::string LineWith(std::string_view text) const {
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);)
            if (line.find(text) != std::string::npos) return line;
        return "";
    }

    // Declared before `autoplay`, which is handed this stream: members are destroyed in reverse
    // order, so the stream outlives its writer.
    std::ostringstream out;
    std::unique_ptr<Autoplayer> autoplay;
    std::string scene;
};

// A level that ends the way the plan says, a second into play; or never, when the plan has run out.
class PlannedPolicy : public AutoplayPolicy {
public:
    // Static because the policies are made by a factory that takes no arguments; a test sets its
    // plan here before the loop runs.
    static inline std::vector<bool> wins;
    static inline size_t played = 0;
    static inline double limit = 600;

    LevelFrame* Manager() const override { return manager.get(); }
    void StartLevel(World&, AutoplayControls& controls) override { controls.PressButton("Tap_ToStart"); }
    void PlayFrame(World&, AutoplayControls&) override {
        // An exhausted plan returns before counting, so the level runs on. Otherwise the 60th call
        // ends the level: calls 1 to 59 return here.
        if (played >= wins.size() || ++frames_ < 60) return;
        wins[played++] ? manager->LVL_Complete() : manager->GameOver();
        frames_ = 0;
    }
    void ReleaseAll(AutoplayControls&) override {}
    double LevelLimitSeconds() const override { return limit; }

    static inline Ref<testing::FrameOnlyManager> manager;

private:
    int frames_ = 0;
};

class AutoplayLoopTest : public AutoplayTest {
protected:
    AutoplayLoopTest() {
        world.RegisterScene(kLoadingSceneName, [] { NewObject("Loading")->AddComponent<StraightOn>(); });
        world.RegisterScene("Level", [] {
            // The builder captures nothing and reads the static `rules` when the scene is built,
            // so a test can change the rules after the constructor and before the level loads.
            auto* manager = NewObject("Manager")->AddComponent<testing::FrameOnlyManager>(rules);
            manager->LevelTime = {1000};
            const LevelFrameInterface ui =
                BuildLevelFrameInterface(*manager, {.title = "PLANNED", .tapToStart = "TAP"});
            BindClick(ui.tapToStart, *manager, [](testing::FrameOnlyManager& m) {
                m.BeginLevel();
                m.HomeScreen_Pannel->SetActive(false);
            });
            PlannedPolicy::manager = manager;
        });
        // Statics outlive a test, so what an earlier one changed is put back. `wins` is left to
        // each test that plays levels.
        rules = testing::FrameOnlyManager::kRules;
        PlannedPolicy::played = 0;
        PlannedPolicy::limit = 600;
        autoplay = std::make_unique<Autoplayer>(
            world,
            [](std::string_view name) -> AutoplayPolicyFactory {
                if (name != "Level") return nullptr;
                return [] { return std::unique_ptr<AutoplayPolicy>(std::make_unique<PlannedPolicy>()); };
            },
            [] { return kScreen; }, out);
        Load(kLoadingSceneName);
    }

    void OnLoading() override {
        // The loading scene before the first level has nothing to record, hence the guard; each
        // later visit adds the counter left by the level just ended.
        if (PlannedPolicy::played > 0) rateCounter.push_back(Store::GetInt(keys::RATE_Dialog_Open));
    }

    static inline LevelFrameRules rules;
    std::vector<int> rateCounter;  // "RATE_Dialog_Open" after each level
};

TEST_F(AutoplayLoopTest, EachEndRunsToItsLastStepAndTheRateDialogIsAnswered) {
    PlannedPolicy::wins = {true, true, false, true, true};
    // Waiting for the level scene as well lets the loading scene after the fifth level come first,
    // since the fifth counter is recorded there.
    PlayUntil([this] { return autoplay->levelsPlayed() == 5 && world.sceneName() == "Level"; }, 60);
    EXPECT_FALSE(autoplay->failed());
    EXPECT_EQ(autoplay->levelsWon(), 4);
    // Opened on the second and fourth completion, never for a lost level.
    EXPECT_EQ(rateCounter, (std::vector<int>{1, 0, 0, 1, 0}));
    std::istringstream lines(out.str());
    std::vector<std::string> got;
    // Cuts each line before " after "; without that text find gives npos and substr keeps the
    // whole line. The mention of the rate dialog is cut off too, so it is marked separately.
    for (std::string line; std::getline(lines, line);)
        got.push_back(line.substr(0, line.find(" after ")) +
                      (line.find("rate dialog") != std::string::npos ? " +rate" : ""));
    EXPECT_EQ(got, (std::vector<std::string>{
                       "autoplay: Level Level - 1: won", "autoplay: Level Level - 2: won +rate",
                       "autoplay: Level Level - 3: lost", "autoplay: Level Level - 3: won",
                       "autoplay: Level Level - 4: won +rate"}))
        << out.str();
}

TEST_F(AutoplayLoopTest, ALevelStillRunningPastTheLimitStopsPlayAsAFault) {
    // With no outcome planned, PlayFrame returns at once and the policy never ends the level.
    PlannedPolicy::wins = {};
    PlannedPolicy::limit = 3;
    PlayUntil([this] { return autoplay->finished(); }, 10);
    EXPECT_TRUE(autoplay->failed());
    EXPECT_NE(out.str().find("autoplay: Level Level - 1: still running after 3.0 s of game time; stopping"),
              std::string::npos)
        << out.str();
    EXPECT_LT(Time::time, 5.0) << "stopped at the limit, not later";
}

TEST_F(AutoplayLoopTest, AnEndDialogThatDoesNotLeaveStopsPlayAsAFault) {
    // No scene is registered under this name, so the lost level's dialog has nowhere to go.
    rules.restartScene = "NotInThisBuild";
    PlannedPolicy::wins = {false};
    PlayUntil([this] { return autoplay->finished(); }, 20);
    EXPECT_TRUE(autoplay->failed());
    EXPECT_NE(out.str().find("autoplay: Level Level - 1: did not leave its end dialog; stopping"),
              std::string::npos)
        << out.str();
}

TEST_F(AutoplayLoopTest, ALevelThatLoadsItsOwnSceneAgainIsPlayedAgain) {
    // The loss loads the scene that is already running, so its name does not change and the
    // autoplay needs another sign that a new level began.
    rules.restartScene = "Level";
    PlannedPolicy::wins = {true, false, true};
    PlayUntil([this] { return autoplay->levelsPlayed() == 3 || autoplay->finished(); }, 40);
    EXPECT_FALSE(autoplay->failed()) << out.str();
    EXPECT_EQ(autoplay->levelsWon(), 2);
    EXPECT_NE(LineWith("Level Level - 2: lost"), "") << out.str();
}

TEST_F(AutoplayLoopTest, ASceneWithoutAPolicyStopsPlayWithoutAFault) {
    world.RegisterScene("Stuck", [] { NewObject("Nothing to play"); });
    Load("Stuck");
    // One second more than the autoplay's own patience, so it is the autoplay that gives up and
    // not this loop.
    PlayUntil([this] { return autoplay->finished(); }, Autoplayer::kStuckSeconds + 1);
    EXPECT_TRUE(autoplay->finished());
    EXPECT_FALSE(autoplay->failed());
    EXPECT_NE(out.str().find("stopping after 0 level(s)"), std::string::npos) << out.str();
}

// Red light's own policy, found where the program registers it, through the real loading screen.
class RedLightAutoplayTest : public AutoplayTest {
protected:
    RedLightAutoplayTest() {
        world.AddSystem(std::make_unique<PhysicsWorld>());
        Random::InitState(3);
        world.RegisterScene(kLoadingSceneName, BuildLoadingScene);
        RedLightTuning tuning = RedLightTuning::Load();
        tuning.bots = 5;
        // Captured by value: `tuning` is a local of the constructor, while the builder is called
        // again for each later load.
        world.RegisterScene(kRedLightSceneName, [tuning] { BuildRedLightScene(tuning); });
        autoplay = std::make_unique<Autoplayer>(
            world, AutoplayPolicyFor, [] { return kScreen; }, out);
        Load(kLoadingSceneName);
    }

    void OnLoading() override {
        if (autoplay->levelsPlayed() > 0) rateCounter.push_back(Store::GetInt(keys::RATE_Dialog_Open));
        Store::SetInt(keys::LOAD_SCENE_NUMBER, 0);  // only red light is in this build
    }

    std::vector<int> rateCounter;
};

TEST_F(RedLightAutoplayTest, TheSecondWonLevelOfAFreshInstallShowsTheRateDialogAndItIsAnswered) {
    // Each level adds its entry once its scene has been left, so two entries mean that the second
    // level's dialogs are over.
    PlayUntil([this] { return rateCounter.size() == 2; }, 200);
    ASSERT_EQ(autoplay->levelsWon(), 2) << out.str();
    EXPECT_EQ(rateCounter, (std::vector<int>{1, 0}));
    const std::string first = LineWith("PlayArea_RedLight Level - 1: won");
    const std::string second = LineWith("PlayArea_RedLight Level - 2: won");
    EXPECT_EQ(first.find("rate dialog"), std::string::npos) << out.str();
    EXPECT_TRUE(second.ends_with("; rate dialog answered \"no\"")) << out.str();
}

// The tug of war's policy, registered with its scene, which it plays again after every level.
class TugWarAutoplayTest : public AutoplayTest {
protected:
    TugWarAutoplayTest() {
        world.AddSystem(std::make_unique<PhysicsWorld>());
        Random::InitState(3);
        world.RegisterScene(kTugWarSceneName, [] { BuildTugWarScene(); });
        autoplay = std::make_unique<Autoplayer>(
            world, AutoplayPolicyFor, [] { return kScreen; }, out);
        Load(kTugWarSceneName);
    }
    // Gravity belongs to the whole process, so tests that run after this one need the usual value
    // back.
    ~TugWarAutoplayTest() override { Physics::gravity = kEarthGravity; }
};

TEST_F(TugWarAutoplayTest, WinsTwentyLevelsBackToBackCollectingEachInItsOwnScene) {
    PlayUntil([this] { return autoplay->levelsPlayed() == 20 || autoplay->finished(); }, 20 * 30);
    EXPECT_FALSE(autoplay->failed()) << out.str();
    EXPECT_EQ(autoplay->levelsWon(), 20) << out.str();
    EXPECT_EQ(Store::GetInt(keys::DISPLAY_LEVEL_NUMBER), 20);
    // Every reward collected, some of it spent on the team between matches.
    const ShopTuning shop = ShopTuning::Load();
    // Rebuilds the money spent from the purchase counters. The purchases are priced with n from 0,
    // so a counter of 3 adds the prices for 0, 1 and 2.
    int64_t spent = 0;
    for (int n = 0; n < Store::GetInt(keys::ADD_PLAYER_PRICE); ++n)
        spent += MoneyAndUpgradeManager::Price(shop.addPrice, 50, n);
    for (int n = 0; n < Store::GetInt(keys::MERGE_PLAYER_PRICE); ++n)
        spent += MoneyAndUpgradeManager::Price(shop.mergePrice, 50, n);
    EXPECT_GT(spent, 0);
    // Purchases lower the balance, so they are added back. The bound is 1000 + 250 * 190 = 48500,
    // where 190 is the sum of 0 to 19.
    EXPECT_GT(Store::GetInt(keys::PLAYER_MONEY) + spent, 1000 + 250 * 19 * 20 / 2);
    EXPECT_NE(LineWith("PlayArea_TugWar Level - 20: won"), "") << out.str();
}

// The cookie's policy through the real loop: twenty levels back to back, each won with the shape whole.
class CookieAutoplayTest : public AutoplayTest {
protected:
    CookieAutoplayTest() {
        world.AddSystem(std::make_unique<PhysicsWorld>());
        Random::InitState(12);
        world.RegisterScene(kLoadingSceneName, BuildLoadingScene);
        world.RegisterScene(kCookieSceneName, [] { BuildCookieScene(); });
        autoplay = std::make_unique<Autoplayer>(
            world, AutoplayPolicyFor, [] { return kScreen; }, out);
        Load(kLoadingSceneName);
    }

    void OnLoading() override {
        Store::SetInt(keys::LOAD_SCENE_NUMBER, 2);  // only the cookie is in this build
    }
};

TEST_F(CookieAutoplayTest, TwentyLevelsBackToBackAreWonWithTheShapeWhole) {
    int shapesBroken = 0;
    PlayUntil(
        [&] {
            // Checked before each frame, so one broken shape is counted again on every frame it
            // stays; only zero is a meaningful result. The manager can be null while another scene
            // runs, hence the test of `m`.
            if (const auto* m = Cookie_Game_Manager::instance.get();
                m && m->chosenCookie() && m->IS_Kill_Player)
                ++shapesBroken;
            return autoplay->levelsPlayed() == 20;
        },
        20 * 15);
    EXPECT_EQ(autoplay->levelsWon(), 20) << out.str();
    EXPECT_EQ(shapesBroken, 0);
    // Twenty levels must leave the autoplay still running, stopped neither by a fault nor for want
    // of something to play.
    EXPECT_FALSE(autoplay->finished()) << out.str();
}

}  // namespace
}  // namespace ft
