// free_video.cpp: asking for a video nobody waits for
#include "game/tea/free_video.h"

#include "game/platform/video_ad_manager.h"

namespace FreeVideo {
namespace {
int g_requests = 0;
}

void Play() {
  ++g_requests;
  VideoAdManager* videos = VideoAdManager::Instance();
  if (videos->CanPlay()) videos->PlayRewardVideoAd([](bool) {});
}

int Requests() { return g_requests; }
}  // namespace FreeVideo
