#pragma once
// A World whose scenes each build the services object, with the SDK stand-ins installed and their
// answers delivered between frames as the program does. Short stand-in delays keep the tests quick.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/config/settings.hpp"
#include "platform/core/application.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/sdk/logging_analytics.hpp"
#include "platform/sdk/sdk_events.hpp"
#include "platform/sdk/stand_in_ad_mediation.hpp"
#include "platform/sdk/system_links.hpp"
#include "platform/store/memory_store.hpp"
#include "platform/store/store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_hit_test.hpp"
#include "services/services_builder.hpp"
#include "shell/advert_hooks.hpp"
#include "shell/level_frame.hpp"
#include "shell/saved_counter.hpp"
#include "shell/saved_keys.hpp"

namespace ft::testing {

inline const LevelFrameRules kTugRules{.levelKey = keys::TOW_LEVEL_NUMBER, .restartScene = "Other"};

// The two things a video pays into, as the tug of war offers them through the shell's hooks.
class SkippableLevel : public LevelFrame {
public:
    SkippableLevel() : LevelFrame(kTugRules) { LevelTime = {30, 40, 50}; }

protected:
    void WriteTimeText(const std::string&) override {}
};

class Wallet : public MoneyAccount {
public:
    void AddMoneyInAccountAndSetUI(int32_t val) override { AddToStoredInt(keys::PLAYER_MONEY, val); }
};

class ServicesFixture : public ::testing::Test {
protected:
    ServicesFixture() {
        Store::Use(std::make_unique<MemoryStore>());
        Input::Reset();
        SdkEvents::Clear();
        ads = Install<AdMediation, StandInAdMediation>();
        ads->script.startupDelay = 0.5f;
        ads->script.loadDelay = 1.0f;
        ads->script.videoSeconds = 2.0f;
        analytics = Install<Analytics, LoggingAnalytics>();
        social = Install<Social, LoggingSocial>();
        links = Install<SystemLinks, SystemLinks>();
        Application::urlOpener = [](const std::string& url) { SystemLinks::instance()->OpenURL(url); };
        Application::isPaused = false;
        for (const char* name : {"Loading", "Other"})
            world.RegisterScene(name, [this] {
                BuildServices(settings);
                if (sceneExtras) sceneExtras();
            });
    }
    ~ServicesFixture() override {
        SdkEvents::Clear();
        Application::urlOpener = nullptr;
        AdMediation::Install(nullptr);
        Analytics::Install(nullptr);
        Social::Install(nullptr);
        SystemLinks::Install(nullptr);
    }

    template <class Base, class T>
    static T* Install() {
        auto sdk = std::make_unique<T>();
        T* raw = sdk.get();
        Base::Install(std::move(sdk));
        return raw;
    }

    void Load(const char* scene = "Loading") {
        world.LoadScene(scene);
        world.ApplyPendingLoad();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            SdkEvents::DeliverDue();
            Input::BeginFrame();
            world.Frame(1.0f / 60.0f);
            Input::EndFrame();
        }
    }
    void RunFor(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.999f)); }
    // Loads the first scene and runs until the SDK is up and both adverts are loaded.
    void StartUp() {
        Load();
        RunFor(2.0f);
    }

    // Presses the shown button of that name where a player would, failing if anything lies over it.
    void PressAsPlayer(const char* name) {
        GameObject* object = GameObject::Find(name);
        ASSERT_NE(object, nullptr) << name << " is not shown";
        const Vec2 screen{1080, 1920};
        const Component* hit =
            HitTest(world, object->GetComponent<RectTransform>()->ScreenRect(screen).center(), screen);
        ASSERT_TRUE(hit && hit->gameObject() == object) << name << " is covered";
        object->GetComponent<Button>()->Press();
        Step(2);
    }

    LogCapture log;
    Settings settings;
    std::function<void()> sceneExtras;  // more of each scene, built after the services
    StandInAdMediation* ads = nullptr;
    LoggingAnalytics* analytics = nullptr;
    LoggingSocial* social = nullptr;
    SystemLinks* links = nullptr;
    World world;
};

}  // namespace ft::testing
