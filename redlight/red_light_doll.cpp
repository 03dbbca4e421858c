/*
 * Assembles the doll from simple meshes, each part a child object with its own place, scale and
 * turn. BuildDollFigure makes one set of materials, hangs the body on the doll and the face on a
 * separate Head object, and returns that head. Turning it therefore carries hair, eyes and mouth
 * along while the body stays still.
 */
#include "redlight/red_light_doll.hpp"

#include "platform/core/world.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_builders.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace ft {
namespace {

struct DollColours {
    MaterialPtr dress = MakeMaterial({0.95f, 0.5f, 0.12f, 1});
    MaterialPtr shirt = MakeMaterial({0.99f, 0.84f, 0.25f, 1});
    MaterialPtr skin = MakeMaterial({0.98f, 0.82f, 0.70f, 1});
    MaterialPtr hair = MakeMaterial({0.10f, 0.07f, 0.05f, 1});
    MaterialPtr dark = MakeMaterial({0.06f, 0.05f, 0.05f, 1});
    MaterialPtr cheek = MakeMaterial({0.98f, 0.6f, 0.6f, 1});
    MaterialPtr white = MakeMaterial({0.97f, 0.97f, 0.95f, 1});
};

// Position and turn are in the parent's frame. The mesh comes from the caller, so one mesh can
// serve several parts, as both arms do.
GameObject* Part(const char* name, Transform* parent, const MeshPtr& mesh, const MaterialPtr& material,
                 Vec3 at, Vec3 scale = Vec3(1), Vec3 euler = Vec3(0)) {
    GameObject* o = NewObject(name, parent);
    o->transform()->localPosition = at;
    o->transform()->localScale = scale;
    o->transform()->SetLocalEulerAngles(euler);
    AddMeshRenderer(o, mesh, material);
    return o;
}

void BuildBody(Transform* doll, const DollColours& c) {
    // With meshes centred on their origins, the dress spans y 1.1 to 4.7 and the shirt 4.5 to 6.9;
    // the 0.2 overlap keeps a gap from showing at the waist.
    Part("Dress", doll, MakeTaperedCylinder(2.1f, 1.25f, 3.6f, 24), c.dress, {0, 2.9f, 0});
    Part("Body", doll, MakeRoundedBox({2.5f, 2.4f, 1.6f}, 0.55f), c.shirt, {0, 5.7f, 0});
    const MeshPtr arm = MakeCapsule(0.32f, 2.7f, 12, 3), sleeve = MakeCapsule(0.45f, 1.1f, 12, 3);
    const MeshPtr leg = MakeCapsule(0.34f, 1.6f, 12, 3), shoe = MakeRoundedBox({0.75f, 0.4f, 1.1f}, 0.18f);
    // side flips both x and the tilt, so the arms at 1.55 and -1.55 lean by 8 and -8 degrees as
    // mirror images.
    for (float side : {-1.0f, 1.0f}) {
        Part("Arm", doll, arm, c.skin, {side * 1.55f, 5.05f, 0}, Vec3(1), {0, 0, side * 8});
        Part("Sleeve", doll, sleeve, c.shirt, {side * 1.42f, 6.2f, 0}, Vec3(1), {0, 0, side * 12});
        Part("Leg", doll, leg, c.skin, {side * 0.6f, 0.95f, 0});
        Part("Shoe", doll, shoe, c.dark, {side * 0.6f, 0.2f, 0.15f});
    }
}

// Hair is a larger ball set back on the head, so the face shows through in front; bunches at the sides.
void BuildFace(Transform* head, const DollColours& c) {
    AddMeshRenderer(head->gameObject(), MakeSphere(1.2f, 24, 16), c.skin);
    // The hair reaches z 1.08 (1.28 less the 0.2 set-back) and the skin 1.2, which leaves the face
    // 0.12 in front.
    Part("Hair", head, MakeSphere(1.28f, 24, 16), c.hair, {0, 0.18f, -0.2f});
    const MeshPtr ball = MakeSphere(0.5f, 12, 8), dot = MakeSphere(1.0f, 8, 6);
    for (float side : {-1.0f, 1.0f}) {
        Part("Pigtail", head, ball, c.hair, {side * 1.25f, -0.1f, -0.3f}, Vec3(1, 1.3f, 1));
        Part("Eye", head, dot, c.dark, {side * 0.4f, 0.15f, 1.05f}, {0.17f, 0.21f, 0.1f});
        // Reaches z 1.17, just past the eye's 1.15; any further back and the eye would swallow it.
        Part("Glint", head, dot, c.white, {side * 0.36f, 0.22f, 1.12f}, Vec3(0.05f));
        Part("Cheek", head, dot, c.cheek, {side * 0.72f, -0.28f, 0.92f}, {0.2f, 0.12f, 0.08f},
             {0, side * 38, 0});
    }
    Part("Mouth", head, dot, c.dark, {0, -0.45f, 1.1f}, {0.22f, 0.07f, 0.06f});
}

}  // namespace

Transform* BuildDollFigure(Transform* doll) {
    const DollColours colours;
    BuildBody(doll, colours);
    GameObject* head = NewObject("Head", doll);
    head->transform()->localPosition = {0, 8.0f, 0};
    BuildFace(head->transform(), colours);
    return head->transform();
}

}  // namespace ft
