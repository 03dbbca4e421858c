#pragma once
// The answers of the rate dialog and their counting, sharing the game and the developer's store page.
// Everything it remembers is in the store; the addresses come from the settings.
#include <string>

#include "shell/rate_answers.hpp"

namespace ft {

class RateUS_Share : public RateAnswers {
public:
    static inline Ref<RateUS_Share> instance;

    // Full addresses, their values already encoded (Settings::AppStorePage, Settings::DeveloperPage).
    std::string AppStorePage;
    std::string DeveloperPage;

    void User_RateUS_Click() override;
    void User_RateUS_Click_NO_Button() override;
    void User_Share_TextURL() { shareApp(); }
    void User_MoreGame_Click();
    void shareApp();

    // "Download <product> from <store page>&hl=en".
    std::string ShareText() const;

    static constexpr int kRatePressesForGood = 2;
    static constexpr int kRefusalsForGood = 5;

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace ft
