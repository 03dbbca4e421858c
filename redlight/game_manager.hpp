/*
 * Declares the object the rest of the level meets in: the scene builder fills its public
 * references, runners and autoplay read its static light flags, and the player's runner calls it
 * to fire the shot and end the level. The base frame drives it through the overridden hooks, and
 * BeforeTimeShown forwards to HeadTime, so the light logic hangs on the frame's clock display.
 */
#pragma once
// The red-light, green-light manager: the level frame plus the level set-up, the doll's light cycle,
// the head and lasers, the shots and the remaining-players count.
#include <vector>

#include "platform/core/world.hpp"
#include "platform/render/text_mesh.hpp"
#include "shell/level_frame.hpp"

namespace ft {

class GameManager : public LevelFrame {
public:
    static const LevelFrameRules kRules;
    static inline Ref<GameManager> instance;
    // While true, a player walking inside the death zone is killed and the autoplay lets go of its
    // keys. Being static, it keeps its value from one manager to the next until something assigns
    // it.
    static inline bool headTime = false;
    // Harsher than headTime: inside the death zone it kills a player who stands still too.
    static inline bool headTimeFinish = false;

    float minutes = 1;
    Ref<Transform> Head;
    Ref<Text> timeText;
    Ref<AudioSource> dollSing;
    Ref<AudioSource> dollHeadOff;
    Ref<AudioSource> dollHeadOn;
    Prefab Bot;
    std::vector<Ref<GameObject>> AI_Spawn_POS;
    Ref<GameObject> JoyStic_Obj;
    Ref<GameObject> Tutorial_Obj;
    Ref<TextMesh> Timer_TXT;
    Ref<GameObject> GreenLight_Obj;
    Ref<GameObject> RedLight_Obj;
    Ref<GameObject> GreenLight_Obj_UI;
    Ref<GameObject> RedLight_Obj_UI;
    Ref<GameObject> Eye_Lazer_Obj;
    bool IS_Lazer = false;
    Ref<GameObject> Rain_Obj;
    Ref<GameObject> Snow_Obj;
    Ref<GameObject> Cutter_Blade_Obj;
    std::vector<Ref<GameObject>> Muzzel_Effect_Obj;
    std::vector<float> WalkTime;
    std::vector<float> StopTime;
    int TEMP_SQ = 0;
    Ref<Text> Remain_Kill_TXT;
    int Total_Player = 456;

    GameManager() : LevelFrame(kRules) {}

    void Tap_ToStart();
    void Shoot_Enemy();
    void HeadTime();
    void RotHead(float deg);
    void SpawnBots();

protected:
    void Awake() override { instance = this; }
    void Start() override;
    void Update() override;

    // The field counts minutes and the frame's time is in seconds, so the default of 1 gives 60.
    float FallbackTime() const override { return minutes * 60.0f; }
    void WriteTimeText(const std::string& text) override;
    void BeforeTimeShown() override { HeadTime(); }
    void OnGameOverEnd() override;
    void OnCompleteEnd() override;

private:
    Co LightCycle();
    Co TutorialHint();
    Co LaserSequence();
    void SetWeatherAndBlades(int32_t level);
    void StopSong();

    CoroutineHandle lightCycle_;
    char remainingText_[16] = {};
};

}  // namespace ft
