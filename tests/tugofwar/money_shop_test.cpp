// The team shop: the money account, the two prices and their captions, the add and merge purchases
// with and without money, slots and pairs, and the lock that holds the team still while a merge runs.
#include <limits>

#include "tests/tugofwar/money_fixture.hpp"
#include "tugofwar/tug_war_team.hpp"

namespace ft::testing {
namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

class MoneyShopTest : public MoneyFixture {};

// The opening 1000 depends on there being no stored account, not on the balance, so a player who
// spent everything does not get it again.
TEST_F(MoneyShopTest, AFirstVisitOpensTheAccountWithAThousandAndALaterOneKeepsEvenZero) {
    LoadMatch();
    EXPECT_EQ(Money(), 1000);
    for (const Ref<Text>& text : {money->playerMoneyTXT, money->playerMoneyWinPopupTXT,
                                  money->playerMoneyLosePopupTXT, money->playerMoneyGamePlayTXT})
        EXPECT_EQ(text->text, "1.00K");
    EXPECT_EQ(money->add_PlayerLevelTXT->text, "LVL : 1");
    EXPECT_EQ(money->merge_PlayerLevelTXT->text, "LVL : 1");
    EXPECT_EQ(money->add_Player_PriceTXT->text, "$200");
    EXPECT_EQ(money->merge_Player_PriceTXT->text, "$300");

    Store::SetInt(keys::PLAYER_MONEY, 0);
    LoadMatch();
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(money->playerMoneyTXT->text, "0");
}

struct PriceCase {
    int32_t base, bought, price;
};

// The price is the base plus 50 for each purchase, so 200 with 3 bought is 350. In the last case
// 42,949,673 times 50 is 2,147,483,650, which is 3 above the 32-bit limit and must stop at kMax
// instead of wrapping to a negative price.
TEST(ShopPrice, GrowsByItsStepAndSaturates) {
    const PriceCase cases[] = {
        {200, 0, 200},     {200, 3, 350},   {200, -4, 200},  // a negative count reads as 0
        {200, kMax, kMax}, {kMax, 1, kMax}, {0, 42'949'673, kMax}};
    for (const PriceCase& c : cases)
        EXPECT_EQ(MoneyAndUpgradeManager::Price(c.base, 50, c.bought), c.price) << c.base << " " << c.bought;
}

TEST_F(MoneyShopTest, PricesAndCaptionsFollowTheStoredCounts) {
    Store::SetInt(keys::ADD_PLAYER_PRICE, 3);
    // The largest count tests both ends: the price stops at kMax, while the level, which is the
    // count plus 1, goes past 32 bits to 2147483648 and must not wrap.
    Store::SetInt(keys::MERGE_PLAYER_PRICE, kMax);
    LoadMatch();
    EXPECT_EQ(money->current_AddPlayer_Price, kAddBase + 150);
    EXPECT_EQ(money->add_PlayerLevelTXT->text, "LVL : 4");
    EXPECT_EQ(money->current_MergePlayer_Price, kMax);
    EXPECT_EQ(money->merge_Player_PriceTXT->text, "$2.14B");
    EXPECT_EQ(money->merge_PlayerLevelTXT->text, "LVL : 2147483648");
}

struct AddCase {
    // Becomes the end of the test's name, so it must be unique within the suite and hold no spaces
    // or punctuation.
    const char* what;
    std::vector<int> team;
    int32_t money;
    // Equal to team when no purchase is expected; the test works out from this whether money,
    // count and price should change.
    std::vector<int> after;
    bool dialog;
};

class AddPurchase : public MoneyFixture, public ::testing::WithParamInterface<AddCase> {};

TEST_P(AddPurchase, FillsTheFirstEmptySlotOrChargesNothing) {
    const AddCase& c = GetParam();
    LoadShop(c.money, c.team);
    money->AddPlayerUsingMoney();
    const bool bought = c.after != c.team;
    EXPECT_EQ(Team(), c.after);
    // The slots on screen and the stored grades are checked apart, since the next load sees just
    // the stored ones.
    EXPECT_EQ(StoredTeam(), c.after);
    EXPECT_EQ(Money(), bought ? c.money - kAddBase : c.money);
    EXPECT_EQ(Store::GetInt(keys::ADD_PLAYER_PRICE), bought ? 1 : 0);
    EXPECT_EQ(money->add_Player_PriceTXT->text, bought ? "$250" : "$200");
    EXPECT_EQ(DialogShown(), c.dialog);
}

// 200 and 199 lie on either side of the first price, so having exactly the price is enough. A full
// team is refused without the dialog, because money is not what is lacking there.
INSTANTIATE_TEST_SUITE_P(
    Cases, AddPurchase,
    ::testing::Values(AddCase{"ExactMoney", {0, 0, 0, 0, 0}, 200, {1, 0, 0, 0, 0}, false},
                      AddCase{"FirstGap", {3, 0, 2, 0, 0}, 5000, {3, 1, 2, 0, 0}, false},
                      AddCase{"ShortOfMoney", {0, 0, 0, 0, 0}, 199, {0, 0, 0, 0, 0}, true},
                      AddCase{"NoFreeSlot", {1, 2, 3, 4, 5}, 5000, {1, 2, 3, 4, 5}, false}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(MoneyShopTest, AMergeRaisesTheFirstOfTheFirstEqualPairAndEmptiesTheOther) {
    // Two pairs overlap here. The grade-2 pair in slots 1 and 3 wins because its first member
    // stands before that of the grade-1 pair in slots 2 and 4, so slot 1 rises to 3 and slot 3
    // empties.
    SetTeam({2, 1, 2, 1, 0});
    LoadMatch();
    EXPECT_TRUE(MergeEnabled());
    money->MergePlayerUsingMoney();
    // The team on screen changes only when the merge has run its time, so Team() is read after it.
    RunFor(TW_GameManager::kMergeSeconds);
    EXPECT_EQ(Team(), (std::vector<int>{3, 1, 0, 1, 0}));
    EXPECT_EQ(StoredTeam(), (std::vector<int>{3, 1, 0, 1, 0}));
    EXPECT_EQ(Money(), 1000 - kMergeBase);
    EXPECT_TRUE(MergeEnabled());  // the two grade-1 members are a pair still
    EXPECT_TRUE(AddEnabled());
}

struct NoMergeCase {
    const char* what;
    std::vector<int> team;
    int32_t money;
    // The state of the two buttons after the load, then whether the press brings up the
    // not-enough-money dialog.
    bool addEnabled, mergeEnabled, dialog;
};

class NoMerge : public MoneyFixture, public ::testing::WithParamInterface<NoMergeCase> {};

TEST_P(NoMerge, ChargesNothingAndChangesNoMember) {
    const NoMergeCase& c = GetParam();
    LoadShop(c.money, c.team);
    EXPECT_EQ(AddEnabled(), c.addEnabled);
    EXPECT_EQ(MergeEnabled(), c.mergeEnabled);
    // Called directly, past the button, so the purchase itself has to refuse even where the button
    // is disabled.
    money->MergePlayerUsingMoney();
    RunFor(0.2f);
    EXPECT_EQ(Team(), c.team);
    EXPECT_EQ(Money(), c.money);
    EXPECT_EQ(Store::GetInt(keys::MERGE_PLAYER_PRICE), 0);
    EXPECT_EQ(DialogShown(), c.dialog);
}

// Lack of money does not disable the merge button: with 299 against a price of 300 it stays
// enabled and the press answers with the dialog. A pair at the highest grade cannot rise further,
// so it counts as no pair.
INSTANTIATE_TEST_SUITE_P(
    Cases, NoMerge,
    ::testing::Values(
        NoMergeCase{"FullAndNoPair", {1, 2, 3, 4, 5}, 5000, false, false, false},
        NoMergeCase{"OneMember", {1, 0, 0, 0, 0}, 5000, true, false, false},
        NoMergeCase{"PairAtTheTopGrade", {kMemberGrades, kMemberGrades, 0, 0, 0}, 5000, true, false, false},
        NoMergeCase{"ShortOfMoney", {1, 1, 0, 0, 0}, kMergeBase - 1, true, true, true}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(MoneyShopTest, WhileAMergeRunsNeitherPurchaseChangesTheTeamOrCharges) {
    // After the first merge there is still money for both purchases, a free slot and a second
    // pair, so only the running merge can be the reason for a refusal.
    LoadShop(5000, {1, 1, 1, 1, 0});
    money->MergePlayerUsingMoney();
    EXPECT_FALSE(AddEnabled());
    EXPECT_FALSE(MergeEnabled());
    money->MergePlayerUsingMoney();
    money->AddPlayerUsingMoney();
    EXPECT_EQ(Money(), 5000 - kMergeBase);
    EXPECT_EQ(StoredTeam(), (std::vector<int>{2, 0, 1, 1, 0}));  // stored at the press, shown after
    RunFor(TW_GameManager::kMergeSeconds);
    EXPECT_EQ(Team(), (std::vector<int>{2, 0, 1, 1, 0}));
    // With the merge over, slots 2 and 5 are free and slots 3 and 4 hold a pair, so both buttons
    // come back.
    EXPECT_TRUE(AddEnabled());
    EXPECT_TRUE(MergeEnabled());
    EXPECT_EQ(Store::GetInt(keys::ADD_PLAYER_PRICE), 0);
    EXPECT_EQ(Store::GetInt(keys::MERGE_PLAYER_PRICE), 1);
}

TEST_F(MoneyShopTest, ASceneLeftDuringTheMergeKeepsTheMergedMember) {
    SetTeam({1, 1, 0, 0, 0});
    LoadMatch();
    money->MergePlayerUsingMoney();
    // Loads again with no frame played since the press. The merged grade and the payment must
    // therefore already be stored at the press, or the member would be lost with the scene.
    LoadMatch();
    EXPECT_EQ(Team(), (std::vector<int>{2, 0, 0, 0, 0}));
    EXPECT_EQ(Money(), 1000 - kMergeBase);
}

}  // namespace
}  // namespace ft::testing
