#pragma once
// The tug of war's own interface holder: the shop's two purchase buttons, the reward texts of the end
// dialogs and the not-enough-money dialog.
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"

namespace ft {

class TW_UIManager : public Behaviour {
public:
    static inline Ref<TW_UIManager> instance;

    Ref<Button> addPlayerButton;
    Ref<Button> mergePlayerButton;
    Ref<Text> winRewardText;
    Ref<Text> loseRewardText;
    Ref<GameObject> notEnoughMoneyDialog;

    // Both reward texts show val in plain digits.
    void SetTextOnMoneyRewardAfterWin_Lose(int val) {
        const std::string digits = std::to_string(val);
        if (winRewardText) winRewardText->text = digits;
        if (loseRewardText) loseRewardText->text = digits;
    }
    void Merge_BTN_Check(bool IS_enable) {
        if (mergePlayerButton) mergePlayerButton->interactable = IS_enable;
    }
    void Add_BTN_Check(bool IS_enable) {
        if (addPlayerButton) addPlayerButton->interactable = IS_enable;
    }
    void ShowNotEnoughMoney() {
        if (notEnoughMoneyDialog) notEnoughMoneyDialog->SetActive(true);
    }

protected:
    void Awake() override {
        if (!instance) instance = this;
    }
};

}  // namespace ft
