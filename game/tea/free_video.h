// free_video.h: a rewarded video whose outcome changes nothing (tea upgrade, dialogue end, proposal)
#pragma once

namespace FreeVideo {
// Asks the video service for a video with a callback that does nothing.
void Play();
// How many were asked for in this run (diagnostics and tests).
int Requests();
}  // namespace FreeVideo
