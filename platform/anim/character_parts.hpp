#pragma once
// The meshes every character is made of, each with the coarse one that stands in for it far away,
// and the materials they share. Proportions come from rig_layout.hpp; a mesh's sub-meshes are the
// material slots the builder fills.
#include "platform/core/math.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh.hpp"

namespace ft {

enum class Mask;

namespace character_parts {

// From this far from the camera on a character is drawn with its coarse meshes: a limb there is a
// few pixels wide and a head a dozen across, where facets and boxes read as the round shapes.
inline constexpr float kLodDistance = 15.0f;

// The white patch on the chest (and, turned round, on the back) that carries the number, in the
// torso's frame: half its size, the height of its middle and the depth of the chest's face.
inline constexpr struct { float halfWidth, halfHeight, y, z; } kBib{0.105f, 0.066f, 0.05f, 0.123f};

// A part's mesh near the camera and the coarse one far away (none: the same at every distance).
struct PartMesh {
    MeshPtr near, far;
};

// Sub-meshes of the head: skin, hair, then the face's eyes and mouth (or a mask's sign).
// Sub-meshes of the torso: suit, then the bib.
// Each mesh lies in the frame of the bone that draws it (the torso in its own object's frame, midway
// up the chest): a hand and a foot in the lower limb's, hanging past its length; a head above the neck.
struct PartMeshes {
    PartMesh pelvis, torso, upperArm, lowerArm, hand, upperLeg, lowerLeg, foot;
    // Indexed by Mask: the bare face first.
    PartMesh heads[4];
};

// A flat rectangle of half size (x, y) round centre in a plane of constant z, facing normal (+-Z).
void AddQuad(Mesh& m, Vec3 centre, Vec2 half, Vec3 normal);

// Every character has the same proportions, so one set of meshes serves the whole crowd.
const PartMeshes& Meshes();

// One material per colour: characters dressed alike share every material and batch together.
MaterialPtr MaterialOf(Color color);
// The bib's white and the number's ink.
const MaterialPtr& BibMaterial();
const MaterialPtr& NumberInk();

}  // namespace character_parts
}  // namespace ft
