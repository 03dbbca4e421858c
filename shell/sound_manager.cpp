/*
 * Keeps the first sound manager through scene loads, and vibrates if the saved switch allows it.
 */
#include "shell/sound_manager.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/sdk/haptics.hpp"
#include "platform/store/store.hpp"
#include "shell/saved_keys.hpp"

namespace ft {

void Sound_Manager::Awake() {
    if (!instance) {
        instance = this;
        DontDestroyOnLoad(gameObject());
    } else if (instance->gameObject() != gameObject()) {
        // The whole object goes, and with it the audio sources the builder hangs below it.
        Destroy(gameObject());
    }
}

void Sound_Manager::Vibrate_Call() {
    if (Store::GetFloat(keys::VIBRATION) == 1.0f && Haptics::instance()) Haptics::instance()->Vibrate();
}

}  // namespace ft
