#include "shell/captions.hpp"

#include "platform/core/time.hpp"
#include "shell/access_settings.hpp"

namespace ft {

void Captions::Say(std::string_view caption) {
    if (instance && CaptionsShown()) instance->Show(caption);
}

void Captions::Show(std::string_view caption) {
    if (Caption_TXT) Caption_TXT->text = caption;
    if (Caption_Obj) Caption_Obj->SetActive(true);
    left_ = kShownSeconds;
}

void Captions::Update() {
    if (left_ <= 0) return;
    // Real time: the bridge holds game time at 0 before its start, the tug of war runs it double.
    left_ -= Time::unscaledDeltaTime;
    if (left_ <= 0 && Caption_Obj) Caption_Obj->SetActive(false);
}

}  // namespace ft
