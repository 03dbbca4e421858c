#include "dressing/environment_manager.hpp"

#include "platform/store/store.hpp"

namespace ft {

void EnvironmentManager::Awake() {
    if (!instance) instance = this;
}

void EnvironmentManager::OnEnable() {
    if (!Store::HasKey(ENVIRONMENT_PREFS)) Store::SetInt(ENVIRONMENT_PREFS, 0);
    SetEnvironment();
}

void EnvironmentManager::SetEnvironment() {
    for (const Ref<GameObject>& set : environmentObjects)
        if (set) set->SetActive(false);
    // Negative values are never written by the game, but one found must not pick a set that is not there.
    const int32_t stored = Store::GetInt(ENVIRONMENT_PREFS);
    if (stored < 0 || stored >= kSets) Store::SetInt(ENVIRONMENT_PREFS, 0);
    const auto e = static_cast<size_t>(Store::GetInt(ENVIRONMENT_PREFS));
    if (e < environmentObjects.size() && environmentObjects[e]) environmentObjects[e]->SetActive(true);
    if (e < environmentSkybox.size()) RenderSettings::skybox = environmentSkybox[e];
}

}  // namespace ft
