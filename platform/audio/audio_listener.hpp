#pragma once
// The master volume of the whole game: every source of every scene, at once and across scene loads.
namespace ft {

struct AudioListener {
    // Clamped to 0..1; applies at once to every voice that is playing and every later one.
    static void SetVolume(float volume);
    // 1 until first set, the platform's default.
    static float volume();
};

}  // namespace ft
