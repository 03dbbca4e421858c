#pragma once
// A volume where a walking bot jumps: it picks the bot's landing point on the next row, at even odds
// between the two, and kicks the bot upward.
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"

namespace ft {

class AI_Jump_Trigger : public Behaviour {
public:
    static constexpr float kKick = 150;

    Ref<GameObject> Target1;
    Ref<GameObject> Target2;

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace ft
