/*
 * Gives a crosser a rotation-locked rigidbody and a box collider, and returns pointers to both.
 */
#include "glassbridge/jumper_body.hpp"

#include "platform/core/game_object.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/rigidbody.hpp"

namespace ft {

JumperBody AddJumperBody(GameObject* crosser, float mass, int layer) {
    auto* body = crosser->AddComponent<Rigidbody>();
    body->mass = mass;
    body->constraints = kFreezeRotation;
    auto* box = crosser->AddComponent<BoxCollider>();
    box->size = kJumperBodySize;
    // Raised by half the height, 0.9, so that the underside of the box lies at y = 0.
    box->center = {0, kJumperBodySize.y / 2, 0};
    box->layer = layer;
    return {body, box};
}

}  // namespace ft
