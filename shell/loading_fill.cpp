#include "shell/loading_fill.hpp"

#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "platform/core/world.hpp"
#include "platform/store/store.hpp"
#include "shell/saved_keys.hpp"

namespace ft {

void Loading_Fill::Start() {
    // A mini-game may have left time stopped or doubled; the bar must fill at its normal pace.
    Time::timeScale = 1;
    StartCoroutine(FillBar());
}

void Loading_Fill::Update() {
    if (Loading_FillBar) Loading_FillBar->SetFillAmount(Fill_Value / 100);
}

Co Loading_Fill::FillBar() {
    co_await WaitForSeconds{0.01f};
    Fill_Value += 1;
    if (Fill_Value < 98) {
        StartCoroutine(FillBar());
        co_return;
    }
    OpenSavedScene();
}

void Loading_Fill::OpenSavedScene() {
    if (All_Scene_name.empty()) {
        Log::Error("loading screen: its scene list is empty; nothing to open");
        return;
    }
    const int32_t index = Store::GetInt(keys::LOAD_SCENE_NUMBER);
    // The game never stores a negative index; one found is repaired like an index past the end.
    if (index >= 0 && index < static_cast<int64_t>(All_Scene_name.size())) {
        SceneManager::LoadScene(All_Scene_name[static_cast<size_t>(index)]);
        return;
    }
    SceneManager::LoadScene(All_Scene_name.front());
    Store::SetInt(keys::LOAD_SCENE_NUMBER, 0);
}

}  // namespace ft
