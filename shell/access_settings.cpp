/*
 * Reads, defaults and changes the two stored access switches. The free functions go to the store
 * on every call and cache nothing, so a press counts from the next read. Access_ON_Off writes the
 * new value first and then has CheckAccess rebuild both labels from the store.
 */
#include "shell/access_settings.hpp"

#include "platform/store/store.hpp"
#include "shell/saved_keys.hpp"
#include "shell/sound_manager.hpp"

namespace ft {

CaptionMode StoredCaptionMode() {
    const float stored = Store::GetFloat(keys::CAPTIONS);
    if (stored == Access_Settings_Manager::kCaptionsAlways) return CaptionMode::Always;
    if (stored == Access_Settings_Manager::kCaptionsNever) return CaptionMode::Never;
    // Also takes in unknown numbers: a stored 3 behaves like 2.
    return CaptionMode::WithSoundOff;
}

bool CaptionsShown() {
    switch (StoredCaptionMode()) {
        case CaptionMode::Always:
            return true;
        case CaptionMode::Never:
            return false;
        case CaptionMode::WithSoundOff:
            break;
    }
    // Reached only in WithSoundOff mode: a stored volume of exactly 0 shows captions, 0.5 does
    // not.
    return Store::GetFloat(keys::Sound_Volume) == 0.0f;
}

bool ReducedMotion() {
    return Store::GetFloat(keys::REDUCED_MOTION) == 1.0f;
}

void Access_Settings_Manager::Start() {
    // A marker of its own: players who saved the sound switches before these existed get them too.
    if (Store::GetInt(keys::ACCESS_DEFAULT_ValueSET) == 0) {
        Store::SetFloat(keys::CAPTIONS, kCaptionsWithSoundOff);
        Store::SetFloat(keys::REDUCED_MOTION, 0.0f);
        // Once this is nonzero, later starts leave the player's own choices alone.
        Store::SetInt(keys::ACCESS_DEFAULT_ValueSET, 100);
    }
    CheckAccess();
}

void Access_Settings_Manager::CheckAccess() {
    if (Captions_TXT) {
        switch (StoredCaptionMode()) {
            case CaptionMode::Always:
                Captions_TXT->text = "Captions: on";
                break;
            case CaptionMode::Never:
                Captions_TXT->text = "Captions: off";
                break;
            case CaptionMode::WithSoundOff:
                Captions_TXT->text = "Captions: when muted";
                break;
        }
    }
    if (Motion_TXT) Motion_TXT->text = ReducedMotion() ? "Reduced motion: on" : "Reduced motion: off";
}

void Access_Settings_Manager::Access_ON_Off(std::string_view str) {
    if (Sound_Manager::instance) Sound_Manager::instance->BT_CLICK_Sound();
    if (str == "CAPTIONS") {
        // Steps from the decoded mode, not the raw number, so an unknown stored value moves on to
        // always and rejoins the cycle.
        switch (StoredCaptionMode()) {
            case CaptionMode::WithSoundOff:
                Store::SetFloat(keys::CAPTIONS, kCaptionsAlways);
                break;
            case CaptionMode::Always:
                Store::SetFloat(keys::CAPTIONS, kCaptionsNever);
                break;
            case CaptionMode::Never:
                Store::SetFloat(keys::CAPTIONS, kCaptionsWithSoundOff);
                break;
        }
    } else if (str == "MOTION") {
        // Only exactly 1 reads as on, so another value, such as 0.5, flips to 1.
        Store::SetFloat(keys::REDUCED_MOTION, ReducedMotion() ? 0.0f : 1.0f);
    }
    CheckAccess();
}

}  // namespace ft
