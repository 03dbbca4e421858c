#pragma once
// The one shared sound manager: it survives scene loads and plays the effects several scenes need.
#include "platform/audio/audio_source.hpp"
#include "platform/core/component.hpp"

namespace ft {

class Sound_Manager : public Behaviour {
public:
    static inline Ref<Sound_Manager> instance;

    Ref<AudioSource> BTN_click;
    Ref<AudioSource> ADD_char;
    Ref<AudioSource> MERGE_char;
    Ref<AudioSource> Money_Sound;
    Ref<AudioSource> fallDown_Sound;
    Ref<AudioSource> lvl_Win_Sound;
    Ref<AudioSource> overDialog_Sound;
    Ref<AudioSource> tugWar_Grp_Sound;
    Ref<AudioSource> tap_Sound;  // under a tap's ripple
    Ref<AudioSource> hit_Sound;  // under a hit's flash and a shake

    void BT_CLICK_Sound() { PlayFromStart(BTN_click); }
    void BT_Add_Char_Sound() { PlayFromStart(ADD_char); }
    void BT_Merge_Sound() { PlayFromStart(MERGE_char); }
    void BT_Money_Sound() { PlayFromStart(Money_Sound); }
    void Fall_Down_Sound() { PlayFromStart(fallDown_Sound); }
    void LEVEL_Win_Sound() { PlayFromStart(lvl_Win_Sound); }
    void Fail_Dialog_Sound() { PlayFromStart(overDialog_Sound); }
    void TugWar_Group_Sound() { PlayFromStart(tugWar_Grp_Sound); }
    void Tap_Ripple_Sound() { PlayFromStart(tap_Sound); }
    // A volley of shots reads as one blow: a thump still sounding is not started again.
    void Hit_Thump_Sound() {
        if (hit_Sound && !hit_Sound->isPlaying()) hit_Sound->Play();
    }
    // One short vibration, only when the vibration switch holds exactly 1.0.
    void Vibrate_Call();

protected:
    void Awake() override;

private:
    static void PlayFromStart(const Ref<AudioSource>& source) {
        if (source) source->Play();
    }
};

}  // namespace ft
