#include "cookie/cookie_layers.hpp"

#include "platform/core/world.hpp"
#include "platform/physics/physics_world.hpp"

namespace ft {

void cookie_layers::KeepFallenPiecesApart() {
    if (auto* physics = World::Current().GetSystem<PhysicsWorld>()) {
        physics->IgnoreLayerCollision(kFallenPiece, kIntactPiece);
        // Each lands where it was cut out; the hulls of neighbours would only jostle on the tin.
        physics->IgnoreLayerCollision(kFallenPiece, kFallenPiece);
    }
}

}  // namespace ft
