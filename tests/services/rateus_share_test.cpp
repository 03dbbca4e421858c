/*
 * Calls the handlers of the rate, refuse, more-games and share buttons directly on the
 * RateUS_Share instance, and reads the outcome from the saved counters and from the requests that
 * SystemLinks records. The fixture puts its own identifier and company name in place before it
 * loads the scene.
 */
#include "services/rateus_share.hpp"

#include <gtest/gtest.h>

#include <string>

#include "services_fixture.hpp"
#include "shell/saved_keys.hpp"

namespace ft {
namespace {

class RateTest : public testing::ServicesFixture {
protected:
    // The names hold spaces, a slash and an ampersand on purpose: unencoded, these would break the
    // query part of an address.
    RateTest() {
        settings.identifier = "com.four trials/game";
        settings.companyName = "Four Trials Games & Co";
        settings.ApplyToApplication();
        Load();
    }
    // Default settings are applied again because the application's values outlive this fixture.
    ~RateTest() override { Settings().ApplyToApplication(); }
    RateUS_Share& rate() { return *RateUS_Share::instance; }
};

// Each answer as a letter (Y: rate, N: no), then the three keys after the last one: yes count, no count,
// and whether the dialog is stopped for good.
struct CountingCase {
    const char* answers;
    int32_t yes, no, stopped;
};

// The second yes or the fifth no stops the dialog and clears its own count only. In NYNNNNY the
// fifth no leaves the yes count at 1, and the last Y then brings it to 2, which clears it as well.
// Answers after the stop are still counted, so YYY ends with a yes count of 1.
TEST_F(RateTest, AnswersAreCountedUntilTheyStopTheDialogForGood) {
    const CountingCase cases[] = {
        {"Y", 1, 0, 0},     {"YY", 0, 0, 1},     {"YYY", 1, 0, 1},   {"NNNN", 0, 4, 0},
        {"NNNNN", 0, 0, 1}, {"NNNNNN", 0, 1, 1}, {"YNNNN", 1, 4, 0}, {"NYNNNNY", 0, 0, 1},
    };
    for (const CountingCase& c : cases) {
        // All cases share one store and one list of opened addresses, so both are emptied before
        // each.
        for (auto key : {keys::RATE_CLICK, keys::RATE_CLICK_YES, keys::RATE_CLICK_NO}) Store::SetInt(key, 0);
        links->ForgetRequests();
        int rates = 0;
        for (const char* a = c.answers; *a; ++a) {
            if (*a == 'Y') {
                rate().User_RateUS_Click();
                ++rates;
            } else {
                rate().User_RateUS_Click_NO_Button();
            }
        }
        SCOPED_TRACE(c.answers);
        EXPECT_EQ(Store::GetInt(keys::RATE_CLICK_YES), c.yes);
        EXPECT_EQ(Store::GetInt(keys::RATE_CLICK_NO), c.no);
        EXPECT_EQ(Store::GetInt(keys::RATE_CLICK), c.stopped);
        EXPECT_EQ(static_cast<int>(links->opened().size()), rates)
            << "every rate answer opens the store page";
    }
}

TEST_F(RateTest, ANegativeCountFoundInTheStoreCountsFromZero) {
    // Counted on from -7, it would take twelve refusals to reach five.
    Store::SetInt(keys::RATE_CLICK_NO, -7);
    rate().User_RateUS_Click_NO_Button();
    EXPECT_EQ(Store::GetInt(keys::RATE_CLICK_NO), 1);
}

TEST_F(RateTest, AddressesCarryTheirValuesEncodedAndTheShareTextIsExact) {
    rate().User_RateUS_Click();
    rate().User_MoreGame_Click();
    rate().User_Share_TextURL();
    const std::string store = "https://play.google.com/store/apps/details?id=com.four%20trials%2Fgame";
    ASSERT_EQ(links->opened().size(), 2u);
    EXPECT_EQ(links->opened()[0], store);
    // The order of the calls above fixes the indexes: the rate page first, the developer page
    // second. Sharing goes to a list of its own.
    EXPECT_EQ(links->opened()[1],
              "https://play.google.com/store/apps/developer?id=Four%20Trials%20Games%20%26%20Co");
    ASSERT_EQ(links->shared().size(), 1u);
    EXPECT_EQ(links->shared()[0], "Download Four Trials from " + store + "&hl=en");
    EXPECT_EQ(log.Count("links: open " + store), 1) << "headless, the address is only logged";
}

}  // namespace
}  // namespace ft
