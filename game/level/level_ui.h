// level_ui.h: the level screen: the level area, the 31-second countdown, hint, restart, skip
#pragma once
#include <string>

#include "engine/core/object.h"
#include "game/shell/data_table.h"
#include "game/shell/ui_base.h"

namespace mv {
class Button;
class Label;
}  // namespace mv
class HelpUI;
class LevelBase;

class LevelUI : public UIBase {
 public:
  static constexpr int kLevelSeconds = 31;
  // Told when the hint video is closed before its end.
  static constexpr const char* HINT_NEEDS_VIDEO_TEXT = "看完整个视频才能得到提示哦";

  // Set by the template.
  mv::Ref<mv::Button> HintButton;
  mv::Ref<mv::Button> RestartButton;
  mv::Ref<mv::Button> LastButton;
  mv::Ref<mv::Button> NextButton;
  mv::Ref<mv::Button> ReturnButton;
  mv::Ref<mv::GameObject> CenterLevel;
  mv::Ref<mv::Label> LevelTitle;
  mv::Ref<HelpUI> helpUi;
  mv::Ref<mv::Label> timeText;
  // Shown over the level area when the level's template is missing or cannot be played.
  mv::Ref<mv::GameObject> unbuiltNotice;
  mv::Ref<mv::Button> noticeReturnButton;
  // The bar of the five buttons: the toast is shown over it while a level plays, where it
  // covers none of the question, the answers or the result of the level area above.
  mv::Ref<mv::GameObject> BottomBar;

  mv::Ref<mv::GameObject> curLevelObj;
  int curTime = 10;
  bool isRun = true;
  Framework::Data::LevelPtr curLevel;
  int curTimeNum = 0;  // the whole second of game time of the last tick

  // Starts `level` here: full countdown, title, a fresh clone of its template.
  void InitLevel(const Framework::Data::LevelTemplate& level);
  // Null logs and opens the story screen (a nextId naming no level).
  void InitLevel(Framework::Data::LevelPtr level);
  void CreateLevelById(const Framework::Data::LevelPtr& level);
  // Let a level (or the help panel) hold the countdown and let it run again.
  void PauseCountdown() { isRun = false; }
  void ResumeCountdown() { isRun = true; }
  // The level's outcome is decided: the countdown stops and nothing resumes it.
  void DecideOutcome() {
    outcomeDecided = true;
    isRun = false;
  }
  bool OutcomeDecided() const { return outcomeDecided; }
  // Game time less the time the level has been held (a video or the hint over it).
  double LevelTime() const;
  bool LevelHeld() const { return levelHeld; }

  void HintEvent();
  void RestartEvent();
  void LastEvent();
  void NextEvent();
  void ReturnEvent();

  // The level component of the level area, or null.
  LevelBase* CurrentLevel() const;
  bool ShowsUnbuiltNotice() const;

  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  bool outcomeDecided = false;
  bool levelHeld = false;
  double heldSeconds = 0;  // of game time, while the level was held

  // Stops the countdown and tells the player this level cannot be played yet.
  void ShowUnbuiltNotice();
  // A video of any kind, or the hint panel, covers the level: its updates, timed sequences and
  // animations stand still until it is gone, so nothing runs on unseen.
  void HoldLevelWhileCovered();
  void SetLevelHeld(bool held);
  // Moves the toast now on screen over the bottom bar.
  void PlaceToast();
};
