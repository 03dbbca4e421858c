// The doll's beams leave her eyes and meet on the runner's chest, however far her head has turned.
#include "redlight/laser_aim.hpp"

#include <gtest/gtest.h>

#include "tests/shell/game_fixture.hpp"

namespace ft::testing {
namespace {

class LaserAimTest : public GameFixture {
protected:
    LaserAimTest() {
        world.RegisterScene("Field", [this] {
            head = NewObject("Head");
            head->transform()->localPosition = {0, 8, 116};
            GameObject* lasers = NewObject("Eye_Lazer_Obj", head->transform());
            for (float side : {-1.0f, 1.0f})
                NewObject("Beam", lasers->transform())->transform()->localPosition = {side * 0.4f, 0.15f,
                                                                                      1.1f};
            aim = lasers->AddComponent<LaserAim>();
            runner = NewObject("Player");
        });
        Load("Field");
    }

    GameObject* head = nullptr;
    GameObject* runner = nullptr;
    LaserAim* aim = nullptr;
};

TEST_F(LaserAimTest, BeamsRunFromTheEyesToTheRunnersChest) {
    aim->target = runner->transform();
    // Facing the field, mid-turn (beams fixed to the head would run off sideways) and facing away.
    const struct {
        float headYaw;
        Vec3 runner;
    } cases[] = {{180, {0, 0, 60}}, {90, {-6, 0, 95}}, {250, {10, 0.5f, 20}}, {0, {3, 0, 110}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.headYaw);
        head->transform()->SetLocalEulerAngles({0, c.headYaw, 0});
        runner->transform()->SetPosition(c.runner);
        Step();
        const Vec3 chest = c.runner + Vec3(0, aim->targetHeight, 0);
        Transform* lasers = aim->transform();
        for (int i = 0; i < lasers->childCount(); ++i) {
            const Transform* beam = lasers->GetChild(i);
            const Vec3 eye = lasers->TransformPoint({i == 0 ? -0.4f : 0.4f, 0.15f, 1.1f});
            // The beam's unit mesh stretched along its forward, centred on its position.
            const Vec3 half = beam->forward() * (beam->localScale.z / 2);
            EXPECT_LT(glm::distance(beam->position() - half, eye), 1e-3f);
            EXPECT_LT(glm::distance(beam->position() + half, chest), 1e-3f);
        }
    }
}

}  // namespace
}  // namespace ft::testing
