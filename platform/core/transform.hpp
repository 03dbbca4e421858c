#pragma once
// Position, rotation and scale of a game object, local to its parent, and the object tree itself.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/object_pool.hpp"

namespace ft {

class Transform;
using ChildList = std::vector<Transform*, PoolAllocator<Transform*>>;

class Transform : public Component {
    // Ahead of the pose, so that the pose starts 48 bytes into the object: as objects sit 16 bytes
    // apart, a crowd's bones then straddle two cache lines a quarter of the time instead of half.
    Transform* parent_ = nullptr;

public:
    ~Transform() override;

    Vec3 localPosition{0.0f};
    Quat localRotation = kIdentityRotation;
    Vec3 localScale{1.0f};

    Vec3 position() const;
    void SetPosition(Vec3 world);
    Quat rotation() const;
    void SetRotation(Quat world);
    Vec3 eulerAngles() const { return QuatToEuler(rotation()); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(EulerToQuat(degrees)); }
    Vec3 localEulerAngles() const { return QuatToEuler(localRotation); }
    void SetLocalEulerAngles(Vec3 degrees) { localRotation = EulerToQuat(degrees); }
    Vec3 lossyScale() const;
    struct Pose {
        Vec3 position;
        Quat rotation;
    };
    // Where a transform stands in the world, worked out once for placing several of its children.
    struct Frame {
        Mat4 matrix;
        glm::mat3 inverse;  // of the matrix's 3×3 part
        Quat rotation;
        Quat inverseRotation;
        // Neither turned nor scaled, as the roots of most copies are: a child's pose then differs from
        // its local one by the translation alone, figure for figure.
        bool translationOnly = false;
    };
    Frame WorldFrame() const;
    // Both at once, the parent looked at once; returns the world pose as position() and rotation()
    // now read it (under a parent the figures pass through its inverse and may differ in the last bits).
    Pose SetPositionAndRotation(Vec3 world, Quat worldRotation);
    // The same, with the parent's frame at hand (it must be the parent's current one).
    Pose SetPositionAndRotation(Vec3 world, Quat worldRotation, const Frame& parentFrame);
    // position() and rotation(), figure for figure, with the parent's current frame at hand.
    Pose WorldPoseUnder(const Frame& parentFrame) const;

    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }

    Mat4 localToWorldMatrix() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    void Translate(Vec3 worldDelta) { SetPosition(position() + worldDelta); }

    Transform* parent() const { return parent_; }
    // Re-parents; by default the world position, rotation and scale stay as they were.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_[index]; }
    const ChildList& children() const { return children_; }
    // A descendant by name; "a/b" names a path of children.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;
    Transform* root();

    // How many transforms were destroyed so far: a pointer to a transform taken while this read n
    // is still good while it reads n, so a poser can keep raw pointers and check one number a frame.
    static uint64_t destructions() { return destructions_; }

private:
    friend class World;
    static inline uint64_t destructions_ = 0;
    ChildList children_;
};

}  // namespace ft
