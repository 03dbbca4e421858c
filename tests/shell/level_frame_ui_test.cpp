/*
 * Builds the shared level interface around a bare manager and checks its objects, their wiring to
 * the manager and how presses land on them. The constructor loads the scene once with the default
 * texts; a test that changes texts must load it again, as the builder reads them during the load.
 * Find looks an object up by path, and Press sends its centre through DispatchPress, so whatever
 * lies on top there gets the press. The effects are read from the dialogs, the scene name, the
 * store and the quit flag.
 */
#include "shell/level_frame_ui.hpp"

#include <gtest/gtest.h>

#include "frame_only_manager.hpp"
#include "game_fixture.hpp"
#include "interface_checks.hpp"
#include "platform/core/application.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/ui_hit_test.hpp"
#include "shell/palette.hpp"
#include "shell/saved_keys.hpp"

namespace ft {
namespace {

// The size used both for working out an object's rectangle and for the hit test; the two must
// agree or a press would land elsewhere.
constexpr Vec2 kScreen{1080, 1920};

// A bare manager with nothing but the shared interface, pressed through the interface's own hit test.
class LevelFrameUiTest : public testing::GameFixture {
protected:
    // Start has run by the end of the constructor, so a test begins with the set-up done and the
    // start panel showing. "Loading" is where restart and skip lead, and a press there shows in
    // the scene name.
    LevelFrameUiTest() {
        world.RegisterScene("Level", [this] {
            manager = NewObject("Manager")->AddComponent<testing::FrameOnlyManager>();
            ui = BuildLevelFrameInterface(*manager, texts);
        });
        world.RegisterScene("Loading", [] { NewObject("LoadingMarker"); });
        Load("Level");
        Step();
    }
    // The quit flag is static and outlives the World, so it is cleared here before another test
    // can see it.
    ~LevelFrameUiTest() override { Application::quitRequested = false; }

    // An object by its path under one of the two canvases.
    GameObject* Find(std::string_view path) const {
        // The main canvas is searched first, so it wins if both hold the path.
        for (const GameObject* canvas : {ui.canvas, ui.dialogCanvas})
            if (const Transform* found = canvas->transform()->Find(path)) return found->gameObject();
        return nullptr;
    }

    // Presses the centre of the object at the path, as a tap would land; false: nothing took it.
    bool Press(std::string_view path) {
        // True says that something took the press, not that the named object did: a covered button
        // gives true as well. A caller therefore has to check the effect too. The frame afterwards
        // lets a scene load asked for by the button take place.
        GameObject* target = Find(path);
        if (!target) return false;
        const bool taken = DispatchPress(
            world, target->GetComponent<RectTransform>()->ScreenRect(kScreen).center(), kScreen);
        Step();
        return taken;
    }

    // Shows the dialog directly, without playing the level to the point where the manager would
    // open it.
    void Open(const Ref<GameObject>& dialog) {
        dialog->SetActive(true);
        Step();
    }

    LevelFrameTexts texts{.title = "BARE GAME", .rules = "Nothing to do."};
    testing::FrameOnlyManager* manager = nullptr;
    // Its pointers lead into the loaded scene and are replaced with each load of "Level".
    LevelFrameInterface ui;
};

// The manager and the returned interface must refer to the same objects, since the manager shows
// and hides what a player sees. The caption comes from an empty store: count 0 plus one gives
// "Level - 1".
TEST_F(LevelFrameUiTest, BuildsEveryPanelAndDialogIntoTheManager) {
    EXPECT_EQ(manager->HomeScreen_Pannel.get(), ui.startPanel);
    EXPECT_EQ(manager->Gameplay_Pannel.get(), ui.playPanel);
    EXPECT_EQ(ui.playPanel->name, "Gameplay_Pannel");
    EXPECT_FALSE(ui.playPanel->activeSelf()) << "the top bar waits for the start";
    EXPECT_EQ(ui.timer->gameObject()->name, "Timer_TXT");
    EXPECT_EQ(ui.tapToStart, nullptr) << "no tap to start unless asked for";
    EXPECT_TRUE(ui.startPanel->activeSelf());
    EXPECT_EQ(manager->LVL_NO_TXT->text, "Level - 1") << "the set-up wrote the caption";
    EXPECT_EQ(Find("HomeScreen_Pannel/Title")->GetComponent<Text>()->text, "BARE GAME");
    for (const Ref<GameObject>* dialog : {&manager->Lvl_Fail_Dialog, &manager->LVL_Compl_Dialog,
                                          &manager->Exit_Dialog, &manager->RateUs_Dialog}) {
        // Stops the test on an empty reference, as the next lines go through it.
        ASSERT_TRUE(*dialog);
        EXPECT_FALSE((*dialog)->activeSelf()) << (*dialog)->name;
        EXPECT_TRUE((*dialog)->transform()->IsChildOf(ui.dialogCanvas->transform())) << (*dialog)->name;
    }
    for (const char* button :
         {"Lvl_Fail_Dialog/Restart_BT", "Lvl_Fail_Dialog/SKIP_LEVEL_BTN", "LVL_Compl_Dialog/Restart_BT",
          "Exit_Dialog/BT_QUIT_YES", "Exit_Dialog/BT_QUIT_NO", "RateUs_Dialog/Later",
          "HomeScreen_Pannel/OpenAndCloseSettings"})
        EXPECT_NE(Find(button), nullptr) << button;
}

TEST_F(LevelFrameUiTest, TextsChooseTheNamesTheSkipAndTheTap) {
    texts.failOffersSkip = false;
    texts.playPanelName = "Gameplay_HUD";
    texts.playPanelStartsHidden = false;
    texts.timerName = "timeText";
    texts.tapToStart = "TAP";
    // The constructor's scene was built with the default texts, so the changed ones need a new
    // load.
    Load("Level");
    Step();
    EXPECT_EQ(Find("Lvl_Fail_Dialog/SKIP_LEVEL_BTN"), nullptr);
    EXPECT_EQ(Find("Gameplay_HUD"), ui.playPanel);
    EXPECT_TRUE(ui.playPanel->activeSelf());
    EXPECT_EQ(Find("Gameplay_HUD/timeText"), ui.timer->gameObject());
    ASSERT_NE(ui.tapToStart, nullptr);
    EXPECT_EQ(Find("HomeScreen_Pannel/Tap_ToStart"), ui.tapToStart->gameObject());
    EXPECT_TRUE(Press("HomeScreen_Pannel/OpenAndCloseSettings")) << "the settings button lies over the tap";
    EXPECT_TRUE(Find("PopUpObj")->activeSelf());
}

TEST_F(LevelFrameUiTest, DialogButtonsCallTheManager) {
    Open(manager->Exit_Dialog);
    EXPECT_TRUE(Press("Exit_Dialog/BT_QUIT_NO"));
    EXPECT_FALSE(manager->Exit_Dialog->activeSelf());
    // Opened again because "no" has just closed it.
    Open(manager->Exit_Dialog);
    EXPECT_TRUE(Press("Exit_Dialog/BT_QUIT_YES"));
    EXPECT_TRUE(Application::quitRequested);
    manager->Exit_Dialog->SetActive(false);  // it would lie over the dialogs below

    Open(manager->RateUs_Dialog);
    EXPECT_TRUE(Press("RateUs_Dialog/Later"));
    EXPECT_FALSE(manager->RateUs_Dialog->activeSelf());

    Open(manager->Lvl_Fail_Dialog);
    EXPECT_TRUE(Press("Lvl_Fail_Dialog/SKIP_LEVEL_BTN"));
    EXPECT_EQ(world.sceneName(), "Loading");
    // The test's store starts empty, so the skip takes the index from 0 to 1.
    EXPECT_EQ(Store::GetInt(keys::LOAD_SCENE_NUMBER), 1);

    for (const char* dialog : {"Lvl_Fail_Dialog", "LVL_Compl_Dialog"}) {
        // The press before has left for "Loading", so the level is loaded anew for each dialog.
        Load("Level");
        Step();
        Open(Find(dialog));
        EXPECT_TRUE(Press(std::string(dialog) + "/Restart_BT"));
        EXPECT_EQ(world.sceneName(), "Loading") << dialog;
    }
}

// The dialog is not destroyed with the manager, so its button can still be pressed. It takes the
// press, but its action must notice that the manager is gone and leave the scene and the index
// alone.
TEST_F(LevelFrameUiTest, APressAfterTheManagerIsGoneDoesNothing) {
    Open(manager->Lvl_Fail_Dialog);
    Destroy(manager->gameObject());
    Step();
    EXPECT_TRUE(Press("Lvl_Fail_Dialog/SKIP_LEVEL_BTN"));
    EXPECT_EQ(world.sceneName(), "Level");
    EXPECT_EQ(Store::GetInt(keys::LOAD_SCENE_NUMBER), 0);
}

// The rate dialog opens over the completion dialog; the settings pop-up over the start panel.
TEST_F(LevelFrameUiTest, AStackedDialogHidesAndShieldsWhatLiesBehind) {
    Open(manager->LVL_Compl_Dialog);
    Open(manager->RateUs_Dialog);
    // The spot where the continue button would be pressed if nothing covered it. The hit must
    // belong to the rate dialog, and Press gives true because that dialog swallows the tap.
    const Vec2 continueAt =
        Find("LVL_Compl_Dialog/Restart_BT")->GetComponent<RectTransform>()->ScreenRect(kScreen).center();
    const Component* hit = HitTest(world, continueAt, kScreen);
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit->transform()->IsChildOf(manager->RateUs_Dialog->transform()));
    EXPECT_TRUE(Press("LVL_Compl_Dialog/Restart_BT"));
    EXPECT_EQ(world.sceneName(), "Level") << "continue is not pressed through the rate dialog";

    for (const char* name :
         {"Lvl_Fail_Dialog", "LVL_Compl_Dialog", "Exit_Dialog", "RateUs_Dialog", "PopUpObj"}) {
        SCOPED_TRACE(name);
        const GameObject* dialog = Find(name);
        const auto* backdrop = dialog->GetComponent<Image>();
        ASSERT_NE(backdrop, nullptr);
        // Shielding needs three things together: a backdrop that takes hits, one that covers the
        // whole screen, and enough opacity to dim what is behind.
        EXPECT_TRUE(backdrop->raycastTarget);
        EXPECT_GE(backdrop->color.a, palette::kBackdrop.a);
        EXPECT_EQ(dialog->GetComponent<RectTransform>()->ScreenRect(kScreen),
                  (Rect{0, 0, kScreen.x, kScreen.y}));
        // Relies on the card being the first child of its dialog.
        const Transform* card = dialog->transform()->children().front();
        EXPECT_EQ(card->GetComponent<Image>()->color.a, 1.0f) << "an opaque card hides the card below";
    }
}

TEST_F(LevelFrameUiTest, NoButtonReachesIntoTheBannerBand) {
    // Asks for the optional tap to start, so that it is in the scene when the buttons are
    // gathered.
    texts.tapToStart = "TAP";
    Load("Level");
    Step();
    // Three shapes, 9:16, the taller 9:20 and the wider 3:4, because a layout that clears the band
    // on one may reach into it on another. Comparing with an empty list makes a failure print the
    // names of the buttons.
    for (const Vec2 screen : {kScreen, Vec2{1080, 2400}, Vec2{1536, 2048}})
        EXPECT_EQ(testing::ButtonsInTheBannerBand(world, screen), std::vector<std::string>{}) << screen.x;
}

}  // namespace
}  // namespace ft
