#pragma once
// A manager with only the shared level frame and the rules it is given (by default a clock, game over
// at zero, a restart through "Loading"); it counts what the frame asks of it.
#include <string>
#include <string_view>

#include "shell/level_frame.hpp"

namespace ft::testing {

inline constexpr std::string_view kLevelKey = "TEST_LEVEL_NUMBER";

class FrameOnlyManager : public LevelFrame {
public:
    static inline const LevelFrameRules kRules{.levelKey = kLevelKey,
                                               .atZero = AtZeroTime::GameOver,
                                               .clockSounds = true,
                                               .overWait = 1.0f,
                                               .completeWait = 1.0f};
    explicit FrameOnlyManager(const LevelFrameRules& rules = kRules) : LevelFrame(rules) {}

    void BeginLevel() {
        IS_GAME_RUNNING = true;
        StartCoroutine(Wait_Clock_Sound());
    }
    std::string shownTime;
    int timesShown = 0;
    int timesTurnedRed = 0;
    int timesCaught = 0;

protected:
    void Start() override { SetUpLevel(); }
    void Update() override { LevelFrameStep(); }
    void WriteTimeText(const std::string& text) override {
        shownTime = text;
        ++timesShown;
    }
    void TurnTimerRed() override { ++timesTurnedRed; }
    void OnCaught() override { ++timesCaught; }
};

}  // namespace ft::testing
