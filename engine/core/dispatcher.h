// dispatcher.h: runs work posted from any thread on the main thread, once a frame
#pragma once
#include <functional>

namespace mv {

// Thread-safe. The posted work runs on the main thread at the start of the next frame
// (or at the next Drain), in the order it was posted.
void PostToMainThread(std::function<void()> work);
// Runs everything posted so far; called by the frame loop on the main thread.
void DrainMainThreadQueue();

}  // namespace mv
