#pragma once
// The room round the tin, for the eye only: a tiled floor and the low table the tin stands on, its
// cloth under the tin. Nothing here collides.
namespace ft {

struct CookieScenery;

// tinRadius: the table is never smaller than the tin on it.
void BuildCookieHall(const CookieScenery& look, float tinRadius);

}  // namespace ft
