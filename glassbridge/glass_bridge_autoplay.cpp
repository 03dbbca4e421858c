/*
 * Plays the bridge level by pressing the left or right jump button once the player has come to
 * rest. PlayFrame gathers the rows on its first call in a scene, then updates what is known of
 * each row every frame, even while waiting after a jump. ChooseLeft turns that knowledge into a
 * side for the next row ahead. OnSceneStart has to clear the rows, since they hold references into
 * the scene and PlayFrame looks them up only when the list is empty.
 */
#include "glassbridge/glass_bridge_autoplay.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "glassbridge/break_glass.hpp"
#include "glassbridge/glass_bridge_layout.hpp"
#include "glassbridge/glass_game_manager.hpp"
#include "glassbridge/player.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/rigidbody.hpp"

namespace ft {
namespace {

using namespace glass_bridge_layout;

constexpr float kSettledSpeed = 0.05f;
constexpr int kFramesAfterAJump = 20;  // the push takes a physics step: one press per jump

enum class Known { Unknown, Left, Right };

struct Row {
    Ref<GameObject> panels[2];  // left, right
    float z = 0;
    // Once a side is known it is kept for the rest of the scene, so a hint needs to be seen only
    // once.
    Known sturdy = Known::Unknown;
};

class GlassBridgeAutoplay : public AutoplayPolicy {
public:
    LevelFrame* Manager() const override { return Glass_GameManager::instance.get(); }

    void OnSceneStart(World& /*world*/) override {
        rows_.clear();
        wait_ = 0;
    }

    void StartLevel(World& /*world*/, AutoplayControls& controls) override {
        controls.PressButton("HomeScreen_Pannel/BT_TAP_TO_Start");
    }

    void PlayFrame(World& world, AutoplayControls& controls) override {
        if (rows_.empty()) FindRows(world);
        // Runs before the wait is checked, so a short blink during a jump is still noticed.
        for (Row& row : rows_) Observe(world, row);
        if (wait_ > 0) {
            --wait_;
            return;
        }
        const GameObject* object = world.Find("Player");
        const Player* player = object ? object->GetComponent<Player>() : nullptr;
        if (!player || !player->CanJump() || glm::length(player->rb->velocity()) > kSettledSpeed) return;
        const bool left = ChooseLeft(player->transform()->position().z, player->PlayerDirection);
        // The wait begins only if the press went through; otherwise the next frame tries again. A
        // wait of 20 skips the following 20 calls.
        if (controls.PressButton(left ? "Jump_Buttons/BT_Left_Move" : "Jump_Buttons/BT_Right_Move"))
            wait_ = kFramesAfterAJump;
    }

    void ReleaseAll(AutoplayControls& /*controls*/) override {}

private:
    void FindRows(const World& world) {
        // Numbering starts at 1 and the first gap ends the search. ChooseLeft takes the first row
        // far enough ahead, so the numbers must rise with z.
        for (int i = 1;; ++i) {
            const GameObject* object = world.Find("Row_" + std::to_string(i));
            if (!object) return;
            Row row;
            row.z = object->transform()->position().z;
            for (int side = 0; side < 2; ++side)
                if (Transform* t = object->transform()->Find(side == 0 ? "Glass_L" : "Glass_R"))
                    row.panels[side] = t->gameObject();
            rows_.push_back(row);
        }
    }

    // What a person sees: a glowing panel, a gap beside its partner, a bot standing on glass.
    static void Observe(const World& world, Row& row) {
        if (row.sturdy != Known::Unknown) return;
        for (int side = 0; side < 2; ++side) {
            const Known self = side == 0 ? Known::Left : Known::Right;
            const Known other = side == 0 ? Known::Right : Known::Left;
            const Ref<GameObject>& panel = row.panels[side];
            // A broken panel's object is destroyed, which empties the reference; the partner is
            // then taken as sturdy. A panel not found by FindRows reads the same way.
            if (!panel) {
                row.sturdy = other;
                return;
            }
            const auto* glass = panel->GetComponent<BreakGlass>();
            if ((glass->BlinkGlass && glass->BlinkGlass->activeInHierarchy()) || BotStandsOn(world, *panel)) {
                row.sturdy = self;
                return;
            }
        }
    }

    static bool BotStandsOn(const World& world, const GameObject& panel) {
        const Vec3 c = panel.transform()->position();
        for (const auto& o : world.objects()) {
            if (!o->CompareTag("Bot") || !o->activeInHierarchy()) continue;
            const Vec3 p = o->transform()->position();
            // The bot's position must lie within the panel's outline and within 0.05 of height
            // zero, so one that is jumping or falling over the panel does not count.
            if (std::abs(p.x - c.x) < kPanelWidth / 2 && std::abs(p.z - c.z) < kPanelLength / 2 &&
                std::abs(p.y) < 0.05f)
                return true;
        }
        return false;
    }

    // The next row ahead of z; past the last row, the finish: straight on.
    bool ChooseLeft(float z, Player::Direction standing) const {
        for (const Row& row : rows_) {
            // Skips rows behind the player and the one being stood on. If panels were 2 long and
            // the player at z 10, rows before z 11 would be passed over.
            if (row.z < z + kPanelLength / 2) continue;
            return row.sturdy != Known::Right;  // unknown: a guess
        }
        // Repeats the side the player is on; any direction other than right presses left.
        return standing != Player::Direction::right;
    }

    std::vector<Row> rows_;
    // PlayFrame calls left to sit out before the next press.
    int wait_ = 0;
};

}  // namespace

std::unique_ptr<AutoplayPolicy> MakeGlassBridgeAutoplay() {
    return std::make_unique<GlassBridgeAutoplay>();
}

}  // namespace ft
