#include "tugofwar/tw_game_manager.hpp"

#include "platform/core/game_object.hpp"
#include "tugofwar/tug_war_people.hpp"

namespace ft {

GameObject* TW_GameManager::SetRopesLastPlayerPoint() const {
    for (auto it = playerListForRope.rbegin(); it != playerListForRope.rend(); ++it)
        if (*it && (*it)->activeInHierarchy()) return it->get();
    return nullptr;
}

void TW_GameManager::FalseGravityOfPlayer(bool isPlayer) {
    for (const Ref<GameObject>& member : isPlayer ? playerParentList : opponentParentList)
        if (member)
            if (auto* people = member->GetComponent<TugWarPeople>()) people->resetRigidBody();
}

}  // namespace ft
