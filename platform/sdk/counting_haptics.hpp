#pragma once
// A stand-in for tests: counts vibrations instead of making them.
#include "platform/sdk/haptics.hpp"

namespace ft {

class CountingHaptics : public Haptics {
public:
    void Vibrate() override { ++count; }
    int count = 0;

    // Installs a fresh counter as the shared instance and returns it; it lives until replaced.
    static CountingHaptics& InstallNew() {
        auto counter = std::make_unique<CountingHaptics>();
        CountingHaptics& ref = *counter;
        Haptics::Install(std::move(counter));
        return ref;
    }
};

}  // namespace ft
