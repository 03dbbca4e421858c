#pragma once
// The money account and the team shop's two purchases: the stored money (1000 on a first visit), the
// prices that grow with each purchase, the add and merge purchases, and every text that shows money.
#include <cstdint>
#include <string_view>

#include "platform/ui/text.hpp"
#include "shell/advert_hooks.hpp"
#include "shell/saved_keys.hpp"

namespace ft {

class MoneyAndUpgradeManager : public MoneyAccount {
public:
    static inline Ref<MoneyAndUpgradeManager> instance;
    static constexpr std::string_view PLAYER_MONEY = keys::PLAYER_MONEY;
    static constexpr std::string_view ADD_PLAYER_PRICE = keys::ADD_PLAYER_PRICE;
    static constexpr std::string_view MERGE_PLAYER_PRICE = keys::MERGE_PLAYER_PRICE;
    static constexpr int32_t kStartingMoney = 1000;

    int current_AddPlayer_Price = 0;
    int current_MergePlayer_Price = 0;
    int BaseValue_AddPlayer = 200;
    int BaseValue_MergePlayer = 300;
    int Increase_Val = 50;
    Ref<Text> playerMoneyTXT;
    Ref<Text> playerMoneyWinPopupTXT;
    Ref<Text> playerMoneyLosePopupTXT;
    Ref<Text> playerMoneyGamePlayTXT;
    Ref<Text> add_PlayerLevelTXT;
    Ref<Text> merge_PlayerLevelTXT;
    Ref<Text> add_Player_PriceTXT;
    Ref<Text> merge_Player_PriceTXT;

    // Money = stored money + val, held within 0..2^31-1, stored at once; the money texts follow.
    void AddMoneyInAccountAndSetUI(int32_t val) override;
    // Money = stored money - val, never below 0, stored at once; the money texts follow.
    void DeductMoneyInAccountAndSetUI(int32_t val);
    // The two purchases. Each charges only when its slot or pair is there and no merge is running;
    // short of money it shows the not-enough-money dialog and charges nothing.
    void AddPlayerUsingMoney();
    void MergePlayerUsingMoney();
    // Recomputes both prices and refreshes every text of the shop.
    void SetPriceValueInUI();

    // The stored money, 1000 when the account was never opened; a negative value reads as 0.
    static int32_t StoredMoney();
    // Stores an amount worked out in 64 bits, held within 0..2^31-1; returns what was stored.
    static int32_t SaveMoney(int64_t amount);
    // base + step × bought, worked out in 64 bits and held within 0..2^31-1.
    static int32_t Price(int32_t base, int32_t step, int32_t bought);

protected:
    void Awake() override;
    void Start() override { SetPriceValueInUI(); }

private:
    enum class Purchase { Add, Merge };
    void Buy(Purchase kind);
    void ShowMoney(int32_t money);
    void ShowPrice(const Ref<Text>& price, const Ref<Text>& caption, int32_t amount, int32_t bought,
                   int32_t money);
};

}  // namespace ft
