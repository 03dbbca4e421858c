#pragma once
// The tug of war's own interface holder: the reward texts of the end dialogs.
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/text.hpp"

namespace ft {

class TW_UIManager : public Behaviour {
public:
    static inline Ref<TW_UIManager> instance;

    Ref<Text> winRewardText;
    Ref<Text> loseRewardText;

    // Both reward texts show val in plain digits.
    void SetTextOnMoneyRewardAfterWin_Lose(int val) {
        const std::string digits = std::to_string(val);
        if (winRewardText) winRewardText->text = digits;
        if (loseRewardText) loseRewardText->text = digits;
    }

protected:
    void Awake() override {
        if (!instance) instance = this;
    }
};

}  // namespace ft
