/*
 * Copies the container's direct child count into the manager's Break_Target on each enable, if a
 * manager exists.
 */
#include "cookie/count_child_object.hpp"

#include "cookie/cookie_game_manager.hpp"

namespace ft {

void Count_Child_Object::OnEnable() {
    if (Cookie_Game_Manager::instance)
        Cookie_Game_Manager::instance->Break_Target = transform()->childCount();
}

}  // namespace ft
