// The real program in a window (SDL's offscreen driver): the desktop's screen saver follows the scenes'
// "never sleep" request, the pause, and the end of the program.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/game_app.hpp"
#include "platform/core/application.hpp"

namespace ft {
namespace {

namespace fs = std::filesystem;

TEST(ScreenSaverInTheProgram, FollowsTheRequestThePauseAndTheExit) {
    // SDL holds the saver off by itself unless told otherwise: allow it, so only the game can hold it off.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // A reference of the test's own keeps the video system up after the program closes its window, so the
    // state it leaves behind can still be read.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ASSERT_TRUE(SDL_IsScreenSaverEnabled());
    Application::neverSleep = false;

    const fs::path dir = fs::temp_directory_path() / ("ft_screen_saver_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "script.txt") << "load PlayArea_RedLight\nstep 3\n";
    AppOptions options;
    options.seed = 1;
    options.dataDir = (dir / "data").string();
    options.script = (dir / "script.txt").string();
    {
        GameApp app(options);
        ASSERT_EQ(app.Run(), 0);
        ASSERT_TRUE(Application::neverSleep) << "the red-light level asks the screen to stay awake";
        EXPECT_FALSE(SDL_IsScreenSaverEnabled()) << "held off while the scene asks";

        struct Step {
            const char* what;
            bool neverSleep, paused, saverAllowed;
        } steps[] = {
            {"no scene asks", false, false, true},
            {"a scene asks again", true, false, false},
            {"in the background", true, true, true},
            {"back in front", true, false, false},
        };
        for (const Step& s : steps) {
            Application::neverSleep = s.neverSleep;
            app.SetPaused(s.paused);
            app.StepFrame();
            EXPECT_EQ(SDL_IsScreenSaverEnabled() == SDL_TRUE, s.saverAllowed) << s.what;
        }
    }
    EXPECT_TRUE(SDL_IsScreenSaverEnabled()) << "given back to the desktop at exit";

    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    Application::neverSleep = false;
    fs::remove_all(dir);
}

}  // namespace
}  // namespace ft
