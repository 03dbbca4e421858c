#include "cookie/cookie_scene.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string_view>
#include <vector>

#include "app/press_router.hpp"
#include "cookie/cookie_autoplay.hpp"
#include "cookie/cookie_break.hpp"
#include "cookie/cookie_game_manager.hpp"
#include "cookie/count_child_object.hpp"
#include "platform/core/random.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/camera.hpp"
#include "platform/store/store.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/rect_transform.hpp"
#include "shell/loading_scene.hpp"
#include "shell/saved_keys.hpp"
#include "tests/shell/finger_controls.hpp"
#include "tests/shell/game_fixture.hpp"

namespace ft {
namespace {

using testing::Fingers;

constexpr Vec2 kScreen{540, 960};

// The whole scene behind the real loading screen, played through its buttons and taps on the cookie.
class CookieSceneTest : public testing::GameFixture {
protected:
    CookieSceneTest() {
        world.AddSystem(std::make_unique<PhysicsWorld>());
        world.AddSystem(std::make_unique<PressRouter>(world, [] { return kScreen; }));
        world.RegisterScene(kLoadingSceneName, BuildLoadingScene);
        world.RegisterScene(kCookieSceneName, [this] { BuildCookieScene(tuning); });
        tuning = CookieTuning::Load();
    }

    // Through the loading screen into the cookie scene, up to its first frame.
    bool Enter() {
        Store::SetInt(keys::LOAD_SCENE_NUMBER, 2);  // the cookie's place in the rotation
        if (world.sceneName() != kLoadingSceneName) Load(kLoadingSceneName);
        for (int frame = 0; frame < 600 && world.sceneName() != kCookieSceneName; ++frame) Step();
        Step();
        manager = Cookie_Game_Manager::instance.get();
        return world.sceneName() == kCookieSceneName && manager;
    }

    bool Choose() {
        fingers.PressButton("HomeScreen_Pannel/BT_Select_Cookie");
        Step(2);
        return manager->IS_GAME_RUNNING;
    }

    std::vector<Cookie_Break*> Pieces(const GameObject* cookie, bool shape) const {
        std::vector<Cookie_Break*> all, out;
        cookie->GetComponentsInChildren(all, true);
        for (Cookie_Break* p : all)
            if (p->CompareTag("Cookie") == shape) out.push_back(p);
        return out;
    }

    // Where a tap meets the piece's middle, as the camera sees it now.
    static Vec2 ScreenPointOf(const Cookie_Break& piece) {
        const Vec3 s = Camera::main()->WorldToScreenPoint(piece.transform()->position());
        return {s.x, s.y};
    }

    CookieTuning tuning;
    Fingers fingers{world};
    Cookie_Game_Manager* manager = nullptr;
};

TEST_F(CookieSceneTest, FourHiddenCookiesEachCutIntoCarvePiecesAndAShapeThatMustStayWhole) {
    ASSERT_TRUE(Enter());
    ASSERT_EQ(manager->All_Cookie_Obj.size(), 4u);
    for (const Ref<GameObject>& cookie : manager->All_Cookie_Obj) {
        SCOPED_TRACE(cookie->name);
        EXPECT_FALSE(cookie->activeSelf());
        const Transform* carve = cookie->transform()->Find("Carve_Pieces");
        ASSERT_NE(carve, nullptr);
        EXPECT_NE(carve->GetComponent<Count_Child_Object>(), nullptr);
        EXPECT_EQ(carve->childCount(), tuning.cut.carveSectors * tuning.cut.carveBands);
        for (const Transform* piece : carve->children())
            EXPECT_FALSE(piece->gameObject()->CompareTag("Cookie"));
        EXPECT_EQ(Pieces(cookie.get(), true).size(), static_cast<size_t>(tuning.cut.shapePieces));
    }
    ASSERT_TRUE(Choose());
    EXPECT_EQ(manager->Break_Target, 40);
}

// A tap through the camera breaks the piece under it and no other, and the needle shows where it met the
// cookie for a moment; the in-play bar over the scene takes no press.
TEST_F(CookieSceneTest, ATapBreaksThePieceUnderItThroughItsOwnCollider) {
    ASSERT_TRUE(Enter());
    ASSERT_TRUE(Choose());
    std::vector<Graphic*> bar;
    manager->Gameplay_Pannel->GetComponentsInChildren(bar, true);
    for (const Graphic* g : bar) EXPECT_FALSE(g->raycastTarget) << g->gameObject()->name;
    RunFor(2);  // the view settles at 60 degrees
    const std::vector<Cookie_Break*> carve = Pieces(manager->chosenCookie(), false);
    GameObject* needle = world.Find("Tap_Needle")->transform()->Find("Needle")->gameObject();
    for (Cookie_Break* target : {carve[0], carve[1], carve[7]}) {
        const Vec3 top = target->transform()->position();
        fingers.Tap(ScreenPointOf(*target));
        Step(2);
        EXPECT_TRUE(target->isTouched());
        EXPECT_TRUE(needle->activeSelf());
        EXPECT_LT(glm::distance(needle->transform()->position(), top), 0.1f);
    }
    RunFor(0.35f);
    EXPECT_FALSE(needle->activeSelf());
    int broken = 0;
    for (Cookie_Break* p : Pieces(manager->chosenCookie(), false)) broken += p->isTouched();
    EXPECT_EQ(broken, 3);
    EXPECT_EQ(manager->Current_Break, 3);
}

// Whether by a tap on the shape or by the clock, the player is caught, the cookie goes and the
// execution plays up to the failure dialog; the level key stays.
TEST_F(CookieSceneTest, CaughtByTheShapeOrTheClockThePlayerIsExecutedAndTheLevelLost) {
    for (bool byClock : {false, true}) {
        SCOPED_TRACE(byClock ? "time out" : "shape tapped");
        tuning.levelTime = {byClock ? 2.0f : 60.0f};
        Store::SetInt(keys::COOK_LEVEL_NUMBER, 0);
        ASSERT_TRUE(Enter());
        ASSERT_TRUE(Choose());
        RunFor(2);
        if (!byClock) {
            fingers.Tap(ScreenPointOf(*Pieces(manager->chosenCookie(), true)[0]));
            Step(2);
        }
        ASSERT_TRUE(StepUntil([&] { return manager->IS_Kill_Player; }, 3));
        ASSERT_TRUE(StepUntil([&] { return manager->Lvl_Fail_Dialog->activeSelf(); }, 4.1f));
        for (const Ref<GameObject>& cookie : manager->All_Cookie_Obj) EXPECT_FALSE(cookie->activeSelf());
        EXPECT_TRUE(manager->Kill_Player_Function_Obj->activeSelf());
        EXPECT_FALSE(manager->LVL_Compl_Dialog->activeSelf());
        EXPECT_EQ(Store::GetInt(keys::COOK_LEVEL_NUMBER), 0);
        fingers.PressButton("Lvl_Fail_Dialog/Restart_BT");
        Step(3);
        EXPECT_EQ(world.sceneName(), kLoadingSceneName);
    }
}

// Broken pieces drop through the cookie onto the tin: none rises toward the camera, none pushes a
// piece still in place, and they come to rest on the tin.
TEST_F(CookieSceneTest, BrokenPiecesFallOntoTheTinWithoutPushingWholeOnes) {
    ASSERT_TRUE(Enter());
    ASSERT_TRUE(Choose());
    const std::vector<Cookie_Break*> carve = Pieces(manager->chosenCookie(), false);
    std::vector<Cookie_Break*> broken, whole;
    for (size_t i = 0; i < carve.size(); ++i) (i % 3 == 0 ? whole : broken).push_back(carve[i]);
    std::vector<Vec3> wholeAt, startAt;
    for (Cookie_Break* p : whole) wholeAt.push_back(p->transform()->position());
    for (Cookie_Break* p : broken) {
        startAt.push_back(p->transform()->position());
        p->Break();
    }
    for (int frame = 0; frame < 180; ++frame) {
        Step();
        for (size_t i = 0; i < broken.size(); ++i)
            ASSERT_LE(broken[i]->transform()->position().y, startAt[i].y + 1e-3f)
                << "piece " << i << " frame " << frame;
    }
    for (size_t i = 0; i < whole.size(); ++i) EXPECT_EQ(whole[i]->transform()->position(), wholeAt[i]);
    const float tinTop = manager->chosenCookie()->transform()->position().y - 0.45f + 0.03f;
    for (size_t i = 0; i < broken.size(); ++i) {
        const Vec3 p = broken[i]->transform()->position();
        EXPECT_NEAR(p.y, tinTop, 0.15f) << "piece " << i;
        EXPECT_LT(glm::distance(Vec2(p.x, p.z), Vec2(startAt[i].x, startAt[i].z)), 0.3f) << "piece " << i;
        EXPECT_NE(broken[i]->GetComponent<Rigidbody>(), nullptr);
    }
}

// Twenty levels in a row, played by the autoplay policy through the same taps a person makes: each one
// won, with only carve pieces broken.
TEST_F(CookieSceneTest, TheAutoplayPolicyCarvesOutEveryCookieItIsGiven) {
    const std::unique_ptr<AutoplayPolicy> policy = MakeCookieAutoplay();
    int won = 0;
    for (int level = 0; level < 20; ++level) {
        SCOPED_TRACE(level);
        Random::InitState(static_cast<uint64_t>(100 + level));
        ASSERT_TRUE(Enter());
        ASSERT_EQ(policy->Manager(), manager);
        policy->OnSceneStart(world);
        for (int frame = 0; frame < 60 && !manager->IS_GAME_RUNNING; ++frame) {
            policy->StartLevel(world, fingers);
            Step();
        }
        ASSERT_TRUE(manager->IS_GAME_RUNNING);
        for (int frame = 0; frame < 40 * 60 && !manager->LVL_Compl_Dialog->activeSelf() &&
                            !manager->Lvl_Fail_Dialog->activeSelf();
             ++frame) {
            if (manager->IS_GAME_RUNNING) policy->PlayFrame(world, fingers);
            Step();
        }
        policy->ReleaseAll(fingers);
        for (Cookie_Break* p : Pieces(manager->chosenCookie(), true)) EXPECT_FALSE(p->isTouched());
        won += manager->LVL_Compl_Dialog->activeSelf();
        fingers.PressButton("LVL_Compl_Dialog/Restart_BT");
        Step(3);
    }
    EXPECT_EQ(won, 20);
}

}  // namespace
}  // namespace ft
