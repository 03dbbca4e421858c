/*
 * Poses a hierarchy of transforms from animation clips, matching curves to bones by name once so
 * that posing itself looks up no names. Bind gives each clip a slot holding one bone index per
 * curve; Replace and Apply take that slot with the same clip, sample it at a time and write local
 * rotations and positions. All slots index the same parallel bone arrays, so a bone shared by two
 * clips has one entry. The step table and rest pose derived from them are built lazily in Prepare
 * and shared between bindings whose contents are equal.
 */
#include "platform/anim/pose_binding.hpp"

#include <algorithm>

#include "platform/core/game_object.hpp"
#include "platform/core/transform.hpp"

namespace ft {
namespace {

// Depth-first, parent before children, so the first match in child order wins and the root itself
// can match. With activeOnly an inactive node ends its whole branch, since nothing below it can be
// active.
Transform* FindBone(Transform* node, const std::string& name, bool activeOnly) {
    if (activeOnly && !node->gameObject()->activeInHierarchy()) return nullptr;
    if (node->gameObject()->name == name) return node;
    for (Transform* child : node->children())
        if (Transform* found = FindBone(child, name, activeOnly)) return found;
    return nullptr;
}

}  // namespace

// A name that was not found is stored too, with a null bone, so later clips using it get -1
// without another search. The rest pose is whatever the bone holds at this first lookup, so bind
// before anything has posed it.
int PoseBinding::BoneIndex(Transform* root, const std::string& name) {
    for (size_t i = 0; i < boneNames_.size(); ++i)
        if (boneNames_[i] == name) return refs_[i] ? static_cast<int>(i) : -1;
    // Alternative bodies may sit side by side below one root: the one shown wins.
    Transform* bone = FindBone(root, name, true);
    if (!bone) bone = FindBone(root, name, false);
    boneNames_.push_back(name);
    refs_.push_back(bone);
    bones_.push_back(bone);
    restRotations_.push_back(bone ? bone->localRotation : kIdentityRotation);
    restPositions_.push_back(bone ? bone->localPosition : Vec3(0.0f));
    return bone ? static_cast<int>(bones_.size()) - 1 : -1;
}

int PoseBinding::Bind(Transform* root, const AnimationClip& clip) {
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].clip == &clip) return static_cast<int>(i);
    // The slot keeps the clip's address, not a copy: the clip must stay alive until Clear, because
    // BuildLayout reads its curves again.
    ClipSlot slot{&clip, {}};
    slot.boneOfCurve.reserve(clip.curves().size());
    for (const BoneCurve& curve : clip.curves()) slot.boneOfCurve.push_back(BoneIndex(root, curve.bone));
    slots_.push_back(std::move(slot));
    // A player binds all its clips at once: the layout is made once, at the next pose.
    layoutStale_ = true;
    return static_cast<int>(slots_.size()) - 1;
}

// Holds layouts weakly, so one dies with its last binding and its expired entry is reused for the
// next new layout.
PoseBinding::LayoutPtr PoseBinding::Shared(Layout&& layout) {
    // A game has a handful of rigs and clip sets: a short list, searched while binding only.
    static std::vector<std::weak_ptr<const Layout>> known;
    for (const auto& entry : known)
        if (LayoutPtr shared = entry.lock(); shared && *shared == layout) return shared;
    auto made = std::make_shared<const Layout>(std::move(layout));
    const auto unused = std::find_if(known.begin(), known.end(), [](const auto& e) { return e.expired(); });
    if (unused != known.end())
        *unused = made;
    else
        known.push_back(made);
    return made;
}

// Every slot's steps are laid out again for the bones known now.
void PoseBinding::BuildLayout() {
    // The table is slots by bones: with 5 bones, slot 1 and bone 3 meet at step 1 * 5 + 3 = 8. A
    // step left at zero has no keyed bits, which makes Replace use the rest pose. A newly found
    // bone widens every row, hence the full rebuild.
    Layout layout{std::vector<PoseStep>(slots_.size() * bones_.size(), PoseStep{0, 0}),
                  {restRotations_.begin(), restRotations_.end()},
                  {restPositions_.begin(), restPositions_.end()}};
    for (size_t s = 0; s < slots_.size(); ++s) {
        const ClipSlot& slot = slots_[s];
        const auto& curves = slot.clip->curves();
        for (size_t i = 0; i < curves.size() && i < slot.boneOfCurve.size(); ++i) {
            if (slot.boneOfCurve[i] < 0) continue;
            PoseStep& step = layout.steps[s * bones_.size() + static_cast<size_t>(slot.boneOfCurve[i])];
            step.curve = static_cast<uint32_t>(i);
            step.keyed = static_cast<uint8_t>((curves[i].rotation.empty() ? 0 : kRotation) |
                                              (curves[i].position.empty() ? 0 : kPosition));
        }
    }
    layout_ = Shared(std::move(layout));
    layoutStale_ = false;
}

// Must run before bones_ or layout_ is read. The raw pointers are refreshed from the weak
// references only when some transform has been destroyed since the last check, so usual frames pay
// for one comparison.
void PoseBinding::Prepare() {
    if (layoutStale_ || !layout_) BuildLayout();
    if (checkedAt_ == Transform::destructions()) return;
    for (size_t i = 0; i < bones_.size(); ++i) bones_[i] = refs_[i].get();
    checkedAt_ = Transform::destructions();
}

// Slot numbers handed out earlier mean nothing after this. The dropped layout alone makes the next
// Prepare build a new one.
void PoseBinding::Clear() {
    bones_.clear();
    layout_.reset();
    layoutStale_ = false;
    slots_.clear();
    refs_.clear();
    boneNames_.clear();
    restRotations_.clear();
    restPositions_.clear();
}

void PoseBinding::ResetToRest() {
    if (bones_.empty()) return;
    Prepare();
    for (size_t i = 0; i < bones_.size(); ++i) {
        if (Transform* t = bones_[i]) {
            t->localRotation = layout_->restRotations[i];
            t->localPosition = layout_->restPositions[i];
        }
    }
}

// Writes every live bone: channels the clip doesn't key return to rest, so nothing of the previous
// pose remains. An unknown slot gives the plain rest pose.
void PoseBinding::Replace(int slot, const AnimationClip& clip, float localTime) {
    if (slot < 0 || slot >= static_cast<int>(slots_.size())) {
        ResetToRest();
        return;
    }
    Prepare();
    const size_t count = bones_.size();
    const Layout& layout = *layout_;
    const PoseStep* steps = layout.steps.data() + static_cast<size_t>(slot) * count;
    const AnimationClip::Pose& pose = clip.PoseAt(localTime);
    // Nothing here waits on a bone: the writes to a crowd's bones, scattered over the heap, overlap
    // their cache misses by themselves.
    for (size_t i = 0; i < count; ++i) {
        Transform* t = bones_[i];  // null: never found, or destroyed since
        if (!t) continue;
        const PoseStep step = steps[i];
        t->localRotation = step.keyed & kRotation ? pose.rotations[step.curve] : layout.restRotations[i];
        t->localPosition = step.keyed & kPosition ? pose.positions[step.curve] : layout.restPositions[i];
    }
}

// Blends over the pose the bones hold now, so the order of calls matters: weight 0.25 moves a bone
// a quarter of the way to the clip. Channels without keys are left alone, unlike in Replace.
void PoseBinding::Apply(int slot, const AnimationClip& clip, float localTime, float weight) {
    if (slot < 0 || slot >= static_cast<int>(slots_.size()) || weight <= 0) return;
    Prepare();
    const ClipSlot& map = slots_[slot];
    const auto& curves = clip.curves();
    const float w = std::min(weight, 1.0f);
    const AnimationClip::Pose& pose = clip.PoseAt(localTime);
    for (size_t i = 0; i < curves.size() && i < map.boneOfCurve.size(); ++i) {
        if (map.boneOfCurve[i] < 0) continue;
        Transform* t = bones_[static_cast<size_t>(map.boneOfCurve[i])];
        if (!t) continue;  // destroyed since it was bound
        const BoneCurve& curve = curves[i];
        // At full weight the clip's pose replaces the current one: no blend to compute.
        if (!curve.rotation.empty()) {
            const Quat& sampled = pose.rotations[i];
            t->localRotation = w < 1 ? glm::slerp(t->localRotation, sampled, w) : sampled;
        }
        if (!curve.position.empty()) {
            const Vec3& sampled = pose.positions[i];
            t->localPosition = w < 1 ? glm::mix(t->localPosition, sampled, w) : sampled;
        }
    }
}

// Counts curves matched when the clip was bound; bones destroyed later still count.
int PoseBinding::boundBoneCount(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(slots_.size())) return 0;
    int found = 0;
    for (int bone : slots_[slot].boneOfCurve) found += bone >= 0 ? 1 : 0;
    return found;
}

}  // namespace ft
