#pragma once
// The two teams' member lists: what the match asks of them (the player team's last rope holder, the
// release of a beaten team at the cut) and what the shop does with them (a new member in the first
// empty slot, the merge of two equal members into one of the next grade, the purchase buttons' states).
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/core/world.hpp"

namespace ft {

class GameObject;
class Transform;
class TugWarPeople;

class TW_GameManager : public Behaviour {
public:
    static inline Ref<TW_GameManager> instance;
    static constexpr float kMergeSeconds = 0.1f;

    std::vector<Ref<GameObject>> playerParentList;
    std::vector<Ref<GameObject>> opponentParentList;
    std::vector<Ref<GameObject>> playerListForRope;
    Prefab mergeParticle_1;
    Prefab mergeParticle_2;

    // The last active entry of playerListForRope, or nullptr when none is active.
    GameObject* SetRopesLastPlayerPoint() const;
    // Hands the player team (true) or the opponents (false) back to the simulation.
    void FalseGravityOfPlayer(bool isPlayer);
    // The filled slots of the player's team.
    int GetActivePlayersCount() const;

    // A level-1 member in the first empty slot; then the buttons' states.
    void CheckAndAddPlayer();
    // Starts the merge of the first pair: the merged-away member's slot empties and the kept one's
    // new grade is stored at once; it shows its new look kMergeSeconds later.
    void CheckForMerge();
    // The merge button's state; true when a merge can be bought.
    bool CheckMergeAvailableOrNot();
    // The add button's state, then the merge button's.
    void CheckButtonActiveAndInactive();
    Co WaitForMerge(Ref<GameObject> playerOfI, int playerA);
    void GenerateParticleAndPlayOnce(const Prefab& GenerateObject, const char* nameToSet,
                                     Transform* parentObject, Vec3 localPos, Vec3 localScl,
                                     float destroyTime);

    // What a purchase checks before it charges: a free slot, or a pair, and no merge under way.
    bool CanAddPlayer() const;
    bool CanMerge() const;
    bool merging() const { return merging_; }

protected:
    void Awake() override {
        if (!instance) instance = this;
    }
    void Start() override { CheckButtonActiveAndInactive(); }

private:
    struct Pair {
        int i = -1, j = -1;
    };
    // The first two active members of the same grade below the top grade; i comes before j.
    Pair FindMergePair() const;
    TugWarPeople* MemberAt(int index) const;

    bool merging_ = false;
};

}  // namespace ft
