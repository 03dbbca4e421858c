/*
 * Keeps position, rotation and scale relative to the parent and works out world values by walking
 * up the parents on each call, so a query costs more the deeper the object sits. World setters go
 * the other way, through the inverse of the parent's frame. A Frame holds the parent's matrix and
 * inverses, so that several children can be placed without repeating the walk.
 */
#include "platform/core/transform.hpp"

#include <algorithm>

#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"

namespace ft {

Mat4 Transform::localToWorldMatrix() const {
    // Translation × rotation × scale written out: the same figures as the product of the three
    // matrices, without its two full multiplications (every body's pose passes here each step).
    Mat4 local = glm::mat4_cast(localRotation);
    // The first three columns are the rotated axes; scaling each one applies the scale before the
    // rotation.
    local[0] *= localScale.x;
    local[1] *= localScale.y;
    local[2] *= localScale.z;
    local[3] = Vec4(localPosition, 1.0f);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Vec3 Transform::position() const {
    return parent_ ? Vec3(parent_->localToWorldMatrix() * Vec4(localPosition, 1.0f)) : localPosition;
}

namespace {

// The parent's matrix is affine: the inverse of its 3×3 part, after its translation is taken off,
// does what its full inverse would at a fraction of the cost.
Vec3 LocalPoint(const Mat4& parent, const glm::mat3& inverse, Vec3 world) {
    // The translation comes off first because the 3×3 inverse does not contain it: under an
    // unrotated parent at x = 10 with scale 2, world x = 14 gives (14 - 10) / 2 = 2.
    return inverse * (world - Vec3(parent[3]));
}

}  // namespace

void Transform::SetPosition(Vec3 world) {
    if (!parent_) {
        localPosition = world;
        return;
    }
    const Mat4 parent = parent_->localToWorldMatrix();
    localPosition = LocalPoint(parent, glm::inverse(glm::mat3(parent)), world);
}

Transform::Frame Transform::WorldFrame() const {
    const Mat4 matrix = localToWorldMatrix();
    // The turn comes from the chain of quaternions, since the matrix columns also carry scale.
    const Quat turn = rotation();
    return {matrix, glm::inverse(glm::mat3(matrix)), turn, glm::inverse(turn)};
}

Transform::Pose Transform::SetPositionAndRotation(Vec3 world, Quat worldRotation) {
    if (!parent_) {
        localPosition = world;
        localRotation = worldRotation;
        return {world, worldRotation};
    }
    return SetPositionAndRotation(world, worldRotation, parent_->WorldFrame());
}

// The frame must be the current one of this transform's parent: parent_ is not consulted here, so
// an outdated frame gives a wrong local pose. The result is computed back from the stored local
// values, so it includes their rounding.
Transform::Pose Transform::SetPositionAndRotation(Vec3 world, Quat worldRotation, const Frame& parent) {
    localPosition = LocalPoint(parent.matrix, parent.inverse, world);
    localRotation = glm::normalize(parent.inverseRotation * worldRotation);
    return WorldPoseUnder(parent);
}

Transform::Pose Transform::WorldPoseUnder(const Frame& parent) const {
    return {Vec3(parent.matrix * Vec4(localPosition, 1.0f)), parent.rotation * localRotation};
}

Quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quat world) {
    localRotation = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : world;
}

// Multiplies axis by axis and leaves rotations out, so under unequal scales and turned children it
// is only an approximation.
Vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale : localScale;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    return Vec3(localToWorldMatrix() * Vec4(local, 1.0f));
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    return Vec3(glm::inverse(localToWorldMatrix()) * Vec4(world, 1.0f));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // A parent below this transform would close a loop, and the walks up the parents would never
    // end.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
    if (gameObject()->world().RefusesMove(*this, parent)) return;
    // These go through the old parent, so they must be read before the relink.
    const Vec3 worldPosition = position();
    const Quat worldRotation = rotation();
    const Vec3 worldScale = lossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    }
    parent_ = parent;
    ++gameObject()->world().treeChanges_;
    gameObject()->root_ = !parent_;
    if (parent_) parent_->children_.push_back(this);
    // The setters work against the new parent, so they follow the relink. A world scale of 6 under
    // a parent of scale 2 becomes a local scale of 3. Without the flag the local values stay, and
    // the object shifts with its new parent.
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3(1.0f);
        localScale = worldScale / parentScale;
    }
    // Activity in the hierarchy depends on the parents, so a move is reported like a change of the
    // object's own flag.
    gameObject()->world().OnActiveChanged(gameObject());
}

Transform* Transform::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : children_) {
        if (child->gameObject()->name != head) continue;
        if (slash == std::string_view::npos) return child;
        // Siblings may share a name: for "Arm/Hand", an Arm without a Hand is passed over and the
        // next Arm is tried.
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// A transform counts as its own child; a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

}  // namespace ft
