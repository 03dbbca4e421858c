#pragma once
// Small red-light scenes on a World with physics: a manager with short tables and the few objects a
// rule needs, built into the scene "Level" by a builder the test sets, and ways to step to the doll's turns.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "app/press_router.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "platform/particles/particle_system.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/store/store.hpp"
#include "platform/ui/text.hpp"
#include "redlight/game_manager.hpp"
#include "shell/saved_keys.hpp"
#include "tests/shell/game_fixture.hpp"
#include "tests/shell/silent_sounds.hpp"

namespace ft::testing {

inline GameObject* TriggerBox(const char* name, Vec3 centre, Vec3 size) {
    GameObject* o = NewObject(name);
    o->transform()->localPosition = centre;
    auto* box = o->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = true;
    return o;
}

// The tables a manager is built with.
struct ManagerTables {
    std::vector<float> walk{1.0f};
    std::vector<float> stop{1.0f};
    std::vector<float> levelTime{1000.0f};
    float minutes = 1.0f;
};

class RedLightFixture : public GameFixture {
protected:
    RedLightFixture() {
        world.AddSystem(std::make_unique<PhysicsWorld>());
        // Presses and the joystick's steering, as the program routes them.
        world.AddSystem(std::make_unique<PressRouter>(world, [] { return Vec2(540, 960); }));
        Random::InitState(7);
        world.RegisterScene("Level", [this] {
            manager = BuildManager();
            if (build) build();
        });
    }

    // The manager with every reference it tests for, no bots and no spawn points.
    GameManager* BuildManager() {
        auto* m = NewObject("GameManager")->AddComponent<GameManager>();
        m->WalkTime = tables.walk;
        m->StopTime = tables.stop;
        m->LevelTime = tables.levelTime;
        m->minutes = tables.minutes;
        m->Head = NewObject("Head")->transform();
        m->timeText = NewObject("timeText")->AddComponent<Text>();
        m->Remain_Kill_TXT = NewObject("Remain_Kill_TXT")->AddComponent<Text>();
        GameObject* doll = NewObject("Doll");
        m->dollSing = doll->AddComponent<AudioSource>();
        m->dollSing->clip = SilentClip(6.0f);
        m->dollHeadOff = SoundOn(doll, "dollHeadOff", 0.5f);
        m->dollHeadOn = SoundOn(doll, "dollHeadOn", 0.5f);
        m->Gameover_sound = SoundOn(doll, "Gameover_sound", 1.0f);
        m->LvL_Win_sound = SoundOn(doll, "LvL_Win_sound", 1.0f);
        m->Bot = [] { return NewObject("Bot"); };
        GameObject* gun = NewObject("Gun");
        gun->AddComponent<ParticleSystem>()->playOnAwake = false;
        m->Muzzel_Effect_Obj.push_back(gun);
        m->GreenLight_Obj = NewObject("GreenLight_Obj");
        m->RedLight_Obj = NewObject("RedLight_Obj");
        m->GreenLight_Obj_UI = NewObject("GreenLight_Obj_UI");
        m->RedLight_Obj_UI = NewObject("RedLight_Obj_UI");
        AddFramePanels(*m);
        return m;
    }

    // Loads "Level" at the saved level number and runs its first frame (the level set-up).
    void LoadLevel(int level = 0) {
        Store::SetInt(keys::LEVEL_NUMBER, level);
        Load("Level");
        Step();
    }

    // Steps up to the frame in which a red phase began (the runners see it in the next frame).
    bool StepToRed() {
        return StepUntil([] { return GameManager::headTime; });
    }
    bool StepToGreen() {
        return StepUntil([] { return !GameManager::headTime; });
    }

    ManagerTables tables;
    std::function<void()> build;  // the rest of the scene, after the manager
    GameManager* manager = nullptr;
};

}  // namespace ft::testing
