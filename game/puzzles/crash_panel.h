// crash_panel.h: the crash card some levels show: a countdown to a restart and a skip by video
#pragma once
#include "engine/core/object.h"
#include "game/shell/event_manager.h"

namespace mv {
class Button;
class Coroutine;
class Label;
struct CoroutineId;
}  // namespace mv

// A level configures the count in its template and listens to the three notifications; the
// panel shows itself, counts and asks for the video, so every crash screen behaves alike.
class CrashPanel : public mv::Component {
 public:
  // Left out of the template, each is the descendant named after it.
  mv::Ref<mv::Label> timeText;   // the seconds left
  mv::Ref<mv::Button> videoBtn;  // asks for a rewarded video
  int seconds = 5;               // from the crash to TimeUp; 0 or less: no count, no TimeUp

  Notification TimeUp;         // the count reached 0
  Notification VideoWatched;   // the video's reward was granted
  Notification VideoFailed;    // the video failed to play

  // Shows the panel and starts a count of its own (each call, even while one runs): the label
  // reads the whole seconds left, from `seconds` at once down to 0, when TimeUp is raised.
  // Without a count the panel stays until the level ends it (a restart, a video).
  void Show();
  // Asks for a rewarded video; its answer is raised only while this panel lives.
  void OnClickVideo();

 private:
  mv::Coroutine CountDown();
};
