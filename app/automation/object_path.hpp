#pragma once
// Finds a game object by a path of names such as "Lvl_Fail_Dialog/Restart_BT", matched at any depth.
#include <string_view>

#include "platform/core/world.hpp"

namespace ft {

// An object named after the last part whose parents, directly above it, carry the earlier parts;
// an active one is preferred over an inactive one. nullptr when none matches or the path is empty.
GameObject* FindByPath(const World& world, std::string_view path);

}  // namespace ft
