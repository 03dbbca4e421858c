#pragma once
// The glass-bridge manager: the level frame with the bridge's row of rules, its start button, the
// fall sound at game over and the player hidden with the failure dialog.
#include "platform/audio/audio_source.hpp"
#include "platform/render/text_mesh.hpp"
#include "platform/ui/text.hpp"
#include "shell/level_frame.hpp"

namespace ft {

class Glass_GameManager : public LevelFrame {
public:
    static const LevelFrameRules kRules;
    static inline Ref<Glass_GameManager> instance;

    Ref<GameObject> player_Obj;
    Ref<Text> Timer_TXT;
    Ref<TextMesh> Envi_Timer_TXT;
    Ref<AudioSource> FallDown_sound;
    Ref<AudioSource> TapTo_Move_Sound;

    Glass_GameManager() : LevelFrame(kRules) {}

    // The start button: the countdown begins, the start panel gives way to the in-play panel.
    void BT_TAP_TO_Start();

protected:
    void Awake() override { instance = this; }
    void Start() override;
    void Update() override { LevelFrameStep(); }

    void WriteTimeText(const std::string& text) override;
    void TurnTimerRed() override;
    void OnGameOverBegin() override;
    void OnFailDialogShown() override;
};

}  // namespace ft
