#pragma once
// The cookie scene's interface: the shared panels and dialogs, the cookie choice on the start panel
// and the timer on the in-play bar.
namespace ft {

class Cookie_Game_Manager;

void BuildCookieInterface(Cookie_Game_Manager& manager);

}  // namespace ft
