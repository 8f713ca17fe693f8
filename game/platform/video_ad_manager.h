// video_ad_manager.h: the game's façade over the advertising SDK's rewarded videos
#pragma once
#include <functional>

#include "engine/core/object.h"

class VideoAdManager : public mv::Component {
 public:
  // The one instance; made on first use as a scene object named "VideoAdManager".
  static VideoAdManager* Instance();
  // Configures the SDK and keeps one rewarded video loaded (called after sign-in).
  void Init();
  // Plays the loaded video: callBack(true) when the reward is granted, callBack(false) when
  // the video fails, nothing otherwise. A new request replaces a pending one. Returns at once.
  void PlayRewardVideoAd(std::function<void(bool)> callBack);

  void OnDestroy() override;
};
