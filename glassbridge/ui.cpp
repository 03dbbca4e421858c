/*
 * Takes the bridge from a frozen scene to a running level. PlayGame starts a coroutine that frees
 * game time and waits while Update counts down, after which HandOverToPlayer opens the controls
 * and starts the coroutine that releases the bots in list order.
 */
#include "glassbridge/ui.hpp"

#include <string>

#include "glassbridge/ai_walking_jump.hpp"
#include "glassbridge/glass_game_manager.hpp"
#include "glassbridge/player.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/application.hpp"
#include "platform/core/time.hpp"
#include "platform/core/world.hpp"

namespace ft {

// The first object tagged as the player is taken; with none, the reference stays empty and the
// hand-over skips its player steps.
void UI::Awake() {
    for (const auto& o : World::Current().objects())
        if (o->CompareTag("Player")) {
            Player = o.get();
            break;
        }
}

void UI::Start() {
    // Game time, physics and every timed sequence of the scene stand still until the start button.
    Time::timeScale = 0;
}

void UI::Update() {
    if (!isStarted) return;
    TimeLeft -= Time::deltaTime;
    // Negatives are tested first because the cast truncates toward zero: -0.4 would show as 0. A
    // time of 3.9 shows 3.
    const int shown = TimeLeft < 0 ? -1 : static_cast<int>(TimeLeft);
    if (shown == shownSeconds_ || !Countdown) return;
    shownSeconds_ = shown;
    Countdown->text = shown < 0 ? "GO!" : std::to_string(shown);
}

void UI::PlayGame() {
    if (isStarted) return;
    StartCoroutine(StartGame());
}

Co UI::StartGame() {
    // Has to come before the wait below, which runs on game time and would not end while that
    // stands still.
    Time::timeScale = 1;
    if (CountdownObject) CountdownObject->SetActive(true);
    isStarted = true;
    co_await WaitForSeconds{kCountdownSeconds};
    HandOverToPlayer();
}

void UI::HandOverToPlayer() {
    if (Player)
        if (auto* animator = Player->GetComponentInChildren<Animator>(true)) animator->SetBool("Idle2", true);
    StartCoroutine(Wait_Start_BOT_AI());
    auto& manager = Glass_GameManager::instance;
    if (manager) StartCoroutine(manager->Wait_Clock_Sound());
    if (CountdownObject) CountdownObject->SetActive(false);
    // The member named Player hides the class of the same name here, hence the qualified
    // ft::Player.
    if (Player)
        if (auto* player = Player->GetComponent<ft::Player>()) player->ISGAME_Running = true;
    // Player::CanJump needs this flag as well as the player's own.
    if (manager) manager->IS_GAME_RUNNING = true;
}

Co UI::Wait_Start_BOT_AI() {
    while (TEMP_BOT >= 0 && static_cast<size_t>(TEMP_BOT) < ALL_AI_BOT.size()) {
        ReleaseBot(static_cast<size_t>(TEMP_BOT));
        // Ends on the last entry without a further wait: three bots go at 0, 4 and 8 seconds, and
        // TEMP_BOT stays at 2, a valid index.
        if (static_cast<size_t>(TEMP_BOT) + 1 >= ALL_AI_BOT.size()) co_return;
        ++TEMP_BOT;
        co_await WaitForSeconds{kReleaseInterval};
    }
}

void UI::ReleaseBot(size_t index) {
    // An entry that is empty, or whose bot has already fallen, keeps its turn and releases nothing.
    const Ref<GameObject>& bot = ALL_AI_BOT[index];
    if (!bot) return;
    if (auto* walker = bot->GetComponent<AI_Walking_Jump>()) walker->Run_AI_Anim();
}

void UI::PlayAgain() {
    SceneManager::LoadScene("Loading");
}

void UI::ExitGame() {
    Application::Quit();
}

}  // namespace ft
