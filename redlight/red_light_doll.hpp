#pragma once
// The doll's figure in the characters' rounded style at the doll's own size: a girl in an orange
// pinafore over a yellow shirt, with black hair in two bunches and a round face.
namespace ft {

class Transform;

// Builds the figure under doll, its back to the field, and returns the head, which the game turns:
// its eyes sit at (+-0.4, 0.15, 1.1) in the head's frame, where the lasers start.
Transform* BuildDollFigure(Transform* doll);

}  // namespace ft
