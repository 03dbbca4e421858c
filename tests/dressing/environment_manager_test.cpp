/*
 * Builds a small world around an environment manager and checks which scenery set and sky it picks
 * from the index saved in the store. The pick is made by the time EndBuild returns, so each test
 * fills the store and the manager's lists before that and steps no frames. The store and the
 * render settings live outside the world, so they are renewed for each run.
 */
#include "dressing/environment_manager.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/core/world.hpp"
#include "platform/store/memory_store.hpp"
#include "platform/store/store.hpp"

namespace ft {
namespace {

struct IndexCase {
    std::optional<int32_t> stored;  // nullopt: the key is absent
    int32_t shown;                  // the set shown, and the value the key then holds
};

TEST(EnvironmentManager, ShowsTheSavedSetAndNeverOneThatIsMissing) {
    // With two sets only 0 and 1 are usable. Any other index falls back to set 0 and the key is
    // rewritten to match: a stored 2 reads back as 0.
    const IndexCase cases[] = {{std::nullopt, 0}, {0, 0}, {1, 1}, {2, 0}, {-1, 0}, {1000, 0}};
    for (const IndexCase& c : cases) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
        Store::Use(std::make_unique<MemoryStore>());
        if (c.stored) Store::SetInt(EnvironmentManager::ENVIRONMENT_PREFS, *c.stored);
        World world;
        RenderSettings::Reset();
        world.BeginBuild();
        auto* manager = world.CreateObject("EnvironmentManager")->AddComponent<EnvironmentManager>();
        const SkyMaterialPtr skies[] = {MakeSky({}, {}, {}, "day"), MakeSky({}, {}, {}, "dusk")};
        for (int i = 0; i < 2; ++i) {
            manager->environmentObjects.push_back(world.CreateObject("Set" + std::to_string(i)));
            manager->environmentSkybox.push_back(skies[i]);
        }
        world.EndBuild();
        EXPECT_EQ(Store::GetInt(EnvironmentManager::ENVIRONMENT_PREFS), c.shown);
        // A value of 0 might also be read from a missing key, so this shows that the absent case
        // was really written.
        EXPECT_TRUE(Store::HasKey(EnvironmentManager::ENVIRONMENT_PREFS));
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(manager->environmentObjects[i]->activeSelf(), i == c.shown) << i;
        EXPECT_EQ(RenderSettings::skybox, skies[c.shown]);
    }
}

TEST(EnvironmentManager, AShortListShowsNothingRatherThanReachingPastIt) {
    Store::Use(std::make_unique<MemoryStore>());
    Store::SetInt(EnvironmentManager::ENVIRONMENT_PREFS, 1);
    World world;
    RenderSettings::Reset();
    world.BeginBuild();
    auto* manager = world.CreateObject("EnvironmentManager")->AddComponent<EnvironmentManager>();
    GameObject* only = world.CreateObject("Set0");
    // The saved index 1 is past this single set, which must stay hidden and not stand in for the
    // missing one.
    manager->environmentObjects.push_back(only);
    world.EndBuild();
    EXPECT_FALSE(only->activeSelf());
    EXPECT_EQ(RenderSettings::skybox, nullptr);
}

}  // namespace
}  // namespace ft
