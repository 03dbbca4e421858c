#pragma once
// The cookie-carving manager: the level frame plus the cookie choice, the pieces' shared effects,
// the camera's field-of-view ease and the caught sequence that hands over to the execution.
#include <vector>

#include "platform/core/world.hpp"
#include "shell/level_frame.hpp"

namespace ft {

class Camera;

class Cookie_Game_Manager : public LevelFrame {
public:
    static const LevelFrameRules kRules;
    static inline Ref<Cookie_Game_Manager> instance;
    static constexpr float kSetUpFieldOfView = 75.0f;
    static constexpr float kPlayFieldOfView = 60.0f;
    static constexpr float kZoomRate = 3.0f;

    Ref<Text> Timer_TXT;
    Ref<GameObject> Main_Cam_Obj;
    std::vector<Ref<GameObject>> All_Cookie_Obj;
    Prefab Break_Particle_Obj;
    Ref<AudioSource> CookieBreak_sound;
    Ref<GameObject> Kill_Player_Function_Obj;
    Ref<AudioSource> Player_Sad_Sound;

    Cookie_Game_Manager() : LevelFrame(kRules) {}

    // The start action: one random cookie shown, the play panel up, the clock started.
    void BT_Select_Cookie();
    // The cookie shown by BT_Select_Cookie, or nullptr before the choice.
    GameObject* chosenCookie() const { return chosen_.get(); }

protected:
    void Awake() override { instance = this; }
    void Start() override;
    void Update() override;

    void WriteTimeText(const std::string& text) override;
    void TurnTimerRed() override;
    void OnCaught() override;

private:
    Camera* MainCamera() const;
    void EaseFieldOfView();

    Ref<GameObject> chosen_;
};

}  // namespace ft
