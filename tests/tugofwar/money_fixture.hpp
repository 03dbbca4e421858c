#pragma once
// The tug-of-war scene with its money: the money manager with every money, price and caption text,
// the add and merge buttons, the not-enough-money dialog and the two reward effects with their coins.
// The player's slots start empty unless a test stores grades first (SetTeam).
#include <string>

#include "tests/tugofwar/tug_war_fixture.hpp"
#include "tugofwar/money_and_upgrade_manager.hpp"
#include "tugofwar/reward_credit.hpp"
#include "tugofwar/tug_war_shop_ui.hpp"

namespace ft::testing {

inline constexpr int kAddBase = 200;
inline constexpr int kMergeBase = 300;

class MoneyFixture : public TugWarFixture {
protected:
    MoneyFixture() {
        tuning.defaultSlots = 0;
        build = [this] { BuildShop(); };
    }

    void BuildShop() {
        money = NewObject("MoneyAndUpgradeManager")->AddComponent<MoneyAndUpgradeManager>();
        money->BaseValue_AddPlayer = kAddBase;
        money->BaseValue_MergePlayer = kMergeBase;
        GameObject* canvas = MakeCanvas("ShopCanvas");
        const auto text = [canvas](const char* name) {
            return MakeText(name, canvas, UILayout::Stretch(), "", 10);
        };
        money->playerMoneyTXT = text("playerMoneyTXT");
        money->playerMoneyWinPopupTXT = text("playerMoneyWinPopupTXT");
        money->playerMoneyLosePopupTXT = text("playerMoneyLosePopupTXT");
        money->playerMoneyGamePlayTXT = text("playerMoneyGamePlayTXT");
        money->add_PlayerLevelTXT = text("add_PlayerLevelTXT");
        money->merge_PlayerLevelTXT = text("merge_PlayerLevelTXT");
        money->add_Player_PriceTXT = text("add_Player_PriceTXT");
        money->merge_Player_PriceTXT = text("merge_Player_PriceTXT");
        ui->addPlayerButton = MakeButton("AddPlayer_BT", canvas, UILayout::Stretch(), "");
        ui->mergePlayerButton = MakeButton("MergePlayer_BT", canvas, UILayout::Stretch(), "");
        ui->notEnoughMoneyDialog = Inactive("NotEnoughMoney_Dialog");
        manager->moneyRewardEffectWin = BuildMoneyRewardEffect("moneyRewardEffectWin", canvas, coins);
        manager->moneyRewardEffectLose = BuildMoneyRewardEffect("moneyRewardEffectLose", canvas, coins);
    }

    // Grades stored for Player_1, Player_2, ... before the scene loads (0: an empty slot).
    static void SetTeam(const std::vector<int>& grades) {
        int slot = 0;
        for (int grade : grades)
            Store::SetInt(std::string(keys::TEAM_SLOT_PREFIX) + std::to_string(++slot), grade);
    }
    // The grade each slot shows (0: empty).
    std::vector<int> Team() const {
        std::vector<int> grades;
        for (const Ref<GameObject>& slot : teams->playerParentList)
            grades.push_back(slot->activeSelf() ? slot->GetComponent<TugWarPeople>()->playerID : 0);
        return grades;
    }
    // The grades stored for every slot.
    std::vector<int> StoredTeam() const {
        std::vector<int> grades;
        for (const Ref<GameObject>& slot : teams->playerParentList)
            grades.push_back(Store::GetInt(slot->name));
        return grades;
    }
    // Loads the scene on this much money and this team.
    void LoadShop(int32_t cash, const std::vector<int>& team) {
        Store::SetInt(keys::PLAYER_MONEY, cash);
        SetTeam(team);
        LoadMatch();
    }
    static int32_t Money() { return Store::GetInt(keys::PLAYER_MONEY); }
    bool AddEnabled() const { return ui->addPlayerButton->interactable; }
    bool MergeEnabled() const { return ui->mergePlayerButton->interactable; }
    bool DialogShown() const { return ui->notEnoughMoneyDialog->activeSelf(); }

    int coins = 10;
    MoneyAndUpgradeManager* money = nullptr;
};

}  // namespace ft::testing
