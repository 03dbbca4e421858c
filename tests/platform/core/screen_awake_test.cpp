#include "platform/core/screen_awake.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace ft {
namespace {

class RecordingSaver final : public ScreenSaver {
public:
    explicit RecordingSaver(std::vector<bool>& calls) : calls_(calls) {}
    void SetAllowed(bool allowed) override { calls_.push_back(allowed); }

private:
    std::vector<bool>& calls_;
};

// A run as the loop sees it: the loading screen, a scene that asks the screen to stay awake, the player
// switching away and back, then the end of the program.
TEST(ScreenAwake, FollowsTheSettingAndThePauseAndGivesTheScreenBackAtExit) {
    std::vector<bool> calls;
    {
        ScreenAwake awake(std::make_unique<RecordingSaver>(calls));
        struct Step {
            bool neverSleep, paused;
            std::vector<bool> callsAfter;
        } steps[] = {
            {false, false, {true}},                     // loading: the desktop's rules
            {true, false, {true, false}},               // a level asks: held off
            {true, false, {true, false}},               // every frame the same: SDL left alone
            {true, true, {true, false, true}},          // in the background: allowed
            {true, false, {true, false, true, false}},  // back in front: held off again
        };
        for (const Step& s : steps) {
            awake.Update(s.neverSleep, s.paused);
            EXPECT_EQ(calls, s.callsAfter) << "neverSleep " << s.neverSleep << ", paused " << s.paused;
        }
    }
    EXPECT_EQ(calls, (std::vector<bool>{true, false, true, false, true})) << "allowed again at exit";
}

}  // namespace
}  // namespace ft
