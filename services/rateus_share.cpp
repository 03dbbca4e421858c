/*
 * Keeps count of the rate dialog's answers in the store, opens the store pages and shares the
 * game's text. Both answer handlers go through CountAnswer, each with its own counter and limit,
 * so yes and no presses add up separately, yet whichever reaches its limit sets the same
 * RATE_CLICK value.
 */
#include "services/rateus_share.hpp"

#include "platform/core/application.hpp"
#include "platform/sdk/system_links.hpp"
#include "platform/store/store.hpp"
#include "services/keep_first_instance.hpp"
#include "shell/saved_counter.hpp"
#include "shell/saved_keys.hpp"

namespace ft {
namespace {

// Raises the counter; at the press that reaches `answers`, resets it and stops the dialog for good.
void CountAnswer(std::string_view counter, int answers) {
    const int32_t counted = ReadNonNegative(counter);
    // Tested before this press is stored: with answers = 5, a fifth press finds 4 and ends the
    // counting.
    if (counted >= answers - 1) {
        Store::SetInt(counter, 0);
        Store::SetInt(keys::RATE_CLICK, 1);
        return;
    }
    Store::SetInt(counter, counted + 1);
}

}  // namespace

void RateUS_Share::Awake() {
    if (KeepFirstInstance(this, instance)) RateAnswers::instance = this;
}

void RateUS_Share::OnDestroy() {
    // A duplicate being destroyed must leave the pointer to the surviving copy alone.
    if (RateAnswers::instance == this) RateAnswers::instance = nullptr;
}

void RateUS_Share::User_RateUS_Click() {
    Application::OpenURL(AppStorePage);
    CountAnswer(keys::RATE_CLICK_YES, kRatePressesForGood);
}

void RateUS_Share::User_RateUS_Click_NO_Button() {
    CountAnswer(keys::RATE_CLICK_NO, kRefusalsForGood);
}

std::string RateUS_Share::ShareText() const {
    return "Download " + Application::productName + " from " + AppStorePage + "&hl=en";
}

void RateUS_Share::shareApp() {
    if (SystemLinks* links = SystemLinks::instance()) links->ShareText(ShareText());
}

void RateUS_Share::User_MoreGame_Click() {
    Application::OpenURL(DeveloperPage);
}

}  // namespace ft
