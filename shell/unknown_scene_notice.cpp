/*
 * Puts the name of a scene the world does not know into the message text, once per component.
 */
#include "shell/unknown_scene_notice.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"

namespace ft {

void UnknownSceneNotice::Update() {
    const std::string& missing = gameObject()->world().unknownScene();
    if (shown_ || missing.empty() || !message) return;
    shown_ = true;
    message->text = "\"" + missing + "\" is not in this build yet";
}

}  // namespace ft
