#pragma once
// A World with an in-memory store, stepped at 60 frames a second as the program does.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/core/time.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/store/memory_store.hpp"
#include "platform/store/store.hpp"
#include "shell/level_frame.hpp"

namespace ft::testing {

class GameFixture : public ::testing::Test {
protected:
    GameFixture() {
        Store::Use(std::make_unique<MemoryStore>());
        Input::Reset();
        world.RegisterScene("Loading", [] {});
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Input::BeginFrame();
            world.Frame(1.0f / 60.0f);
            Input::EndFrame();
        }
    }
    // Steps whole frames until at least the given seconds of real time have passed.
    void RunFor(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.999f)); }

    // Steps frames until the condition holds; false if it did not within the seconds.
    bool StepUntil(const std::function<bool()>& condition, float seconds = 30.0f) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
            if (condition()) return true;
            Step();
        }
        return condition();
    }

    static Ref<GameObject> Inactive(const char* name) {
        GameObject* o = NewObject(name);
        o->SetActive(false);
        return o;
    }
    // Stand-ins for the start panel (shown) and the four dialogs (hidden) of a manager's frame.
    static void AddFramePanels(LevelFrame& m) {
        m.HomeScreen_Pannel = NewObject("HomeScreen_Pannel");
        m.Exit_Dialog = Inactive("Exit_Dialog");
        m.RateUs_Dialog = Inactive("RateUs_Dialog");
        m.Lvl_Fail_Dialog = Inactive("Lvl_Fail_Dialog");
        m.LVL_Compl_Dialog = Inactive("LVL_Compl_Dialog");
    }

    void Load(const char* scene) {
        world.LoadScene(scene);
        world.ApplyPendingLoad();
    }

    World world;
};

}  // namespace ft::testing
