// free_video.h: a rewarded video whose outcome changes nothing (tea upgrade, dialogue end, proposal)
#pragma once

namespace FreeVideo {
// Asks the video service for a video with a callback that does nothing. The player did not
// ask for it, so without a video to show the request is dropped quietly (no "no video" note).
void Play();
// How many were wanted in this run, shown or dropped (diagnostics and tests).
int Requests();
}  // namespace FreeVideo
