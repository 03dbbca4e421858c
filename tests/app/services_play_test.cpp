// The services in the real program, headless, driven by a script: the adverts of the stand-in SDK, the
// reward dispatch and the application's pause state.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/game_app.hpp"

namespace ft {
namespace {

namespace fs = std::filesystem;

// Plays advert scripts through a headless GameApp and checks the exit code and the state that the
// ads command prints. Play writes the script into the fixture's temporary folder, runs the program
// and keeps its standard output, which the tests search for pieces of JSON. The app is local to
// Play and gone when Play returns, so whatever a test wants to know must be checked by an expect
// in the script or printed by it.
class ServicesPlayTest : public ::testing::Test {
protected:
    ServicesPlayTest() : dir_(fs::temp_directory_path() / ("ft_services_play_" + std::to_string(::getpid()))) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~ServicesPlayTest() override { fs::remove_all(dir_); }

    int Play(const std::string& script) {
        std::ofstream(dir_ / "script.txt") << script;
        AppOptions options;
        options.headless = true;
        options.seed = 5;
        options.dataDir = (dir_ / "data").string();
        options.script = (dir_ / "script.txt").string();
        GameApp app(options);
        ::testing::internal::CaptureStdout();
        const int code = app.Run();
        output = ::testing::internal::GetCapturedStdout();
        return code;
    }

    fs::path dir_;
    std::string output;
};

TEST_F(ServicesPlayTest, AVideoPlaysOverTheSceneClosesAndTheBannerStaysUp) {
    // The reward belongs to the end of the video, not to its closing: VideoAdCall must be back at
    // 0 before Close_BT is pressed.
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
    EXPECT_NE(output.find("\"banner\":{\"created\":true,\"loaded\":true,\"shown\":true}"), std::string::npos);
}

TEST_F(ServicesPlayTest, WithNoFillNothingShowsAndTheRewardWaits) {
    // VideoAdCall keeps its 1 because no advert was shown; clearing it on the request alone would
    // lose the pending reward.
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
