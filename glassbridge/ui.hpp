#pragma once
// The bridge's start controller: holds game time still until the start button, counts down, hands
// the controls to the player, sets the level running and releases the walking bots one by one.
#include <cstdint>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/text.hpp"

namespace ft {

class UI : public Behaviour {
public:
    static constexpr float kCountdownSeconds = 3.8f;
    static constexpr float kReleaseInterval = 4.0f;

    Ref<GameObject> Player;
    Ref<GameObject> CountdownObject;
    Ref<Text> Countdown;
    float TimeLeft = 4;
    bool isStarted = false;
    std::vector<Ref<GameObject>> ALL_AI_BOT;
    int32_t TEMP_BOT = 0;

    // Starts the countdown; the start button acts once.
    void PlayGame();
    Co StartGame();
    Co Wait_Start_BOT_AI();
    void PlayAgain();
    void ExitGame();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void HandOverToPlayer();
    void ReleaseBot(size_t index);

    int shownSeconds_ = -2;  // what the countdown text says: whole seconds, -1 for "GO!"
};

}  // namespace ft
