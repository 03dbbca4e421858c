/*
 * Runs the red light, green light round: it spawns the bots, switches between song and silence,
 * turns the doll's head and counts the remaining players. The light cycle is a coroutine that
 * restarts itself and flips the static headTime flag; the bots and the head code read that flag
 * rather than being called. Each cycle takes its green and red lengths from the same index of
 * WalkTime and StopTime, so the two lists must match in size.
 */
#include "redlight/game_manager.hpp"

#include <cstdio>

#include "platform/anim/character_number.hpp"
#include "platform/core/application.hpp"
#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "platform/particles/particle_system.hpp"
#include "platform/store/store.hpp"
#include "redlight/bot_ai.hpp"
#include "shell/captions.hpp"
#include "shell/feedback.hpp"
#include "shell/saved_counter.hpp"
#include "shell/saved_keys.hpp"

namespace ft {
namespace {

// The remaining count is never shot below this, and it is the count set on completion.
constexpr int kFinalPlayers = 128;

}  // namespace

const LevelFrameRules GameManager::kRules{
    .levelKey = keys::LEVEL_NUMBER,
    .atZero = AtZeroTime::ShowZero,
    .overPlaysGameoverSound = true,
    .overWait = 2.0f,
    .completeWait = 2.0f,
};

void GameManager::Start() {
    Total_Player = 456;
    const int32_t level = ReadNonNegative(keys::LEVEL_NUMBER);
    // Levels 0 and 1 keep to the first timing entry; later levels start at a random one and step
    // on from there.
    TEMP_SQ = level < 2 ? 0 : Random::Range(0, static_cast<int>(WalkTime.size()));
    headTime = false;
    headTimeFinish = false;
    SpawnBots();
    IS_SkipLVL = false;
    RotHead(0);
    SetWeatherAndBlades(level);
    SetUpLevel();
    Application::neverSleep = true;
}

void GameManager::SetWeatherAndBlades(int32_t level) {
    // Level 4 has rain and blades, level 5 snow and blades, and level 3 blades alone.
    if (Rain_Obj) Rain_Obj->SetActive(level == 1 || level == 4);
    if (Snow_Obj) Snow_Obj->SetActive(level == 2 || level == 5);
    if (Cutter_Blade_Obj) Cutter_Blade_Obj->SetActive(level >= 3);
}

void GameManager::SpawnBots() {
    for (size_t i = 0; i < AI_Spawn_POS.size(); ++i) {
        const Transform* spawn = AI_Spawn_POS[i]->transform();
        GameObject* bot = Instantiate(Bot, spawn->position(), spawn->rotation());
        if (auto* ai = bot->GetComponent<BotAI>()) ai->AI_ID = static_cast<int>(i);
        // Bots are numbered upward from the one after the player's number, so none shares it.
        SetCharacterNumber(bot, kPlayerNumber + 1 + static_cast<int>(i));
    }
}

void GameManager::Update() {
    LevelFrameStep();
    if (Remain_Kill_TXT) {
        std::snprintf(remainingText_, sizeof remainingText_, "%d", Total_Player);
        // The label is written only when the number changes, so its string stays untouched on
        // other frames.
        if (Remain_Kill_TXT->text != remainingText_) Remain_Kill_TXT->text = remainingText_;
    }
}

void GameManager::WriteTimeText(const std::string& text) {
    if (timeText) timeText->text = text;
    if (Timer_TXT) Timer_TXT->text = text;
}

void GameManager::Tap_ToStart() {
    IS_GAME_RUNNING = true;
    headTime = false;
    headTimeFinish = false;
    if (dollSing && !dollSing->isPlaying()) dollSing->Play();
    StartCoroutine(TutorialHint());
    // The handle is kept so that a game over can stop the cycle in the middle of a wait.
    lightCycle_ = StartCoroutine(LightCycle());
}

Co GameManager::TutorialHint() {
    if (Tutorial_Obj) Tutorial_Obj->SetActive(true);
    co_await WaitForSeconds{3.0f};
    if (Tutorial_Obj) Tutorial_Obj->SetActive(false);
}

Co GameManager::LightCycle() {
    if (!IS_GAME_RUNNING) co_return;
    headTime = false;
    // Copied once, so the whole cycle uses one pair of times.
    const size_t entry = static_cast<size_t>(TEMP_SQ);
    if (dollSing) {
        // On the first cycle the tap has already started the song, so this cue is heard only from
        // the second green phase on. The pitch below follows the phase: a 3 second green gives 6 /
        // 3 = 2, double speed.
        if (!dollSing->isPlaying() && dollHeadOff) dollHeadOff->Play();
        // The song lasts 6 s at pitch 1, so this pitch makes it span the green phase exactly.
        dollSing->pitch = 6.0f / WalkTime[entry];
        dollSing->Play();
    }
    co_await WaitForSeconds{WalkTime[entry]};
    headTime = true;
    if (dollHeadOn) dollHeadOn->Play();
    StopSong();
    co_await WaitForSeconds{StopTime[entry]};
    // Past the last entry the index wraps to 0; below level 2 the same pair repeats.
    if (ReadNonNegative(keys::LEVEL_NUMBER) >= 2)
        TEMP_SQ = TEMP_SQ + 1 < static_cast<int>(WalkTime.size()) ? TEMP_SQ + 1 : 0;
    // Each restart stores a new handle, since the old one belongs to the cycle now ending.
    lightCycle_ = StartCoroutine(LightCycle());
}

void GameManager::HeadTime() {
    if (timeValue <= 0) {
        // Set before the game over call, so that bots still in the zone are shot even if they
        // stand still.
        headTimeFinish = true;
        RotHead(180);
        GameOver();
        return;
    }
    if (headTime) {
        RotHead(180);
        // This runs repeatedly during red, so the flag starts the laser once per phase; green
        // clears it.
        if (!IS_Lazer) {
            IS_Lazer = true;
            StartCoroutine(LaserSequence());
        }
        return;
    }
    RotHead(0);
    if (IS_Lazer) {
        IS_Lazer = false;
        if (Eye_Lazer_Obj) Eye_Lazer_Obj->SetActive(false);
    }
}

Co GameManager::LaserSequence() {
    if (Eye_Lazer_Obj) Eye_Lazer_Obj->SetActive(true);
    co_await WaitForSeconds{3.0f};
    if (Eye_Lazer_Obj) Eye_Lazer_Obj->SetActive(false);
}

void GameManager::RotHead(float deg) {
    if (Head) {
        Vec3 euler = Head->eulerAngles();
        euler.y = deg;
        // Each call covers only part of the turn, about a tenth at 60 frames a second, so the head
        // needs repeated calls to come round. The lamps below switch at once.
        Head->SetRotation(Nlerp(Head->rotation(), EulerToQuat(euler), Time::deltaTime * 6.0f));
    }
    // The exact comparison holds because callers pass only 0 or 180.
    const bool red = deg == 180.0f;
    if (RedLight_Obj) RedLight_Obj->SetActive(red);
    if (RedLight_Obj_UI) RedLight_Obj_UI->SetActive(red);
    if (GreenLight_Obj) GreenLight_Obj->SetActive(!red);
    if (GreenLight_Obj_UI) GreenLight_Obj_UI->SetActive(!red);
}

void GameManager::Shoot_Enemy() {
    Captions::Say("A shot: a runner who moved is out");
    Feedback::Shake(Blow::Shot);
    if (!Muzzel_Effect_Obj.empty()) {
        const auto& gun = Muzzel_Effect_Obj[static_cast<size_t>(
            Random::Range(0, static_cast<int>(Muzzel_Effect_Obj.size())))];
        if (gun)
            if (auto* flash = gun->GetComponentInChildren<ParticleSystem>(true)) flash->Play();
    }
    // One shot stands for many runners. From 140, a loss of 25 would give 115, which is raised to
    // 128.
    if (Total_Player > kFinalPlayers) {
        Total_Player -= Random::Range(20, 30);
        if (Total_Player <= kFinalPlayers) Total_Player = kFinalPlayers;
    }
}

void GameManager::StopSong() {
    if (dollSing && dollSing->isPlaying()) dollSing->Stop();
}

void GameManager::OnGameOverEnd() {
    // Without this the waiting cycle would go on to its next phase after the game had ended.
    StopCoroutine(lightCycle_);
    StopSong();
}

void GameManager::OnCompleteEnd() {
    Total_Player = kFinalPlayers;
    StopSong();
}

}  // namespace ft
