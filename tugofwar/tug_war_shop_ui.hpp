#pragma once
// The team shop as the scene builder lays it out for a phone held upright: the money counter and the
// add and merge buttons on the start panel, the money in the top bar and the end dialogs, the
// not-enough-money dialog, the merge effects and the reward coins that fly to the counter.
namespace ft {

class GameObject;
class MoneyAndUpgradeManager;
class TugWar_GameManager;
class TW_GameManager;
class TW_UIManager;
struct ShopTuning;

void BuildTugWarShop(TugWar_GameManager& manager, MoneyAndUpgradeManager& money, TW_UIManager& ui,
                     TW_GameManager& teams, const ShopTuning& tuning);
// A hidden reward effect on the dialog canvas with its coins; shown by the collect control.
GameObject* BuildMoneyRewardEffect(const char* name, GameObject* canvas, int coins);

}  // namespace ft
