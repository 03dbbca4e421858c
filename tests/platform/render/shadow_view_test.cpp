/*
 * Checks the shadow map's projection, the choice of shadow plan and the selection of casters. The
 * first test projects points seen by the camera through the fitted matrix and asks whether they
 * land on the map. The second follows a plan from its level through the fallbacks for a crowd,
 * down to no map. The third reorders a batch so that its casters form a prefix, which a stricter
 * size limit can then shorten.
 */
#include "platform/render/shadow_view.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/transform.hpp"
#include "platform/core/world.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/render_queue.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/render/shadow_governor.hpp"

namespace ft {
namespace {

// Tests depth as well as the two map axes: after the division by w, each component must lie within
// -1 to 1, borders included.
bool InsideMap(const Mat4& shadow, Vec3 world) {
    const Vec4 clip = shadow * Vec4(world, 1.0f);
    const Vec3 p = Vec3(clip) / clip.w;
    return glm::all(glm::lessThanEqual(glm::abs(p), Vec3(1.0f)));
}

// Whatever the camera sees up to the shadow distance must be on the map, and so must a caster
// standing between that ground and the sun; for a high sun, a low sun and a camera turned aside.
TEST(ShadowView, HoldsTheNearViewAndTheCastersTowardTheSun) {
    World world;
    GameObject* o = world.CreateObject("Camera");
    Camera* camera = o->AddComponent<Camera>();
    camera->aspect = 9.0f / 16.0f;
    const float distance = 40.0f;
    for (Vec3 sunEuler : {Vec3(50, 30, 0), Vec3(15, -120, 0)}) {
        for (Vec3 cameraEuler : {Vec3(30, 0, 0), Vec3(10, 70, 0)}) {
            // Gives each combination its own number, for example 50 for the high sun with the
            // straight camera and 70015 for the low sun with the turned one.
            SCOPED_TRACE(sunEuler.x + cameraEuler.y * 1000);
            o->transform()->localPosition = {3, 8, -10};
            o->transform()->SetLocalEulerAngles(cameraEuler);
            GameObject* sun = world.CreateObject("Sun");
            sun->transform()->SetLocalEulerAngles(sunEuler);
            // The sun shines along its forward axis, so the direction toward it is the negative.
            // FitShadowView takes the direction the light travels and gets the sign turned back.
            const Vec3 toSun = -sun->transform()->forward();
            const Mat4 shadow = FitShadowView(*camera, -toSun, distance, 20.0f, 2048);
            // The centre and the four corners of the screen; the corners reach widest and are the
            // first to fall off a map fitted too tightly.
            for (Vec2 screen : {Vec2(0.5f), Vec2(0, 0), Vec2(1, 1), Vec2(0, 1), Vec2(1, 0)}) {
                const ViewRay ray = camera->ScreenPointToRay(screen);
                for (float along : {0.0f, distance * 0.5f, distance * 0.95f}) {
                    const Vec3 seen = ray.origin + ray.direction * along;
                    EXPECT_TRUE(InsideMap(shadow, seen)) << "seen point at " << along << " m";
                    // The 20 matches the caster reach handed to FitShadowView above; a longer
                    // offset here would ask for more than was requested.
                    EXPECT_TRUE(InsideMap(shadow, seen + toSun * 20.0f)) << "caster above it";
                }
            }
            // Without this check a map stretched over the whole scene would pass, at the price of
            // coarse shadows. The point lies 120 ahead, three times the shadow distance.
            EXPECT_FALSE(
                InsideMap(shadow, o->transform()->position() + o->transform()->forward() * (3 * distance)))
                << "the map does not reach far beyond the shadow distance";
        }
    }
}

TEST(ShadowView, EachLevelPlansItsOwnMapAndACrowdPastTheBudgetFallsBackNearer) {
    ShadowSettings settings;
    settings.casterBudget = 100;
    // The fields are map size, smallest caster and distance. A smallest caster of 0 leaves nothing
    // out for its size.
    const ShadowPlan full{settings.mapSize, 0.0f, settings.distance};
    const ShadowPlan reduced{settings.reducedMapSize, settings.reducedMinCaster, settings.reducedDistance};
    const ShadowPlan nearOnly{settings.reducedMapSize, settings.nearMinCaster, settings.nearDistance};
    const struct Case {
        ShadowLevel level;
        size_t casters;
        // The budget is inclusive: 100 casters keep the full plan and the 101st moves it to the
        // reduced one.
        ShadowPlan plan;
    } cases[] = {
        {ShadowLevel::Full, 100, full},     {ShadowLevel::Full, 101, reduced},
        {ShadowLevel::Reduced, 1, reduced}, {ShadowLevel::Near, 1, nearOnly},
        {ShadowLevel::Off, 1, {}},
    };
    for (const Case& c : cases) {
        const ShadowPlan plan = PlanShadows(settings, c.level, c.casters);
        SCOPED_TRACE(std::string(ShadowLevelName(c.level)) + " with " + std::to_string(c.casters));
        EXPECT_EQ(plan.mapSize, c.plan.mapSize);
        EXPECT_EQ(plan.minCaster, c.plan.minCaster);
        EXPECT_EQ(plan.distance, c.plan.distance);
    }
    // Still too many: the distance halves (18, 9, 4.5 m) and the map goes below the shortest distance.
    settings.shortestDistance = 4.0f;
    const ShadowPlan nearer = NearerShadows(settings, reduced);
    EXPECT_EQ(nearer.distance, settings.reducedDistance / 2);
    EXPECT_EQ(nearer.mapSize, settings.reducedMapSize);
    EXPECT_EQ(NearerShadows(settings, nearer).distance, settings.reducedDistance / 4);
    // This is the third halving: 18 becomes 9, 4.5 and then 2.25, which is under the shortest
    // distance of 4. A map size of 0 stands for no shadows.
    EXPECT_EQ(NearerShadows(settings, NearerShadows(settings, nearer)).mapSize, 0)
        << "a crowd that does not fit even the nearest metres is drawn without shadows";
    // Switching shadows off wins over the level and the caster count.
    settings.enabled = false;
    EXPECT_EQ(PlanShadows(settings, ShadowLevel::Full, 1).mapSize, 0);
}

// Of a batch of unit boxes, the ones in the box near the view come first, and the shadow pass draws
// only those; a far one, one behind the camera and, on the reduced map, a small one do not cast.
TEST(ShadowView, CastersInTheNearViewAreGatheredAtTheFront) {
    World world;
    GameObject* o = world.CreateObject("Camera");
    Camera* camera = o->AddComponent<Camera>();
    camera->aspect = 9.0f / 16.0f;
    o->transform()->localPosition = {0, 5, 0};
    o->transform()->SetLocalEulerAngles({20, 0, 0});
    const Mat4 shadow = FitShadowView(*camera, glm::normalize(Vec3(0.3f, -1, 0.2f)), 35.0f, 20.0f, 512);
    // The translation is applied after the scale, so a box's size does not move it and its z can
    // be read back from the matrix to identify it.
    const auto at = [](Vec3 p, float size) {
        return MakeInstance(glm::scale(glm::translate(Mat4(1.0f), p), Vec3(size)));
    };
    // A bounding sphere with its centre in xyz and its radius in w. Half the diagonal of a unit
    // box is 0.866, rounded up so that the corners stay inside.
    const Vec4 unitBox{0, 0, 0, 0.87f};
    std::vector<InstanceData> batch{at({0, 0, 300}, 1), at({0, 0, 10}, 1), at({0, 0, -120}, 1),
                                    at({2, 0, 20}, 0.1f), at({-3, 0, 25}, 1)};
    // Sorts the depths before comparing, because the order inside the gathered prefix is not part
    // of what is tested.
    const auto firstHolds = [&](size_t count, std::vector<float> zs) {
        std::vector<float> got;
        for (size_t i = 0; i < count; ++i) got.push_back(batch[i].model[3].z);
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, zs);
    };
    const size_t casters = GatherCasters(batch, unitBox, shadow, 0.0f);
    ASSERT_EQ(casters, 3u);
    firstHolds(casters, {10, 20, 25});
    // Works on the prefix left by the first pass and reorders it in place. The box scaled to 0.1
    // drops out, while the full-sized ones at 10 and 25 remain.
    const size_t large = GatherCasters(std::span(batch).first(casters), unitBox, shadow, 0.3f);
    ASSERT_EQ(large, 2u);
    firstHolds(large, {10, 25});
    EXPECT_EQ(batch.size(), 5u) << "the lit pass still draws every instance";
}

}  // namespace
}  // namespace ft
