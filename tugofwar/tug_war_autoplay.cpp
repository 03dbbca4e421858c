#include "tugofwar/tug_war_autoplay.hpp"

#include "platform/core/world.hpp"
#include "platform/ui/slider.hpp"
#include "tugofwar/shop_autoplay.hpp"
#include "tugofwar/tap_slider_logic.hpp"
#include "tugofwar/tug_war_game_manager.hpp"

namespace ft {
namespace {

// A tap adds 5, so tapping below this keeps the power inside the band from 70 to 80.
constexpr float kTapBelow = 74;

class TugOfWarAutoplay : public AutoplayPolicy {
public:
    LevelFrame* Manager() const override { return TugWar_GameManager::instance.get(); }

    void OnSceneStart(World& world) override {
        GameObject* logic = world.Find("Tap_Slider_Logic");
        slider_ = logic ? logic->GetComponent<Tap_Slider_Logic>() : nullptr;
    }

    // Asked again a second later while the panel is up: one purchase each time, then the start.
    void StartLevel(World&, AutoplayControls& controls) override {
        if (!BuyBeforeTheMatch(controls)) controls.PressButton("HomeScreen_Pannel/Tap_ToStart");
    }

    void PlayFrame(World&, AutoplayControls& controls) override {
        const Tap_Slider_Logic* logic = slider_.get();
        if (!logic || !logic->Tap_To_Move) return;
        if (logic->Tap_To_Move->value() < kTapBelow)
            controls.PressButton("Gameplay_Pannel/BT_TAP_TAP_Slider");
    }

    void ReleaseAll(AutoplayControls&) override {}

    // A won match takes some ten seconds; a lost one up to its time and overtime.
    double LevelLimitSeconds() const override { return 180.0; }

private:
    Ref<Tap_Slider_Logic> slider_;
};

}  // namespace

std::unique_ptr<AutoplayPolicy> MakeTugOfWarAutoplay() {
    return std::make_unique<TugOfWarAutoplay>();
}

}  // namespace ft
