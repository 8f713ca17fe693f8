// crash_panel.cpp: the crash card's countdown and its video request
#include "game/puzzles/crash_panel.h"

#include <string>

#include "engine/core/registration.h"
#include "engine/time/coroutine.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/platform/video_ad_manager.h"

MV_COMPONENT(CrashPanel, Component) {
  MV_FIELD(timeText);
  MV_CLICK(videoBtn, OnClickVideo);
  MV_FIELD(seconds);
  MV_METHOD(Show);
  MV_METHOD(OnClickVideo);
}

void CrashPanel::Show() {
  gameObject()->SetActive(true);
  if (seconds > 0) mv::StartCoroutine(this, CountDown());
}

mv::Coroutine CrashPanel::CountDown() {
  for (int left = seconds;; --left) {
    if (timeText) timeText->SetText(std::to_string(left));
    if (left <= 0) break;
    // A video over the level holds the count with the rest of the level (the level screen
    // sees to it), so a player who watches to the end is not restarted before the reward.
    co_await mv::WaitForSeconds{1};
  }
  TimeUp.Fire();
}

void CrashPanel::OnClickVideo() {
  mv::Ref<CrashPanel> self(this);
  VideoAdManager::Instance()->PlayRewardVideoAd([self](bool watched) {
    // A restart or a screen change may have destroyed the level while the video played.
    CrashPanel* panel = self.get();
    if (!panel) return;
    (watched ? panel->VideoWatched : panel->VideoFailed).Fire();
  });
}
