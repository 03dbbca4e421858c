// Scripts driving the real program headless through a scene, as a player's input would.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/game_app.hpp"
#include "platform/core/world.hpp"
#include "platform/store/store.hpp"

namespace ft {
namespace {

namespace fs = std::filesystem;

// Runs GameApp headless from start to exit and checks what it leaves behind: the exit code, the
// captured standard output, the world and the Store. Play writes a script to disk and passes it to
// Run through the Headless options; tests that need other options call Run themselves. The script
// and the program's data folder share one temporary folder, made anew for each test. The app stays
// alive in app_ after its run, so a test can still look up objects in its world.
class ScriptPlayTest : public ::testing::Test {
protected:
    // The process id keeps test programs running side by side out of each other's folder. Clearing
    // it first removes what an earlier process with the same id may have left.
    ScriptPlayTest() : dir_(fs::temp_directory_path() / ("ft_script_play_" + std::to_string(::getpid()))) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~ScriptPlayTest() override { fs::remove_all(dir_); }

    // Runs the script in a fresh headless program; returns its exit code and keeps its output.
    int Play(const std::string& script) {
        // The stream is a temporary, destroyed at the end of this statement, so the script is
        // flushed and closed before Run opens it.
        std::ofstream(dir_ / "script.txt") << script;
        AppOptions options = Headless();
        options.script = (dir_ / "script.txt").string();
        return Run(options);
    }

    AppOptions Headless() const {
        AppOptions options;
        options.headless = true;
        options.seed = 5;
        options.dataDir = (dir_ / "data").string();
        return options;
    }

    int Run(const AppOptions& options) {
        // The app is built before the capture starts, so output holds only what is printed during
        // its Run().
        app_ = std::make_unique<GameApp>(options);
        ::testing::internal::CaptureStdout();
        const int code = app_->Run();
        output = ::testing::internal::GetCapturedStdout();
        return code;
    }

    fs::path dir_;
    std::unique_ptr<GameApp> app_;
    std::string output;
};

TEST_F(ScriptPlayTest, StartsRedLightStepsTheRunnerAndKeepsTheStore) {
    const int code = Play(R"(# the start panel, the tap, steering, the back key, the store
load PlayArea_RedLight
step 5
expect HomeScreen_Pannel active
expect LVL_NO_TXT text "Level - 1"
press HomeScreen_Pannel/Tap_ToStart
step 3
expect HomeScreen_Pannel inactive
joystick 0 1
step 60
joystick 0 0
step 2
key escape
step 2
expect Exit_Dialog inactive
set RATE_CLICK int 1
expect RATE_CLICK = 1
get RATE_CLICK
scene
)");
    EXPECT_EQ(code, 0) << output;
    // The script itself writes this only with spaces around the sign, so the form without them
    // must come from the get command.
    EXPECT_NE(output.find("RATE_CLICK=1"), std::string::npos);
    EXPECT_NE(output.find("PlayArea_RedLight"), std::string::npos);
    GameObject* player = app_->world().Find("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_GT(player->transform()->position().z, 3.0f)
        << "a second of full joystick moves the runner about 7 units";
}

TEST_F(ScriptPlayTest, BackKeyOnTheStartPanelOpensTheExitDialog) {
    EXPECT_EQ(Play("load PlayArea_RedLight\nstep 5\nkey escape\nstep 2\nexpect Exit_Dialog active\n"), 0)
        << output;
}

TEST_F(ScriptPlayTest, AFailingExpectStopsWithItsLineNumberAndKeepsTheStore) {
    const int code = Play(
        "set LEVEL_NUMBER int 2\nload PlayArea_RedLight\nstep 2\nexpect Lvl_Fail_Dialog active\nset "
        "LEVEL_NUMBER int 7\n");
    EXPECT_NE(code, 0);
    EXPECT_NE(output.find("line 4"), std::string::npos) << output;
    EXPECT_EQ(Store::GetInt("LEVEL_NUMBER"), 2) << "nothing after the failing line ran";
}

TEST_F(ScriptPlayTest, AScriptThatCannotBeReadExitsWith2BeforeAnythingRuns) {
    // A folder exists at the script's path yet cannot be read as a script, so the case needs no
    // change of file permissions.
    fs::create_directories(dir_ / "folder.txt");
    AppOptions options = Headless();
    options.script = (dir_ / "folder.txt").string();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(Run(options), 2);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("cannot read script " + options.script + ": is a folder"), std::string::npos)
        << errors;
}

TEST_F(ScriptPlayTest, AutoplayWinsARedLightLevel) {
    AppOptions options = Headless();
    options.autoplay = true;
    // 5400 frames, 90 s at 60 frames a second: the win has to be printed within them.
    options.frames = 60 * 90;
    EXPECT_EQ(Run(options), 0);
    EXPECT_NE(output.find("autoplay: PlayArea_RedLight Level - 1: won"), std::string::npos) << output;
    EXPECT_EQ(Store::GetInt("LEVEL_NUMBER"), 1);
}

// The services: the adverts of the stand-in SDK over a scene, the reward dispatch, the pause state.
TEST_F(ScriptPlayTest, AVideoPlaysOverTheSceneClosesAndTheBannerStaysUp) {
    // Half a second into the 2 s video 1.5 s remain, and the timer is expected to show 2; cutting
    // off the fraction would show 1.
    EXPECT_EQ(Play(R"(ads video 2
wait 2
load PlayArea_RedLight
step 5
expect AdvertBanner/Banner active
set VideoAdCall int 2
ads show rewarded
wait 0.5
expect AdvertOverlay/Timer text "Reward in 2 s"
press AdvertOverlay/Finish_BT
step 2
expect AdvertOverlay/Timer text "Reward earned"
expect VideoAdCall = 0
press AdvertOverlay/Close_BT
step 2
pause
resume
ads state
)"),
              0)
        << output;
    EXPECT_NE(output.find("\"showing\":null"), std::string::npos) << output;
    // The match is on raw text, so the order and spacing of the printed members count too.
    EXPECT_NE(output.find("\"banner\":{\"created\":true,\"loaded\":true,\"shown\":true}"), std::string::npos);
}

TEST_F(ScriptPlayTest, WithNoFillNothingShowsAndTheRewardWaits) {
    EXPECT_EQ(Play(R"(ads nofill on
wait 2
set VideoAdCall int 1
ads show rewarded
wait 0.5
expect VideoAdCall = 1
ads state
)"),
              0)
        << output;
    EXPECT_NE(output.find("\"showing\":null"), std::string::npos) << output;
    EXPECT_NE(output.find("\"rewarded\":{\"ready\":false"), std::string::npos) << output;
}

}  // namespace
}  // namespace ft
