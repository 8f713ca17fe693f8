// crash_panel.cpp: the crash card's countdown and its video request
#include "game/puzzles/crash_panel.h"

#include <string>

#include "engine/core/reflect.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/platform/video_ad_manager.h"

MV_COMPONENT(CrashPanel, Component) {
  r.Field("timeText", &CrashPanel::timeText)
      .Click("videoBtn", &CrashPanel::videoBtn, &CrashPanel::OnClickVideo)
      .Field("seconds", &CrashPanel::seconds)
      .Method("Show", &CrashPanel::Show)
      .Method("OnClickVideo", &CrashPanel::OnClickVideo);
}

void CrashPanel::Show() {
  gameObject()->SetActive(true);
  mv::StartCoroutine(this, CountDown());
}

mv::Coroutine CrashPanel::CountDown() {
  for (int left = seconds;; --left) {
    if (timeText) timeText->SetText(std::to_string(left));
    if (left <= 0) break;
    co_await mv::WaitForSeconds{1};
    // The game runs on beneath a video, so the count holds while one is on screen and for a
    // second after it closes, the time its answer needs to come through the main thread: a
    // player who watches to the end is not restarted before the reward arrives.
    if (!VideoAdManager::VideoOnScreen()) continue;
    while (VideoAdManager::VideoOnScreen()) co_await mv::NextFrame{};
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
