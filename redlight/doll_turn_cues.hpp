#pragma once
// Tells what the doll's song says without the sound: a caption when the song starts and stops, and a
// short flash over the screen as she turns to look.
#include "platform/core/component.hpp"

namespace ft {

class GameManager;

class DollTurnCues : public Behaviour {
public:
    Ref<GameManager> manager;

protected:
    void Update() override;

private:
    bool running_ = false;
    bool red_ = false;
};

}  // namespace ft
