/*
 * Plays the cookie level through Cookie_Game_Manager, from set-up to a win or a failure, and
 * checks its timer, view, panels, sounds and saved keys. StartLevel loads the level, chooses the
 * cookie and steps one frame; the tests then break pieces or let the clock run. Carve pieces raise
 * Current_Break towards Break_Target, while a shape piece or the end of the time sets
 * IS_Kill_Player, after which a full count no longer wins. Time moves only as the tests step
 * frames, so they can check just before and just after an event.
 */
#include "cookie/cookie_game_manager.hpp"

#include <gtest/gtest.h>

#include "platform/core/log.hpp"
#include "tests/cookie/cookie_fixture.hpp"

namespace ft {
namespace {

using testing::CookieMakeup;

class CookieManagerTest : public testing::CookieFixture {
protected:
    // Loads the level and picks its cookie.
    void StartLevel(int level = 0) {
        LoadLevel(level);
        manager->BT_Select_Cookie();
        Step();
    }
    // The catch has its own flag because IS_GAME_RUNNING stays true for another 3 s after it.
    bool Caught() const { return manager->IS_Kill_Player; }
    static void Break(const std::vector<Cookie_Break*>& pieces) {
        for (Cookie_Break* p : pieces) p->Break();
    }
};

TEST_F(CookieManagerTest, SetUpShowsTheLevelsBudgetAndWidensTheViewWhileWaiting) {
    levelTime = {40, 30};
    struct Case {
        int level;
        const char* shown;
    } cases[] = {{0, "00:40"}, {1, "00:30"}, {2, "01:00"}};  // past the table: the fallback minute
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Cleared so that the checks below cannot read the camera of the previous round.
        camera = nullptr;
        LoadLevel(c.level);
        EXPECT_EQ(manager->Timer_TXT->text, c.shown);
        EXPECT_FALSE(manager->IS_GAME_RUNNING);
        EXPECT_FLOAT_EQ(camera->fieldOfView, Cookie_Game_Manager::kSetUpFieldOfView);
        Step(30);
        EXPECT_FLOAT_EQ(camera->fieldOfView, Cookie_Game_Manager::kSetUpFieldOfView)
            << "no zoom before the choice";
        EXPECT_EQ(manager->Timer_TXT->text, c.shown) << "no count-down before the choice";
    }
}

TEST_F(CookieManagerTest, TheChosenCookieSetsTheBreakTargetAndStartsTheLevel) {
    cookies = {CookieMakeup{3, 1}, CookieMakeup{5, 2}};
    // Either cookie may be the chosen one, so the rounds repeat the choice and the checks hold for
    // both.
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        LoadLevel();
        EXPECT_EQ(manager->Break_Target, 50) << "nothing counted before the choice";
        manager->BT_Select_Cookie();
        GameObject* chosen = manager->chosenCookie();
        ASSERT_NE(chosen, nullptr);
        const int shown = static_cast<int>(built[0]->activeSelf()) + static_cast<int>(built[1]->activeSelf());
        EXPECT_EQ(shown, 1);
        // Carve pieces alone count: counting all the pieces would give 4 and 7 instead of 3 and 5.
        EXPECT_EQ(manager->Break_Target, chosen == built[0] ? 3 : 5);
        EXPECT_TRUE(manager->IS_GAME_RUNNING);
        EXPECT_FALSE(manager->HomeScreen_Pannel->activeSelf());
        EXPECT_TRUE(manager->Gameplay_Pannel->activeSelf());
    }
}

TEST_F(CookieManagerTest, ASecondChoiceShowsNoSecondCookieAndStartsNoSecondClock) {
    cookies = {CookieMakeup{3, 1}, CookieMakeup{5, 2}, CookieMakeup{4, 1}};
    StartLevel();
    GameObject* first = manager->chosenCookie();
    Step(30);  // half a second apart, so two clocks would tick at different frames
    manager->BT_Select_Cookie();
    manager->BT_Select_Cookie();
    EXPECT_EQ(manager->chosenCookie(), first);
    int shown = 0;
    for (GameObject* c : built) shown += c->activeSelf();
    EXPECT_EQ(shown, 1);
    int ticks = 0;
    bool was = manager->Clock_sound->isPlaying();
    for (int frame = 0; frame < 3 * 60; ++frame) {
        Step();
        const bool now = manager->Clock_sound->isPlaying();
        // Counts the frame on which the sound goes from silent to playing. The loop covers about
        // 0.5 to 3.5 s after the first choice, which holds the ticks at 1, 2 and 3 s; a second
        // clock would add its own.
        ticks += now && !was;
        was = now;
    }
    EXPECT_EQ(ticks, 3);
}

TEST_F(CookieManagerTest, WithoutACookieTheChoiceLogsAndStartsNothing) {
    cookies = {};
    LoadLevel();
    // Starts after the load, so that only messages from the choice are counted.
    LogCapture log;
    manager->BT_Select_Cookie();
    EXPECT_EQ(log.Count("no cookie"), 1);
    EXPECT_FALSE(manager->IS_GAME_RUNNING);
    EXPECT_TRUE(manager->HomeScreen_Pannel->activeSelf());
}

TEST_F(CookieManagerTest, TheViewEasesToSixtyFromTheChoiceAndGoesOnWhileCaught) {
    StartLevel();
    // One frame covers 3/60 of the way from 75 to 60: 75 - 15 * 0.05 = 74.25.
    const float first = 75.0f + (60.0f - 75.0f) * 3.0f / 60.0f;
    EXPECT_NEAR(camera->fieldOfView, first, 1e-3f);
    Pieces(true)[0]->Break();
    ASSERT_TRUE(Caught());
    const float atCatch = camera->fieldOfView;
    Step(60);
    EXPECT_LT(camera->fieldOfView, atCatch - 1.0f) << "the zoom must go on while the player is caught";
    // At the same share a frame, the 181 frames since the choice leave 15 * 0.95^181, about 0.001,
    // well within the tolerance.
    RunFor(2);
    EXPECT_NEAR(camera->fieldOfView, 60.0f, 0.05f);
}

TEST_F(CookieManagerTest, BreakingTheLastCarvePieceCompletesTheLevelOnTheNextFrame) {
    StartLevel();
    const std::vector<Cookie_Break*> carve = Pieces(false);
    ASSERT_EQ(carve.size(), 3u);
    // Two of three: one piece short of the target must not end the level.
    Break({carve[0], carve[1]});
    Step();
    EXPECT_TRUE(manager->IS_GAME_RUNNING);
    carve[2]->Break();
    EXPECT_TRUE(manager->IS_GAME_RUNNING) << "the test comes with the next frame";
    Step();
    EXPECT_FALSE(manager->IS_GAME_RUNNING);
    EXPECT_FALSE(manager->IS_Kill_Player);
    // The completion dialog does not come at once; it has to be up 1.05 s after the level ends.
    RunFor(1.05f);
    EXPECT_TRUE(manager->LVL_Compl_Dialog->activeSelf());
    EXPECT_FALSE(manager->Lvl_Fail_Dialog->activeSelf());
    EXPECT_EQ(Store::GetInt(keys::COOK_LEVEL_NUMBER), 0) << "a one-entry table wraps to 0";
    // The displayed number goes up although the cookie level itself wraps round.
    EXPECT_EQ(Store::GetInt(keys::DISPLAY_LEVEL_NUMBER), 1);
    EXPECT_EQ(Store::GetInt(keys::LOAD_SCENE_NUMBER), 1);
}

TEST_F(CookieManagerTest, EachPieceCountsOnceAndOnlyWhileTheLevelRuns) {
    LoadLevel();
    std::vector<Cookie_Break*> carve;
    // Taken from the built cookie, because Pieces goes by the chosen one and finds nothing before
    // a choice. With a single cookie the choice must fall on this one.
    built[0]->GetComponentsInChildren(carve, true);
    carve[0]->Break();  // before the choice
    EXPECT_FALSE(carve[0]->isTouched());
    manager->BT_Select_Cookie();
    carve[0]->Break();
    // The second press of the same piece must change nothing: the count stays 1.
    carve[0]->Break();
    EXPECT_EQ(manager->Current_Break, 1);
    const float y = carve[0]->transform()->localPosition.y;
    // The piece starts at local height 0, so a second sink would leave it twice as low.
    EXPECT_NEAR(y, -Cookie_Break::kBreakSink, 1e-5f);
    EXPECT_NE(carve[0]->GetComponent<Rigidbody>(), nullptr);
    // The fixture builds the piece with its exact mesh; breaking turns the collider convex along
    // with adding the Rigidbody.
    EXPECT_TRUE(carve[0]->GetComponent<MeshCollider>()->convex);
    manager->LVL_Complete();  // the level ends another way
    carve[1]->Break();
    EXPECT_FALSE(carve[1]->isTouched());
    EXPECT_EQ(manager->Current_Break, 1);
    EXPECT_EQ(carve[1]->GetComponent<Rigidbody>(), nullptr);
}

TEST_F(CookieManagerTest, APressWithoutAManagerBreaksNothing) {
    withManager = false;
    LoadLevel();
    std::vector<Cookie_Break*> pieces;
    built[0]->GetComponentsInChildren(pieces, true);
    pieces[0]->Break();
    EXPECT_FALSE(pieces[0]->isTouched());
    EXPECT_EQ(pieces[0]->GetComponent<Rigidbody>(), nullptr);
}

// The whole failure, caught by a shape piece or by the clock: the cookie goes 0.7 s after the catch,
// the failure dialog comes 4 s after it, and no saved key changes.
TEST_F(CookieManagerTest, CaughtByTheShapeOrTheClockTheFailureDialogComesFourSecondsLater) {
    for (bool byClock : {false, true}) {
        SCOPED_TRACE(byClock ? "time out" : "shape piece");
        // A new store for each round, so that nothing saved in the first can pass for a result of
        // the second.
        Store::Use(std::make_unique<MemoryStore>());
        // The values differ from 0 and from each other, so a key that is reset, raised or mixed up
        // with another shows at the end.
        Store::SetInt(keys::DISPLAY_LEVEL_NUMBER, 4);
        Store::SetInt(keys::LOAD_SCENE_NUMBER, 6);
        Store::SetInt(keys::RATE_Dialog_Open, 1);
        // One second lets the clock do the catching; 100 s keep it out of the way while the shape
        // piece does.
        levelTime = {byClock ? 1.0f : 100.0f};
        StartLevel(0);
        LogCapture log;
        if (byClock) {
            ASSERT_TRUE(StepUntil([&] { return Caught(); }, 3));
        } else {
            Pieces(true)[0]->Break();
            EXPECT_EQ(log.Count("Game Over..."), 1);
        }
        ASSERT_TRUE(Caught());
        // Being caught does not stop the game at once: the flag falls only when the execution has
        // ended.
        EXPECT_TRUE(manager->IS_GAME_RUNNING);
        // Two checks bracket each event: the cookie is there at 0.65 s and gone at 0.75 s, the
        // dialog is closed at 3.9 s and open at 4.05 s.
        RunFor(0.65f);
        EXPECT_TRUE(manager->chosenCookie()->activeSelf());
        RunFor(0.1f);
        EXPECT_FALSE(manager->chosenCookie()->activeSelf());
        EXPECT_TRUE(manager->Kill_Player_Function_Obj->activeSelf());
        RunFor(3.15f);  // 3.9 s after the catch
        EXPECT_FALSE(manager->Lvl_Fail_Dialog->activeSelf());
        RunFor(0.15f);
        EXPECT_TRUE(manager->Lvl_Fail_Dialog->activeSelf());
        EXPECT_FALSE(manager->LVL_Compl_Dialog->activeSelf());
        EXPECT_TRUE(kill->PlayerAnim->IsPlaying(clip_names::kPuddleFall));
        EXPECT_EQ(Store::GetInt(keys::COOK_LEVEL_NUMBER), 0);
        EXPECT_EQ(Store::GetInt(keys::DISPLAY_LEVEL_NUMBER), 4);
        EXPECT_EQ(Store::GetInt(keys::LOAD_SCENE_NUMBER), 6);
        EXPECT_EQ(Store::GetInt(keys::RATE_Dialog_Open), 1);
    }
}

TEST_F(CookieManagerTest, OnceCaughtTheLastCarvePiecesDoNotCompleteTheLevel) {
    StartLevel();
    const std::vector<Cookie_Break*> carve = Pieces(false);
    Break({carve[0], carve[1]});
    // No frame passes between these breaks, so the next one finds both a full count, 3 of 3, and a
    // caught player, and the catch must win.
    Pieces(true)[0]->Break();
    carve[2]->Break();  // within the 0.7 s before the cookie goes
    EXPECT_GE(manager->Current_Break, manager->Break_Target);
    RunFor(5);
    EXPECT_TRUE(manager->Lvl_Fail_Dialog->activeSelf());
    EXPECT_FALSE(manager->LVL_Compl_Dialog->activeSelf());
    EXPECT_EQ(Store::GetInt(keys::DISPLAY_LEVEL_NUMBER), 0);
}

// The clock ticks each second, turns the timer red with 11 s or less left and races until the level ends.
TEST_F(CookieManagerTest, TheClockTurnsRedInTheLastElevenSecondsAndStopsRacingAtTheEnd) {
    // The half second keeps the ticks clear of the limit: 11.5 s left at the first is still white,
    // 10.5 at the second is red.
    levelTime = {12.5f};
    StartLevel();
    RunFor(1.05f);
    // Looked at within 0.1 s of the tick, since that is how long the sound lasts.
    EXPECT_TRUE(manager->Clock_sound->isPlaying());
    EXPECT_EQ(manager->Timer_TXT->color, Color::White());
    RunFor(1.0f);  // 10.5 s left at the second tick
    EXPECT_EQ(manager->Timer_TXT->color, Color::Red());
    EXPECT_TRUE(manager->ClockFAST_sound->isPlaying());
    for (Cookie_Break* p : Pieces(false)) p->Break();
    Step();
    // The clip is 1 s long and began only a few frames ago, so silence here means that it was
    // stopped and did not simply run out.
    EXPECT_FALSE(manager->ClockFAST_sound->isPlaying());
}

}  // namespace
}  // namespace ft
