#pragma once
// The tapping hand that tells the player where to tap: a flip-book of a hand whose ripples spread.
#include <string>

namespace ft {

class GameObject;
class GIF_Anim;
struct UILayout;

GIF_Anim* BuildTapHand(std::string name, GameObject* parent, const UILayout& layout);

}  // namespace ft
