#pragma once
// A mono 16-bit sound held in memory; clips are immutable once made and shared between sources.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ft {

struct AudioClip {
    std::string name;
    int sampleRate = 22050;        // samples per second
    std::vector<int16_t> samples;  // mono, signed 16-bit

    // Seconds the clip lasts at pitch 1; 0 for an empty clip or a non-positive rate.
    double length() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0; }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace ft
