#pragma once
// The game's effects, configured by code on a given object; a ParticleSystem already there is stopped,
// cleared and reused.
namespace ft {

class GameObject;
class ParticleSystem;

// A short cone of hot sparks along the object's forward axis; played by code at each shot.
ParticleSystem* MakeMuzzleFlash(GameObject& object);
// A burst of dark red drops that fall to the ground; played by code when a character is hit.
ParticleSystem* MakeBloodBurst(GameObject& object);
// Streaks falling from a wide box above the object, looping from the start.
ParticleSystem* MakeRain(GameObject& object);
// Slow flakes drifting down from a wide box above the object, looping from the start.
ParticleSystem* MakeSnow(GameObject& object);
// Pale fragments bursting outward and falling, played as soon as the object is enabled.
ParticleSystem* MakeGlassShards(GameObject& object);
// Many-coloured paper bursting upward and fluttering down, played as soon as the object is enabled.
ParticleSystem* MakeConfetti(GameObject& object);

}  // namespace ft
