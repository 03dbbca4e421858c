/*
 * Steps the loading screen frame by frame and checks which scene it opens, how its bar fills and
 * what it tells the player when something is wrong. The saved scene index picks a name from the
 * screen's list, and the bar must run its course before that scene is loaded. Some tests register
 * "Loading" again, with a bar, without a list or with the full scene, which has to happen before
 * Load.
 */
#include "shell/loading_fill.hpp"

#include "platform/ui/text.hpp"
#include "shell/cannot_save_notice.hpp"
#include "shell/loading_scene.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "game_fixture.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "platform/store/durable_store.hpp"
#include "shell/saved_keys.hpp"

namespace ft {
namespace {

namespace fs = std::filesystem;

// Replaces the empty "Loading" scene of the base fixture with one that holds a three-name list.
// The scenes it can open are empty, as just their names are checked.
class LoadingFillTest : public testing::GameFixture {
protected:
    LoadingFillTest() {
        world.RegisterScene("Loading", [this] {
            loading = NewObject("Loading_Fill")->AddComponent<Loading_Fill>();
            loading->All_Scene_name = {"First", "Second", "Third"};
        });
        for (const char* name : {"First", "Second", "Third"}) world.RegisterScene(name, [] {});
    }

    // Frames until the loading screen has left, or -1 if it has not after 200.
    int FramesUntilSceneChanges() {
        // The limit lets a screen that never leaves fail the test instead of hanging it.
        for (int frame = 1; frame <= 200; ++frame) {
            Step();
            if (world.sceneName() != "Loading") return frame;
        }
        return -1;
    }

    Loading_Fill* loading = nullptr;
};

// An index outside the list, 3 or more as well as negative, opens the first scene and is stored
// back as 0, so the bad value does not return.
TEST_F(LoadingFillTest, OpensTheSavedIndexAfter98StepsAndWrapsPastTheEnd) {
    struct Case {
        const char* label;
        bool stored;
        int index;
        const char* opens;
        int storedAfter;
    } cases[] = {
        {"fresh install", false, 0, "First", 0}, {"last position", true, 2, "Third", 2},
        {"at the length", true, 3, "First", 0},  {"far beyond", true, 5000, "First", 0},
        {"negative", true, -4, "First", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new store for each case; otherwise the index of one case would be found by the next.
        Store::Use(std::make_unique<MemoryStore>());
        if (c.stored) Store::SetInt(keys::LOAD_SCENE_NUMBER, c.index);
        Load("Loading");
        // One frame for Start, then one step of the bar per frame; the load applies at the end of the 98th.
        EXPECT_EQ(FramesUntilSceneChanges(), 99);
        EXPECT_EQ(world.sceneName(), c.opens);
        EXPECT_EQ(Store::GetInt(keys::LOAD_SCENE_NUMBER), c.storedAfter);
        // On a fresh install the default 0 is used without being written, so the key must still be
        // missing.
        EXPECT_EQ(Store::HasKey(keys::LOAD_SCENE_NUMBER), c.stored || c.storedAfter != c.index);
    }
}

// A game may leave the time scale at 0 or 2. A wait in scaled time would then never end or end
// early, so the screen sets the scale back to 1 and takes the same 99 frames.
TEST_F(LoadingFillTest, FillsAtItsNormalPaceWhateverTimeScaleWasLeft) {
    for (float leftOver : {0.0f, 2.0f}) {
        Time::timeScale = leftOver;
        Load("Loading");
        EXPECT_EQ(FramesUntilSceneChanges(), 99) << leftOver;
        EXPECT_EQ(Time::timeScale, 1.0f);
    }
}

TEST_F(LoadingFillTest, BarShowsProgressAndNeverFillsCompletely) {
    world.RegisterScene("Loading", [this] {
        loading = NewObject("Loading_Fill")->AddComponent<Loading_Fill>();
        loading->All_Scene_name = {"First"};
        loading->Loading_FillBar = NewObject("Bar")->AddComponent<Image>();
    });
    Load("Loading");
    Image* bar = loading->Loading_FillBar.get();
    // The first frame goes to Start and ten more make a step of 0.01 each; the bar shows nine of
    // them.
    Step(11);  // Update shows the steps made up to the frame before
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.09f);
    float last = 0;
    while (world.sceneName() == "Loading") {
        // Read before the step, while the bar still exists, so the last value is the one seen just
        // before the scene changes: 98 frames show 96 steps, or 0.96.
        last = bar->fillAmount();
        Step();
    }
    EXPECT_GE(last, 0.96f);
    EXPECT_LT(last, 0.98f);
}

TEST_F(LoadingFillTest, AnEmptyListIsReportedAndTheScreenStays) {
    world.RegisterScene("Loading", [] { NewObject("Loading_Fill")->AddComponent<Loading_Fill>(); });
    LogCapture log;
    Load("Loading");
    // Longer than the 99 frames of a normal load, so a screen that would leave has had its chance.
    // The single log entry shows that the report is not repeated with each frame.
    Step(120);
    EXPECT_EQ(world.sceneName(), "Loading");
    EXPECT_EQ(log.Count("scene list is empty"), 1);
}

TEST_F(LoadingFillTest, ASceneMissingFromTheBuildIsToldOnTheScreenAndNothingElseChanges) {
    world.RegisterScene("Loading", BuildLoadingScene);  // its list starts with a scene not registered here
    LogCapture log;
    Load("Loading");
    Step(120);
    EXPECT_EQ(world.sceneName(), "Loading");
    EXPECT_EQ(world.unknownScene(), MiniGameSceneOrder().front());
    EXPECT_EQ(log.Count("unknown scene"), 1);
    const GameObject* status = world.Find("LoadingText");
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->GetComponent<Text>()->text,
              "\"" + MiniGameSceneOrder().front() + "\" is not in this build yet");
    // The failed load must not move the saved index on to another scene.
    EXPECT_EQ(Store::GetInt(keys::LOAD_SCENE_NUMBER), 0);
}

TEST_F(LoadingFillTest, TheStoreTriesAgainAndThePlayerIsToldOnceWhenProgressCannotBeSaved) {
    world.RegisterScene("Loading", BuildLoadingScene);
    // A file stands where the store's folder should be, until the player clears it away.
    const fs::path dir = fs::temp_directory_path() / ("ft_cannot_save_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    std::ofstream(dir.string()) << "in the way";
    auto owned = DurableStore::Open(dir / "progress.sqlite3");
    // Kept to ask the store about its state later; it is valid until Store::Use(nullptr) lets the
    // store go.
    DurableStore* store = owned.get();
    Store::Use(std::move(owned));
    // Looks the text up anew at each call, because each load builds another one.
    const auto status = [this] { return world.Find("LoadingText")->GetComponent<Text>()->text; };

    Load("Loading");
    Step();
    EXPECT_EQ(status(), CannotSaveNotice::kText);
    // The write is refused on disk, but the value is kept and must reach the file once saving
    // works again.
    EXPECT_FALSE(Store::SetInt(keys::LEVEL_NUMBER, 3).saved);

    Load("Loading");
    Step();
    EXPECT_EQ(status(), "Loading...") << "told once";

    fs::remove(dir);
    fs::create_directories(dir);
    Load("Loading");
    Step();
    EXPECT_TRUE(store->saving()) << "loading a scene tries again";
    // Lets the store go first, so that the 3 read next comes from the file and not from the old
    // store's memory.
    Store::Use(nullptr);
    EXPECT_EQ(DurableStore::Open(dir / "progress.sqlite3")->GetInt(keys::LEVEL_NUMBER), 3);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace ft
