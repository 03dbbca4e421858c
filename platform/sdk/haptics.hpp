#pragma once
// The phone's vibration motor, reached through one shared instance that may be absent.
#include <memory>

namespace ft {

class Haptics {
public:
    virtual ~Haptics() = default;
    // The short default vibration.
    virtual void Vibrate() = 0;

    // The installed instance, or nullptr when the platform has none.
    static Haptics* instance();
    // Replaces the shared instance (nullptr removes it); the previous one is destroyed.
    static void Install(std::unique_ptr<Haptics> haptics);
};

}  // namespace ft
