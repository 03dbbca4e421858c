/*
 * Lets a cookie test set a few fields, load the level and drive the manager frame by frame. The
 * constructor only registers the builder; it reads levelTime, cookies, withManager and the
 * viewpoint when the scene is loaded, so tests change them before LoadLevel. With a manager, the
 * load leaves manager, camera and kill pointing at the new objects, while built lists the cookies.
 * Pointers fetched before another LoadLevel belong to the earlier scene and must be fetched again.
 */
#pragma once
// Small cookie scenes on a World with physics: a manager with every reference it uses, a camera, the
// execution object, and cookies of a few box pieces each, built into the scene "Level".
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "cookie/cookie_break.hpp"
#include "cookie/cookie_fail_kill_player.hpp"
#include "cookie/cookie_game_manager.hpp"
#include "cookie/count_child_object.hpp"
#include "platform/anim/animation.hpp"
#include "platform/anim/standard_clips.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/random.hpp"
#include "platform/particles/particle_system.hpp"
#include "platform/physics/mesh_collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/mesh_builders.hpp"
#include "platform/store/store.hpp"
#include "platform/ui/text.hpp"
#include "shell/saved_keys.hpp"
#include "tests/shell/game_fixture.hpp"

namespace ft::testing {

// Only the length matters to the tests, which watch isPlaying: at 1000 samples a second, 0.1 s
// becomes 100 zero samples.
inline AudioSource* SilentSound(GameObject* parent, const char* name, float seconds) {
    auto* source = NewObject(name, parent->transform())->AddComponent<AudioSource>();
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = 1000;
    clip->samples.assign(static_cast<size_t>(seconds * 1000.0f), 0);
    source->clip = clip;
    return source;
}

// A cookie of carve pieces in a row and shape pieces behind them: boxes 0.4 wide with exact colliders.
struct CookieMakeup {
    // Pieces to break for a win; the manager takes this count as its Break_Target.
    int carve = 3;
    // Pieces that get the player caught when one of them breaks.
    int shape = 1;
};

class CookieFixture : public GameFixture {
protected:
    CookieFixture() {
        world.AddSystem(std::make_unique<PhysicsWorld>());
        // A fixed start for the random numbers, so that a test meets the same draws on each run.
        Random::InitState(5);
        world.RegisterScene("Level", [this] {
            manager = withManager ? BuildManager() : nullptr;
            // Cookies are built without a manager too, so a test can press a piece when there is
            // none.
            for (const CookieMakeup& makeup : cookies) built.push_back(BuildCookie(makeup));
            if (manager)
                for (GameObject* c : built) manager->All_Cookie_Obj.push_back(c);
        });
    }

    Cookie_Game_Manager* BuildManager() {
        GameObject* cameraObject = NewObject("Main Camera");
        cameraObject->tag = "MainCamera";
        cameraObject->transform()->SetPosition({0, 5, -3});
        cameraObject->transform()->SetEulerAngles({60, 0, 0});
        camera = cameraObject->AddComponent<Camera>();
        auto* m = NewObject("Cookie_Game_Manager")->AddComponent<Cookie_Game_Manager>();
        m->LevelTime = levelTime;
        m->Main_Cam_Obj = cameraObject;
        m->Timer_TXT = NewObject("Timer_TXT")->AddComponent<Text>();
        m->Gameover_sound = SilentSound(m->gameObject(), "Gameover_sound", 1);
        m->LvL_Win_sound = SilentSound(m->gameObject(), "LvL_Win_sound", 1);
        // Shorter than the second between two ticks, so the sound falls silent in between and a
        // test can count its starts.
        m->Clock_sound = SilentSound(m->gameObject(), "Clock_sound", 0.1f);
        m->ClockFAST_sound = SilentSound(m->gameObject(), "ClockFAST_sound", 1);
        m->CookieBreak_sound = SilentSound(m->gameObject(), "CookieBreak_sound", 0.1f);
        // A factory, not an object: each call makes new crumbs. It captures nothing, so it can
        // still be called after BuildManager has returned.
        m->Break_Particle_Obj = [] {
            GameObject* crumbs = NewObject("Crumbs");
            crumbs->AddComponent<ParticleSystem>();
            return crumbs;
        };
        AddFramePanels(*m);
        m->Gameplay_Pannel = Inactive("Gameplay_Pannel");
        m->Kill_Player_Function_Obj = BuildExecution(cameraObject);
        return m;
    }

    GameObject* BuildExecution(GameObject* cameraObject) {
        GameObject* failure = NewObject("Kill_Player_Function_Obj");
        kill = failure->AddComponent<Cookie_Fail_Kill_Player>();
        kill->Main_Cam = cameraObject;
        GameObject* target = NewObject("Target_Cam_POS");
        target->transform()->SetPosition(viewpoint);
        target->transform()->SetEulerAngles(viewpointEuler);
        kill->Target_Cam_POS = target;
        GameObject* gun = NewObject("Muzzel_Effect_Obj");
        // Kept from starting by itself, so that isPlaying tells a test that the shot was fired.
        gun->AddComponent<ParticleSystem>()->playOnAwake = false;
        kill->Muzzel_Effect_Obj = gun;
        auto* clips = NewObject("PlayerFigure")->AddComponent<Animation>();
        AddStandardClips(*clips);
        kill->PlayerAnim = clips;
        kill->Shoot_sound = SilentSound(failure, "Shoot_sound", 0.5f);
        // Stays off until the execution begins, 0.7 s after the catch. Of the objects made here
        // only Shoot_sound is its child; the target, the gun and the figure stand on their own and
        // stay active.
        failure->SetActive(false);
        return failure;
    }

    GameObject* BuildCookie(const CookieMakeup& makeup) {
        GameObject* cookie = NewObject("Cookie");
        GameObject* carve = NewObject("Carve_Pieces", cookie->transform());
        carve->AddComponent<Count_Child_Object>();
        // With x at -1, -0.5, 0 and so on, boxes 0.4 wide leave gaps of 0.1 and do not touch.
        for (int i = 0; i < makeup.carve; ++i) Piece(carve, {-1.0f + 0.5f * static_cast<float>(i), 0, 0});
        // Shape pieces hang directly under the cookie, outside the container that holds
        // Count_Child_Object, so they stay out of the break target. The tag is what tells them
        // from carve pieces.
        for (int i = 0; i < makeup.shape; ++i)
            Piece(cookie, {-1.0f + 0.5f * static_cast<float>(i), 0, 0.6f})->gameObject()->tag = "Cookie";
        cookie->SetActive(false);
        return cookie;
    }

    static Cookie_Break* Piece(GameObject* parent, Vec3 position) {
        GameObject* piece = NewObject("Piece", parent->transform());
        piece->transform()->localPosition = position;
        const MeshPtr mesh = MakeBox({0.4f, 0.1f, 0.4f});
        // The collider takes bare positions; keeping the order of the vertices keeps the mesh's
        // indices valid for them.
        std::vector<Vec3> vertices;
        for (const Vertex& v : mesh->vertices) vertices.push_back(v.position);
        piece->AddComponent<MeshCollider>()->SetMesh(vertices, mesh->indices);
        return piece->AddComponent<Cookie_Break>();
    }

    // Loads "Level" at the saved level number and runs its first frame (the level set-up).
    void LoadLevel(int level = 0) {
        // Saved before the load, because the set-up in the first frame picks the level by this
        // number.
        Store::SetInt(keys::COOK_LEVEL_NUMBER, level);
        // The builder appends, so without this the cookies of the previous load would be handed to
        // the new manager as well.
        built.clear();
        Load("Level");
        Step();
    }

    // The shown cookie's pieces: carve pieces (in its container) or those tagged "Cookie".
    std::vector<Cookie_Break*> Pieces(bool shape) const {
        // Inactive pieces are included, so the list does not depend on whether the cookie is
        // shown. It is empty before a choice. A manager is required: with withManager false this
        // would dereference null.
        std::vector<Cookie_Break*> all, out;
        if (GameObject* cookie = manager->chosenCookie()) cookie->GetComponentsInChildren(all, true);
        for (Cookie_Break* p : all)
            if (p->CompareTag("Cookie") == shape) out.push_back(p);
        return out;
    }

    // Seconds for each level, indexed by the saved level number.
    std::vector<float> levelTime{100.0f};
    std::vector<CookieMakeup> cookies{CookieMakeup{}};
    bool withManager = true;
    Vec3 viewpoint{3, 2, -1};
    Vec3 viewpointEuler{20, -60, 0};
    std::vector<GameObject*> built;
    Cookie_Game_Manager* manager = nullptr;
    Camera* camera = nullptr;
    Cookie_Fail_Kill_Player* kill = nullptr;
};

}  // namespace ft::testing
