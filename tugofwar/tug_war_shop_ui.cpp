#include "tugofwar/tug_war_shop_ui.hpp"

#include "platform/core/world.hpp"
#include "platform/particles/particle_presets.hpp"
#include "platform/particles/particle_system.hpp"
#include "platform/ui/sprite_painter.hpp"
#include "platform/ui/ui_builder.hpp"
#include "shell/coin_burst.hpp"
#include "shell/coin_flight.hpp"
#include "shell/dialogs.hpp"
#include "shell/feedback_builder.hpp"
#include "shell/feedback_tuning.hpp"
#include "shell/level_frame_ui.hpp"
#include "shell/palette.hpp"
#include "tugofwar/money_and_upgrade_manager.hpp"
#include "tugofwar/money_reward_effect.hpp"
#include "tugofwar/shop_tuning.hpp"
#include "tugofwar/tug_war_game_manager.hpp"
#include "tugofwar/tw_game_manager.hpp"
#include "tugofwar/tw_ui_manager.hpp"

namespace ft {
namespace {

// Where the coins of the reward count-up take off (the dialog's reward line) and land (the money line
// above the dialog), as fractions of the screen.
constexpr Vec2 kCoinsFrom{0.72f, 0.49f};
constexpr Vec2 kCoinsTo{0.33f, 0.25f};
constexpr Vec2 kVideoCoinsFrom{0.5f, 0.55f};
constexpr Vec2 kStartCounterMin{0.62f, 0.02f}, kStartCounterMax{0.97f, 0.08f};
const Vec2 kStartCounter = (kStartCounterMin + kStartCounterMax) * 0.5f;

GameObject* Child(const Ref<GameObject>& parent, const char* name) {
    Transform* found = parent->transform()->Find(name);
    return found ? found->gameObject() : nullptr;
}

// A coin and an amount side by side, the amount left-aligned beside the coin. The coin is sized by
// the font, so it stays round on any line.
Text* MoneyLine(const char* name, GameObject* parent, Vec2 min, Vec2 max, float fontSize) {
    GameObject* line = MakePanel(name, parent, UILayout::Span(min, max));
    const float coin = fontSize * 0.9f;
    MakeImage("Coin", line, {{0, 0.5f}, {0, 0.5f}, {0, -coin / 2}, {coin, coin / 2}}, MakeCircle(96),
              palette::kGold);
    Text* amount = MakeText("Amount", line, {{0, 0}, {1, 1}, {coin * 1.25f, 0}, {0, 0}}, "", fontSize,
                            palette::kGold, TextAnchor::MiddleLeft);
    amount->bold = true;
    return amount;
}

struct ShopButton {
    Button* button;
    Text* caption;
    Text* price;
};

ShopButton MakeShopButton(const char* name, GameObject* panel, Vec2 min, Vec2 max, const char* title) {
    Button* button = MakeButton(name, panel, UILayout::Span(min, max), "", palette::kAccent);
    button->targetGraphic = button->GetComponent<Image>();
    GameObject* face = button->gameObject();
    MakeText("Title", face, UILayout::Span({0.05f, 0.04f}, {0.95f, 0.38f}), title, 44, palette::kText)->bold =
        true;
    Text* caption =
        MakeText("Caption", face, UILayout::Span({0.05f, 0.38f}, {0.95f, 0.64f}), "", 34, palette::kText);
    Text* price =
        MakeText("Price", face, UILayout::Span({0.05f, 0.62f}, {0.95f, 0.96f}), "", 50, palette::kText);
    price->bold = true;
    return {button, caption, price};
}

void BuildShopButtons(MoneyAndUpgradeManager& money, TW_UIManager& ui, GameObject* startPanel) {
    // Right of the settings button and above the advert band, where a thumb rests.
    const ShopButton add =
        MakeShopButton("AddPlayer_BT", startPanel, {0.2f, 0.8f}, {0.575f, kBannerTop - 0.01f}, "ADD MEMBER");
    const ShopButton merge =
        MakeShopButton("MergePlayer_BT", startPanel, {0.6f, 0.8f}, {0.975f, kBannerTop - 0.01f}, "MERGE");
    BindClick(add.button, money, [](MoneyAndUpgradeManager& m) { m.AddPlayerUsingMoney(); });
    BindClick(merge.button, money, [](MoneyAndUpgradeManager& m) { m.MergePlayerUsingMoney(); });
    ui.addPlayerButton = add.button;
    ui.mergePlayerButton = merge.button;
    money.add_PlayerLevelTXT = add.caption;
    money.add_Player_PriceTXT = add.price;
    money.merge_PlayerLevelTXT = merge.caption;
    money.merge_Player_PriceTXT = merge.price;
}

void BuildMoneyTexts(TugWar_GameManager& manager, MoneyAndUpgradeManager& money) {
    money.playerMoneyTXT =
        MoneyLine("playerMoneyTXT", manager.HomeScreen_Pannel.get(), kStartCounterMin, kStartCounterMax, 64);
    if (GameObject* topBar = Child(manager.Gameplay_Pannel, "TopBar"))
        money.playerMoneyGamePlayTXT =
            MoneyLine("playerMoneyGamePlayTXT", topBar, {0.7f, 0.25f}, {0.97f, 0.75f}, 48);
    // Above each end dialog's card, where the reward coins land.
    money.playerMoneyWinPopupTXT = MoneyLine("playerMoneyWinPopupTXT", manager.LVL_Compl_Dialog.get(),
                                             {0.25f, 0.22f}, {0.75f, 0.28f}, 64);
    money.playerMoneyLosePopupTXT = MoneyLine("playerMoneyLosePopupTXT", manager.Lvl_Fail_Dialog.get(),
                                              {0.25f, 0.22f}, {0.75f, 0.28f}, 64);
}

void BuildNotEnoughMoneyDialog(TugWar_GameManager& manager, TW_UIManager& ui, GameObject* canvas) {
    GameObject* dialog = MakeDialog("NotEnoughMoney_Dialog", canvas, "NOT ENOUGH MONEY",
                                    "Every match pays, won or lost.\nA video pays 100 more.");
    Button* video = AddDialogButton(dialog, "WatchVideo_To_Earn_Reward", "+100 VIDEO", 0);
    BindClick(video, manager, [](TugWar_GameManager& m) { m.WatchVideo_To_Earn_Reward(); });
    AddDialogCloseButton(dialog, "Close_BT", "OK", 1);
    ui.notEnoughMoneyDialog = dialog;
}

// The presets are made for a stage in metres; this one is in centimetres. The copy's own scale
// already widens where the particles start; their speed and fall are scaled here, and their size a
// little more, so they read on a phone at this distance.
ParticleSystem* InCentimetres(ParticleSystem* ps) {
    constexpr float kCm = 100, kSize = 250;
    ps->startSpeed = {ps->startSpeed.min * kCm, ps->startSpeed.max * kCm};
    ps->startSize = {ps->startSize.min * kSize, ps->startSize.max * kSize};
    ps->gravityModifier *= kCm;
    return ps;
}

// A burst of golden sparks and a spray of confetti where two members become one.
void SetMergeEffects(TW_GameManager& teams) {
    teams.mergeParticle_1 = [] {
        GameObject* effect = NewObject("MergeSparks");
        InCentimetres(MakeGlassShards(*effect))->startColor = palette::kGold;
        return effect;
    };
    teams.mergeParticle_2 = [] {
        GameObject* effect = NewObject("MergeConfetti");
        InCentimetres(MakeConfetti(*effect));
        return effect;
    };
}

}  // namespace

void BuildTugWarShop(TugWar_GameManager& manager, MoneyAndUpgradeManager& money, TW_UIManager& ui,
                     TW_GameManager& teams, const ShopTuning& tuning) {
    money.BaseValue_AddPlayer = tuning.addPrice;
    money.BaseValue_MergePlayer = tuning.mergePrice;
    BuildShopButtons(money, ui, manager.HomeScreen_Pannel.get());
    BuildMoneyTexts(manager, money);
    GameObject* dialogCanvas = manager.LVL_Compl_Dialog->transform()->parent()->gameObject();
    BuildNotEnoughMoneyDialog(manager, ui, dialogCanvas);
    // Last on the dialog canvas: the coins fly over the dialogs.
    manager.moneyRewardEffectWin =
        BuildMoneyRewardEffect("moneyRewardEffectWin", dialogCanvas, tuning.rewardCoins);
    manager.moneyRewardEffectLose =
        BuildMoneyRewardEffect("moneyRewardEffectLose", dialogCanvas, tuning.rewardCoins);
    // A rewarded video's money flies in from the middle of the screen, where the video played, to the
    // counter the player sees: the completion dialog's or the start panel's.
    CoinBurst* burst = AddCoinBurst(dialogCanvas, kVideoCoinsFrom, kCoinsTo, FeedbackTuning::Load().coins);
    burst->Counters = {{manager.LVL_Compl_Dialog, kCoinsTo}, {manager.HomeScreen_Pannel, kStartCounter}};
    SetMergeEffects(teams);
}

GameObject* BuildMoneyRewardEffect(const char* name, GameObject* canvas, int coins) {
    GameObject* effect = MakePanel(name, canvas, UILayout::Stretch());
    auto* counter = effect->AddComponent<MoneyRewardEffect>();
    for (int i = 0; i < coins; ++i)
        counter->Anim_IMG_obj.push_back(MakeFlyingCoin(effect, kCoinsFrom, kCoinsTo, i));
    effect->SetActive(false);
    return effect;
}

}  // namespace ft
