#pragma once
// The two teams' member lists: what the match asks of them (the player team's last rope holder, the
// release of a beaten team at the cut). Buying and merging members builds on these lists.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace ft {

class GameObject;

class TW_GameManager : public Behaviour {
public:
    static inline Ref<TW_GameManager> instance;

    std::vector<Ref<GameObject>> playerParentList;
    std::vector<Ref<GameObject>> opponentParentList;
    std::vector<Ref<GameObject>> playerListForRope;

    // The last active entry of playerListForRope, or nullptr when none is active.
    GameObject* SetRopesLastPlayerPoint() const;
    // Hands the player team (true) or the opponents (false) back to the simulation.
    void FalseGravityOfPlayer(bool isPlayer);

protected:
    void Awake() override {
        if (!instance) instance = this;
    }
};

}  // namespace ft
