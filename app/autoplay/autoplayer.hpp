#pragma once
// The game playing itself as a careful player would, through the same input a person uses: taps on
// buttons and the arrow keys that steer the joystick. Prints one line per level played.
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "platform/core/math.hpp"

namespace ft {

class GameManager;
class World;

class Autoplayer {
public:
    Autoplayer(World& world, std::function<Vec2()> screenSize, std::ostream& out);

    // Decides this frame's input; call before the frame's Input::BeginFrame.
    void BeforeFrame();
    // True once play cannot go on (the loading screen cannot open the next scene).
    bool finished() const { return finished_; }
    int levelsPlayed() const { return levelsPlayed_; }
    int levelsWon() const { return levelsWon_; }

    static constexpr double kStuckSeconds = 5.0;

private:
    void OnSceneChanged();
    void PlayRedLight();
    void FinishLevel(bool won, std::string_view caption);
    bool PressButton(std::string_view path);
    void HoldForward(bool hold);
    // -1 left, 0 straight, 1 right.
    int SidestepFor(const GameManager& manager) const;
    void HoldSideways(int direction);

    World& world_;
    std::function<Vec2()> screenSize_;
    std::ostream& out_;
    std::string scene_;
    double sceneStart_ = 0;
    bool tapped_ = false;
    bool holdingForward_ = false;
    int sideways_ = 0;
    bool levelReported_ = false;
    double endSeen_ = -1;
    int levelsPlayed_ = 0;
    int levelsWon_ = 0;
    bool finished_ = false;
};

}  // namespace ft
