#include "redlight/doll_turn_cues.hpp"

#include "redlight/game_manager.hpp"
#include "shell/captions.hpp"
#include "shell/screen_flash.hpp"

namespace ft {

void DollTurnCues::Update() {
    if (!manager) return;
    const bool running = manager->IS_GAME_RUNNING;
    const bool red = GameManager::headTime;
    // The song starts with the tap and with every green phase, and stops as every red one begins.
    if (running && (!running_ || red != red_)) {
        if (red) {
            Captions::Say("The song stops: freeze!");
            ScreenFlash::Flash();
        } else {
            Captions::Say("\xE2\x99\xAA The doll sings: run!");
        }
    }
    running_ = running;
    red_ = red;
}

}  // namespace ft
