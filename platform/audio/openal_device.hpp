#pragma once
// The OpenAL Soft backend. Only openal_device.cpp sees the AL headers.
#include <memory>

#include "platform/audio/audio_device.hpp"

namespace ft {

// Opens the default output device, or returns nullptr (with a log line) when none can be opened.
std::unique_ptr<AudioDevice> OpenOpenALDevice();

}  // namespace ft
