#pragma once
// One line of text that tells what a sound says about the rules ("The song stops: freeze!"), shown
// for a short while whenever the captions switch allows it. One per scene, reached through instance.
#include <string_view>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/text.hpp"

namespace ft {

class Captions : public Behaviour {
public:
    static constexpr float kShownSeconds = 2.0f;
    static inline Ref<Captions> instance;

    Ref<GameObject> Caption_Obj;  // hidden between captions
    Ref<Text> Caption_TXT;

    // Shows the caption when the scene has captions and the switch allows them; replaces the one shown.
    static void Say(std::string_view caption);

protected:
    void Awake() override { instance = this; }
    void Update() override;

private:
    void Show(std::string_view caption);

    float left_ = 0;
};

}  // namespace ft
