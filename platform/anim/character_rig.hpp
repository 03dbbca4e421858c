#pragma once
// A humanoid made of primitives, 1.8 units tall with its feet at its origin, facing +Z: bone objects
// named as in rig_layout.hpp draw the pieces that hang from them, and the torso's own object the
// torso. Meshes are shared by every character and materials by every character of the same colours,
// so a crowd draws as instances.
#include <string>
#include <string_view>

#include "platform/core/math.hpp"

namespace ft {

class GameObject;
class MeshRenderer;
class Transform;

// What covers a guard's face instead of eyes and mouth: a sign drawn in the features colour.
enum class Mask { None, Circle, Triangle, Square };

struct CharacterLook {
    Color suit{0.08f, 0.55f, 0.45f, 1};  // tracksuit top and sleeves
    Color trousers{0.08f, 0.55f, 0.45f, 1};
    Color skin{0.93f, 0.76f, 0.62f, 1};
    Color hair{0.12f, 0.09f, 0.07f, 1};
    Color shoes{0.95f, 0.95f, 0.95f, 1};
    Color features{0.1f, 0.07f, 0.07f, 1};  // eyes and mouth, or the mask's sign
    Mask mask = Mask::None;
    int number = -1;  // worn on the chest and back, 0 to 999 with leading zeros; none when negative
    bool operator==(const CharacterLook&) const = default;
};

// A guard: pink overalls with the hood up, black boots, a black mask with the sign in white.
CharacterLook GuardLook(Mask mask);

// The object that holds the torso renderer; its first material is the suit, replaceable by slot.
inline constexpr std::string_view kSuitRendererObject = "Torso";

// Builds the character under parent (or at the scene root) and returns its root object.
GameObject* BuildCharacter(std::string name, Transform* parent, const CharacterLook& look);
// The torso renderer of a character built by BuildCharacter, or nullptr.
MeshRenderer* SuitRenderer(GameObject* character);
// The tracksuit colour of contestant index: eight hand-picked colours, then distinct hues.
Color TracksuitColor(int index);

}  // namespace ft
