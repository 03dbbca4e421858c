/*
 * Makes the sound manager's object and one child object with an audio source for each effect, then
 * stores the sources in the manager's fields.
 */
#include "shell/sound_manager_builder.hpp"

#include "platform/audio/sound_synth.hpp"
#include "platform/core/world.hpp"
#include "shell/sound_manager.hpp"

namespace ft {
namespace {

AudioSource* MakeSource(GameObject* owner, SoundId sound, float volume = 1.0f, bool loop = false) {
    // As children of the manager's object, the sources share its fate: kept through scene loads
    // with the first manager, destroyed with a later copy.
    GameObject* holder = NewObject(std::string(Sounds::Name(sound)), owner->transform());
    auto* source = holder->AddComponent<AudioSource>();
    source->clip = Sounds::Get(sound);
    source->volume = volume;
    source->loop = loop;
    return source;
}

}  // namespace

// When a manager already lives, the one returned here is a copy that removes itself; use
// Sound_Manager::instance to play sounds.
Sound_Manager* BuildSoundManager() {
    GameObject* object = NewObject("Sound_Manager");
    auto* manager = object->AddComponent<Sound_Manager>();
    manager->BTN_click = MakeSource(object, SoundId::ButtonClick, 0.8f);
    manager->ADD_char = MakeSource(object, SoundId::Purchase);
    manager->MERGE_char = MakeSource(object, SoundId::Merge);
    manager->Money_Sound = MakeSource(object, SoundId::Money);
    manager->fallDown_Sound = MakeSource(object, SoundId::Fall);
    manager->lvl_Win_Sound = MakeSource(object, SoundId::LevelWin);
    manager->overDialog_Sound = MakeSource(object, SoundId::Failure);
    // The only looping source: once played, it sounds until something stops it.
    manager->tugWar_Grp_Sound = MakeSource(object, SoundId::Crowd, 0.7f, true);
    manager->tap_Sound = MakeSource(object, SoundId::Tap, 0.6f);
    manager->hit_Sound = MakeSource(object, SoundId::Thump);
    return manager;
}

}  // namespace ft
