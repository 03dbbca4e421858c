#pragma once
// The cookie side of the scene: the tin, the four cookies cut into pieces (hidden until one is
// chosen), the crumbs, the crack and the needle.
namespace ft {

class Cookie_Game_Manager;
struct CookieTuning;

void BuildCookieBoard(Cookie_Game_Manager& manager, const CookieTuning& tuning);

}  // namespace ft
