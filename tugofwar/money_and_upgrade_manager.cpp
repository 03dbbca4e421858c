/*
 * Keeps the money balance and runs the shop's two purchases, with the store as the source of
 * truth: the balance and the purchase counts are read from it, and the price fields are recomputed
 * from the counts at each refresh. Credits and charges go through SaveMoney, and the amount it
 * stored goes on to ShowMoney. A purchase refreshes the prices, checks the team and then the
 * balance, charges, counts and delivers inside one batch, and refreshes again. Awake registers the
 * account and pays what is still owed; Start draws the shop.
 */
#include "tugofwar/money_and_upgrade_manager.hpp"

#include <algorithm>
#include <limits>

#include "platform/store/store.hpp"
#include "shell/palette.hpp"
#include "shell/saved_counter.hpp"
#include "shell/sound_manager.hpp"
#include "tugofwar/game_utility.hpp"
#include "tugofwar/reward_credit.hpp"
#include "tugofwar/tw_game_manager.hpp"
#include "tugofwar/tw_ui_manager.hpp"

namespace ft {
namespace {

constexpr int64_t kMaxMoney = std::numeric_limits<int32_t>::max();

void SetText(const Ref<Text>& text, const std::string& value) {
    if (text) text->text = value;
}

std::string Caption(int32_t bought) {
    return "LVL : " + std::to_string(static_cast<int64_t>(bought) + 1);
}

}  // namespace

int32_t MoneyAndUpgradeManager::StoredMoney() {
    // A missing key means a new account, while a stored 0 means the money is spent, so the two
    // must not be confused.
    if (!Store::HasKey(PLAYER_MONEY)) return kStartingMoney;
    return ReadNonNegative(PLAYER_MONEY);
}

int32_t MoneyAndUpgradeManager::SaveMoney(int64_t amount) {
    const auto money = static_cast<int32_t>(std::clamp<int64_t>(amount, 0, kMaxMoney));
    Store::SetInt(PLAYER_MONEY, money);
    return money;
}

int32_t MoneyAndUpgradeManager::Price(int32_t base, int32_t step, int32_t bought) {
    // A negative count is taken as 0. With base 200 and step 50, two earlier purchases give 200 +
    // 50 × 2 = 300.
    const int64_t price = static_cast<int64_t>(base) + static_cast<int64_t>(step) * std::max(bought, 0);
    return static_cast<int32_t>(std::clamp<int64_t>(price, 0, kMaxMoney));
}

void MoneyAndUpgradeManager::Awake() {
    if (!instance) instance = this;
    // Has to be set before PayAll, which without an account writes the balance straight to the
    // store and updates no text.
    if (!MoneyAccount::instance) MoneyAccount::instance = this;
    if (!Store::HasKey(PLAYER_MONEY)) Store::SetInt(PLAYER_MONEY, kStartingMoney);
    // A reward collected just before the game was killed is owed still: it lands now, once.
    RewardCredit::PayAll();
}

void MoneyAndUpgradeManager::AddMoneyInAccountAndSetUI(int32_t val) {
    // Summed in 64 bits: a full account plus 300 stays at 2^31-1 instead of wrapping to a negative
    // balance.
    ShowMoney(SaveMoney(static_cast<int64_t>(StoredMoney()) + val));
}

void MoneyAndUpgradeManager::DeductMoneyInAccountAndSetUI(int32_t val) {
    ShowMoney(SaveMoney(static_cast<int64_t>(StoredMoney()) - val));
}

void MoneyAndUpgradeManager::ShowMoney(int32_t money) {
    const std::string text = GameUtility::FormatFloatToReadableString(money);
    for (const Ref<Text>* field :
         {&playerMoneyTXT, &playerMoneyWinPopupTXT, &playerMoneyLosePopupTXT, &playerMoneyGamePlayTXT})
        SetText(*field, text);
}

void MoneyAndUpgradeManager::AddPlayerUsingMoney() {
    if (Sound_Manager::instance) Sound_Manager::instance->BT_Add_Char_Sound();
    Buy(Purchase::Add);
}

void MoneyAndUpgradeManager::MergePlayerUsingMoney() {
    if (Sound_Manager::instance) Sound_Manager::instance->BT_Merge_Sound();
    Buy(Purchase::Merge);
}

void MoneyAndUpgradeManager::Buy(Purchase kind) {
    // Brings the price fields in line with the stored counts, since the charge below is taken from
    // them.
    SetPriceValueInUI();
    TW_GameManager* teams = TW_GameManager::instance.get();
    const bool add = kind == Purchase::Add;
    // The goods first: a purchase with no free slot, no pair or a merge under way charges nothing.
    if (!teams || !(add ? teams->CanAddPlayer() : teams->CanMerge())) return;
    const int32_t price = add ? current_AddPlayer_Price : current_MergePlayer_Price;
    if (StoredMoney() < price) {
        if (TW_UIManager::instance) TW_UIManager::instance->ShowNotEnoughMoney();
        return;
    }
    {
        // The charge, the count and the member land together, or a kill could leave one without the other.
        StoreBatch purchase;
        DeductMoneyInAccountAndSetUI(price);
        // The price is already fixed above, so the raised count affects only the next purchase: a
        // first add costs 200, the second 250.
        AddToStoredInt(add ? ADD_PLAYER_PRICE : MERGE_PLAYER_PRICE, 1);
        if (add)
            teams->CheckAndAddPlayer();
        else
            teams->CheckForMerge();
    }
    SetPriceValueInUI();
}

void MoneyAndUpgradeManager::SetPriceValueInUI() {
    // One reading serves both the balance texts and the colour of the prices, so they cannot
    // disagree.
    const int32_t money = StoredMoney();
    ShowMoney(money);
    const int32_t adds = ReadNonNegative(ADD_PLAYER_PRICE), merges = ReadNonNegative(MERGE_PLAYER_PRICE);
    current_AddPlayer_Price = Price(BaseValue_AddPlayer, Increase_Val, adds);
    current_MergePlayer_Price = Price(BaseValue_MergePlayer, Increase_Val, merges);
    ShowPrice(add_Player_PriceTXT, add_PlayerLevelTXT, current_AddPlayer_Price, adds, money);
    ShowPrice(merge_Player_PriceTXT, merge_PlayerLevelTXT, current_MergePlayer_Price, merges, money);
}

void MoneyAndUpgradeManager::ShowPrice(const Ref<Text>& price, const Ref<Text>& caption, int32_t amount,
                                       int32_t bought, int32_t money) {
    // Set before the early return, so a missing price text does not keep the caption from
    // updating.
    SetText(caption, Caption(bought));
    if (!price) return;
    price->text = "$" + GameUtility::FormatFloatToReadableString(amount);
    // A price out of reach reads red, so the dialog it leads to comes as no surprise.
    price->color = amount > money ? palette::kStop : palette::kText;
}

}  // namespace ft
