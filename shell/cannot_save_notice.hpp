#pragma once
// On the loading screen: the store tries again to save what it could not, and while it still cannot, the
// player is told once (the log alone would leave them to lose their progress unaware).
#include "platform/core/component.hpp"
#include "platform/ui/text.hpp"

namespace ft {

class CannotSaveNotice : public Behaviour {
public:
    static constexpr const char* kText = "Progress cannot be saved right now";

    Ref<Text> message;

protected:
    void Start() override;
};

}  // namespace ft
