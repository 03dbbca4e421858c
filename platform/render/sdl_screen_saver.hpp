#pragma once
// The screen-saver switch through SDL's video system; needs the window open (the video system started).
#include <memory>

#include "platform/core/screen_awake.hpp"

namespace ft {

std::unique_ptr<ScreenSaver> MakeSdlScreenSaver();

// SDL's current answer, for tests and diagnostics.
bool SdlScreenSaverAllowed();

}  // namespace ft
