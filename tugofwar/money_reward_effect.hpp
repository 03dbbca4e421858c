#pragma once
// The reward counting up after the collect control: the reward images shown one after another, each
// paying its instalment of the collected reward with the money sound, until the whole reward is in.
#include <cstdint>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace ft {

class GameObject;

class MoneyRewardEffect : public Behaviour {
public:
    static inline Ref<MoneyRewardEffect> instance;
    static constexpr float kImageSeconds = 0.1f;
    static constexpr float kHideAfter = 2.5f;

    std::vector<Ref<GameObject>> Anim_IMG_obj;
    int counterVal = 0;
    int incValue = 0;

    // Pays val in one instalment per image; the instalments add up to val exactly.
    Co IncreaseMoneyReward(int32_t val);
    // The k-th instalment (from 1) of val over n images: the reward so far grows in even steps and
    // reaches val at the last one.
    static int32_t Instalment(int32_t val, int n, int k);

protected:
    void Awake() override {
        if (!instance) instance = this;
    }
    void OnEnable() override;
    // Leaving the scene before the last instalment still pays the rest.
    void OnDisable() override;

private:
    void ShowNextImage();
};

}  // namespace ft
