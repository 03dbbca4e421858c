/*
 * Keeps the roster of both teams and runs the shop's add and merge actions on the player's slots.
 * An add shows the first free slot at grade 1. A merge finds two members of equal grade, stores
 * the result at once, and reveals the new grade after a short effect. The merging_ flag spans that
 * wait and makes both availability checks answer no, so the team cannot change halfway through.
 */
#include "tugofwar/tw_game_manager.hpp"

#include "platform/core/game_object.hpp"
#include "platform/store/store.hpp"
#include "tugofwar/tug_war_people.hpp"
#include "tugofwar/tw_ui_manager.hpp"

namespace ft {
namespace {

// Offset from the member's origin at its feet, about the middle of a body 180 tall.
const Vec3 kEffectAt{0, 95, 0};
const Vec3 kEffectScale1{65, 65, 65};
const Vec3 kEffectScale2{120, 120, 120};
constexpr float kEffectSeconds = 1.0f;

// An empty or destroyed reference counts as inactive, so callers need no null check of their own.
bool Active(const Ref<GameObject>& member) {
    return member && member->activeInHierarchy();
}

}  // namespace

// Despite its name this changes nothing. The list runs from front to back, so walking it in
// reverse finds the rearmost active member's hands; the result is null when no member is active.
GameObject* TW_GameManager::SetRopesLastPlayerPoint() const {
    for (auto it = playerListForRope.rbegin(); it != playerListForRope.rend(); ++it)
        if (*it && (*it)->activeInHierarchy()) return it->get();
    return nullptr;
}

// True picks the player's team and false the opponents. The change to each body is made by the
// member's resetRigidBody.
void TW_GameManager::FalseGravityOfPlayer(bool isPlayer) {
    for (const Ref<GameObject>& member : isPlayer ? playerParentList : opponentParentList)
        if (member)
            if (auto* people = member->GetComponent<TugWarPeople>()) people->resetRigidBody();
}

int TW_GameManager::GetActivePlayersCount() const {
    int count = 0;
    for (const Ref<GameObject>& member : playerParentList) count += Active(member);
    return count;
}

// The index is not range checked and must lie within playerParentList. A slot with no object or no
// TugWarPeople yields null.
TugWarPeople* TW_GameManager::MemberAt(int index) const {
    const Ref<GameObject>& member = playerParentList[static_cast<size_t>(index)];
    return member ? member->GetComponent<TugWarPeople>() : nullptr;
}

// Slots are fixed in number, so there is room as long as fewer are active than exist.
bool TW_GameManager::CanAddPlayer() const {
    return !merging_ && GetActivePlayersCount() < static_cast<int>(playerParentList.size());
}

bool TW_GameManager::CanMerge() const {
    return !merging_ && GetActivePlayersCount() > 1 && FindMergePair().i >= 0;
}

// Fills the lowest free slot, passing over one that has no TugWarPeople. With a full team nobody
// is added, but the buttons are still refreshed. The merging_ flag is not tested here;
// CanAddPlayer is the check for that.
void TW_GameManager::CheckAndAddPlayer() {
    for (int slot = 0; slot < static_cast<int>(playerParentList.size()); ++slot) {
        if (Active(playerParentList[static_cast<size_t>(slot)])) continue;
        if (TugWarPeople* people = MemberAt(slot)) {
            people->SelectedPlayers(1);
            break;
        }
    }
    CheckButtonActiveAndInactive();
}

// The lowest slot that has a partner wins, whatever its grade: grades 2, 1, 2, 1 give the pair {0,
// 2}, not {1, 3}. The member at i is kept and the one at j is given up. Without a pair the default
// value is returned, which callers recognise by a negative i.
TW_GameManager::Pair TW_GameManager::FindMergePair() const {
    const int slots = static_cast<int>(playerParentList.size());
    for (int i = 0; i < slots; ++i) {
        const TugWarPeople* kept = Active(playerParentList[static_cast<size_t>(i)]) ? MemberAt(i) : nullptr;
        // Two members at the top grade have no grade to merge into.
        if (!kept || kept->playerID >= static_cast<int>(kept->childPlayers.size())) continue;
        for (int j = 0; j < slots; ++j) {
            if (j == i || !Active(playerParentList[static_cast<size_t>(j)])) continue;
            const TugWarPeople* other = MemberAt(j);
            if (other && other->playerID == kept->playerID) return {i, j};
        }
    }
    return {};
}

bool TW_GameManager::CheckMergeAvailableOrNot() {
    const bool available = CanMerge();
    if (TW_UIManager::instance) TW_UIManager::instance->Merge_BTN_Check(available);
    return available;
}

// Call this after any change to the team, so that both shop buttons match the current slots.
void TW_GameManager::CheckButtonActiveAndInactive() {
    if (TW_UIManager::instance) TW_UIManager::instance->Add_BTN_Check(CanAddPlayer());
    CheckMergeAvailableOrNot();
}

void TW_GameManager::CheckForMerge() {
    if (merging_ || GetActivePlayersCount() < 2) return;
    const Pair pair = FindMergePair();
    if (pair.i < 0) return;
    TugWarPeople* kept = MemberAt(pair.i);
    // Read before either slot is changed, since both the stored grade and the later reveal are
    // computed from it: two members of grade 2 store 3.
    const int grade = kept->playerID;
    // Both slots' new grades are stored now, in the purchase's batch: a scene left or a game killed
    // during the effect keeps the merged member.
    MemberAt(pair.j)->AfterMergeResetTempPlayer();
    Store::SetInt(kept->gameObject()->name, grade + 1);
    // Nothing may change the team until the kept member shows its new grade.
    merging_ = true;
    if (TW_UIManager::instance) {
        TW_UIManager::instance->Merge_BTN_Check(false);
        TW_UIManager::instance->Add_BTN_Check(false);
    }
    StartCoroutine(WaitForMerge(kept->gameObject(), grade));
}

// The reference is taken by value, so the coroutine owns its copy across the wait. The raw
// transform is used only before the wait, because the member may be gone afterwards.
Co TW_GameManager::WaitForMerge(Ref<GameObject> playerOfI, int playerA) {
    Transform* at = playerOfI->transform();
    GenerateParticleAndPlayOnce(mergeParticle_1, "Particle_1", at, kEffectAt, kEffectScale1, kEffectSeconds);
    GenerateParticleAndPlayOnce(mergeParticle_2, "Particle_2", at, kEffectAt, kEffectScale2, kEffectSeconds);
    co_await WaitForSeconds{kMergeSeconds};
    // Must be cleared before the checks below. CanMerge and CanAddPlayer refuse while it is set,
    // so both buttons would otherwise stay disabled.
    merging_ = false;
    if (playerOfI)
        if (auto* people = playerOfI->GetComponent<TugWarPeople>()) people->SelectedPlayers(playerA + 1);
    CheckMergeAvailableOrNot();
    CheckButtonActiveAndInactive();
}

void TW_GameManager::GenerateParticleAndPlayOnce(const Prefab& GenerateObject, const char* nameToSet,
                                                 Transform* parentObject, Vec3 localPos, Vec3 localScl,
                                                 float destroyTime) {
    // A prefab that is not assigned only drops the effect; the merge itself goes on.
    if (!GenerateObject) return;
    GameObject* copy =
        Instantiate(GenerateObject, parentObject->position(), parentObject->rotation(), parentObject);
    // Set after the copy is parented, so the offset and scale are relative to the member and the
    // effect follows it.
    copy->transform()->localPosition = localPos;
    copy->transform()->localScale = localScl;
    copy->name = nameToSet;
    Destroy(copy, destroyTime);
}

}  // namespace ft
