#pragma once
// On the loading screen: tells the player, not only the log, when the next scene is not in this build.
#include "platform/core/component.hpp"
#include "platform/ui/text.hpp"

namespace ft {

class UnknownSceneNotice : public Behaviour {
public:
    Ref<Text> message;

protected:
    void Update() override;

private:
    bool shown_ = false;
};

}  // namespace ft
