// level_ui.cpp: the level screen: starting a level, the countdown and the five buttons
#include "game/level/level_ui.h"

#include <cmath>

#include "engine/core/clone.h"
#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "engine/core/time.h"
#include "engine/resources/template.h"
#include "engine/settings/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/level/fail_ui.h"
#include "game/level/help_ui.h"
#include "game/level/level_base.h"
#include "game/level/level_manager.h"
#include "game/platform/video_ad_manager.h"
#include "game/shell/data_manager.h"
#include "game/shell/ui_manager.h"

using Framework::Data::LevelPtr;
using Framework::Data::LevelTemplate;

MV_COMPONENT(LevelUI, UIBase) {
  MV_CLICK(HintButton, HintEvent);
  MV_CLICK(RestartButton, RestartEvent);
  MV_CLICK(LastButton, LastEvent);
  MV_CLICK(NextButton, NextEvent);
  MV_CLICK(ReturnButton, ReturnEvent);
  MV_CLICK(noticeReturnButton, ReturnEvent);
  MV_PART(BottomBar);
  MV_FIELD(CenterLevel);
  MV_FIELD(LevelTitle);
  MV_FIELD(helpUi);
  MV_FIELD(timeText);
  MV_FIELD(unbuiltNotice);
  MV_FIELD(curTime);
  MV_FIELD(isRun);
  MV_FIELD(curTimeNum);
  MV_METHOD(HintEvent);
  MV_METHOD(RestartEvent);
  MV_METHOD(LastEvent);
  MV_METHOD(NextEvent);
  MV_METHOD(ReturnEvent);
  MV_METHOD(PauseCountdown);
  MV_METHOD(ResumeCountdown);
}

void LevelUI::Start() {
  // Opened without a record (previous level, level select): play the level just stored.
  if (!curLevel && !gameObject()->IsDestroyed()) {
    int id = LevelManager::Instance()->CurrentLevelId();
    LevelPtr level = DataManager::Instance()->GetLevelById(id);
    if (!level) mv::LogError("LevelUI: level " + std::to_string(id) + " is not in the level table");
    InitLevel(level);
  }
}

void LevelUI::InitLevel(const LevelTemplate& level) { InitLevel(std::make_shared<const LevelTemplate>(level)); }

void LevelUI::InitLevel(LevelPtr level) {
  if (!level) {
    // Nothing to play: leave for the story chapters rather than count down an empty screen.
    isRun = false;
    mv::LogError("LevelUI.InitLevel: no level record; opening the story chapters");
    UIManager::Screens().OpenUI(UIScreenEnum::StoryUI);
    return;
  }
  isRun = true;
  outcomeDecided = false;
  curTime = kLevelSeconds;
  curLevel = std::move(level);
  // Previous and next step from the level on screen, however it was opened.
  LevelManager::Instance()->SetCurrentLevelId(curLevel->GetId());
  if (LevelTitle) LevelTitle->SetText("关卡：" + curLevel->id.value_or(""));
  CreateLevelById(curLevel);
  if (helpUi) helpUi->gameObject()->SetActive(false);
}

void LevelUI::CreateLevelById(const LevelPtr& level) {
  if (curLevelObj) mv::GameObject::Destroy(curLevelObj.get());
  curLevelObj = nullptr;
  if (unbuiltNotice) unbuiltNotice->SetActive(false);
  if (!level) return;
  std::string path = "Level/" + level->prefab.value_or("");
  // The loader has logged why a template is missing or bad.
  const mv::GameObject* tpl = mv::LoadTemplate(path);
  if (!tpl) return ShowUnbuiltNotice();
  if (!tpl->GetComponent<LevelBase>()) {
    mv::LogError("LevelUI: " + path + " has no level component");
    return ShowUnbuiltNotice();
  }
  mv::GameObject* clone = mv::Instantiate(tpl, CenterLevel.get());
  levelHeld = false;
  clone->SetLocalPosition({0, 0, 0});
  clone->SetLocalScale({1, 1, 1});
  clone->SetSizeDelta({0, 0});
  clone->GetComponent<LevelBase>()->curLevel = level;
  curLevelObj = clone;
}

void LevelUI::ShowUnbuiltNotice() {
  isRun = false;
  if (unbuiltNotice) unbuiltNotice->SetActive(true);
  else mv::LogError("LevelUI: the template has no unbuiltNotice");
}

bool LevelUI::ShowsUnbuiltNotice() const { return unbuiltNotice && unbuiltNotice->activeSelf(); }

LevelBase* LevelUI::CurrentLevel() const { return curLevelObj ? curLevelObj->GetComponent<LevelBase>() : nullptr; }

void LevelUI::Update() {
  HoldLevelWhileCovered();
  if (!isRun || outcomeDecided) return;
  int t = static_cast<int>(std::floor(mv::Time::time));
  // The game runs on beneath a video: the countdown holds while one is on screen and goes on
  // from the next whole second after it, whatever the video's outcome.
  if (VideoAdManager::VideoOnScreen()) {
    curTimeNum = t;
    return;
  }
  if (t == curTimeNum) return;
  curTimeNum = t;
  --curTime;
  if (timeText) timeText->SetText(std::to_string(curTime));
  if (curTime <= 0) {
    isRun = false;
    if (auto* fail = dynamic_cast<FailUI*>(UIManager::Screens().OpenUI(UIScreenEnum::FailUI))) fail->curLevel = curLevel;
  }
}

void LevelUI::LateUpdate() { PlaceToast(); }

void LevelUI::PlaceToast() {
  mv::GameObject* toast = UIManager::Screens().CurrentToast();
  if (!toast || !BottomBar) return;
  mv::Vec3 at = BottomBar->position();
  toast->SetPosition({at.x, at.y, toast->position().z});
}

double LevelUI::LevelTime() const { return mv::Time::time - heldSeconds; }

void LevelUI::HoldLevelWhileCovered() {
  bool covered = VideoAdManager::VideoOnScreen() || (helpUi && helpUi->gameObject()->activeSelf());
  // Counted for the frames the level's timed sequences are held in, this one included.
  if (covered) heldSeconds += mv::Time::deltaTime;
  if (covered != levelHeld) SetLevelHeld(covered);
}

void LevelUI::SetLevelHeld(bool held) {
  levelHeld = held;
  if (!curLevelObj) return;
  for (mv::Component* c : curLevelObj->GetComponentsInChildren<mv::Component>(true)) c->SetTimeHeld(held);
}

void LevelUI::HintEvent() {
  // A level that is not there has no hint, and no countdown to pause.
  if (!CurrentLevel()) return;
  bool wasRunning = isRun;
  isRun = false;
  mv::Ref<LevelUI> self = this;
  bool playing = VideoAdManager::Instance()->PlayRewardVideoAd(
      [self](bool) {
        // Either answer opens the hint; a screen closed meanwhile ignores it.
        if (!self || !self->helpUi) return;
        self->helpUi->gameObject()->SetActive(true);
        self->helpUi->InitUI(self->curLevel ? self->curLevel->hint.value_or("") : "", self.get());
      },
      [self] {
        if (!self) return;
        self->isRun = true;
        UIManager::Screens().ShowError(HINT_NEEDS_VIDEO_TEXT);
      });
  // No video to show: the manager has told the player, and the countdown goes on as it was.
  if (!playing) isRun = wasRunning;
}

void LevelUI::RestartEvent() {
  isRun = false;
  if (curLevel) InitLevel(curLevel);
}

void LevelUI::LastEvent() {
  const std::string& key = LevelManager::Instance()->CurrentLevelKey;
  int c = mv::Prefs().GetInt(key, 0);
  mv::Prefs().SetInt(key, c >= 2 ? c - 1 : 1);
  UIManager::Screens().OpenUI(UIScreenEnum::LevelUI);
}

void LevelUI::NextEvent() {
  // Skipping a level that cannot be played would count it as passed.
  if (!curLevel || !CurrentLevel()) return;
  // A level the table does not list (one being built) has no level after it.
  if (curLevel->GetId() < LevelManager::FirstLevel()) return;
  int n = curLevel->GetNextId();
  // The last level of a chapter skips to the screen after it, as passing it leads there.
  if (auto screen = LevelManager::ScreenAfter(n)) {
    LevelManager::ApplyProgressStep(*curLevel);
    UIManager::Screens().OpenUI(*screen);
    return;
  }
  mv::Ref<LevelUI> self = this;
  VideoAdManager::Instance()->PlayRewardVideoAd([self, n](bool granted) {
    if (!granted || !self) return;
    LevelPtr next = DataManager::Instance()->GetLevelById(n);
    if (!next) mv::LogError("LevelUI.NextEvent: nextId " + std::to_string(n) + " names no level");
    self->InitLevel(next);
    // The level skipped to counts as reached.
    if (next && self) LevelManager::ApplyProgressStep(*next);
  });
}

void LevelUI::ReturnEvent() {
  UIManager::Screens().OpenUI(UIScreenEnum::StoryUI);
}
