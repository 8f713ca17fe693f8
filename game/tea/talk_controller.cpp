// talk_controller.cpp: stepping through a dialogue group and ending it
#include "game/tea/talk_controller.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/registration.h"
#include "game/tea/free_video.h"
#include "game/shell/data_manager.h"
#include "game/shell/event_manager.h"

// Plays a dialogue group one line at a time. InitShowTalk stores the group without showing it;
// TalkEvent then shows the first line, and each tap on the back button shows the next. The call
// after the last line closes the dialogue, saves the talk position and fires TalkOverEvent. The
// back button's visibility doubles as the running flag.
MV_COMPONENT(TalkController, Component) {
  MV_FIELD(LeftRoot);
  MV_FIELD(RightRoot);
  MV_CLICK(BackBtn, OnClickBack);
  MV_FIELD(LeftIcon);
  MV_FIELD(RightIcon);
  MV_FIELD(LeftName);
  MV_FIELD(RightName);
  MV_FIELD(LeftContent);
  MV_FIELD(RightContent);
  MV_METHOD(ShowTalk);
  MV_METHOD(OnClickBack);
}

void TalkController::Start() {
  if (BackBtn) BackBtn->gameObject()->SetActive(false);
}

void TalkController::OnEnable() {
  EventManager::Instance()->TalkEvent.Subscribe(this, [this] { ShowTalk(); });
}

// Existing() may give null, so disabling still works when the event manager is gone.
void TalkController::OnDisable() {
  if (EventManager* events = EventManager::Existing()) events->TalkEvent.Unsubscribe(this);
}

bool TalkController::IsRunning() const { return BackBtn && BackBtn->gameObject()->activeSelf(); }

// A group that is stored but not yet on screen can still be replaced, because IsRunning turns true
// at its first line.
void TalkController::InitShowTalk(std::vector<Framework::Data::TalkPtr> group) {
  if (group.empty() || IsRunning()) return;
  talks = std::move(group);
  index = 0;
}

// With no group ever handed over, the call goes straight to TalkOverEvent, so listeners still get
// their signal.
void TalkController::ShowTalk() {
  if (talks) {
    if (index < static_cast<int>(talks->size())) {
      if (BackBtn) BackBtn->gameObject()->SetActive(true);
      const auto& line = (*talks)[index];
      // Both values are overwritten with each line, so at the end they hold those of the last line
      // shown.
      adIndex = line->GetEnd();
      curTalkType = line->GetTalkId();
      if (line->GetRoleId() != 0) ShowRightTalk(*line);
      else ShowLeftTalk(*line);
      ++index;
      return;
    }
    if (BackBtn) BackBtn->gameObject()->SetActive(false);
    // About half of the endings of a marked group play a video; nothing waits for it.
    if (adIndex == AD_END && mv::Random::Range(1, 100) > 50)
      FreeVideo::Play();
    // The position is saved and the button hidden before TalkOverEvent fires, so its listeners see
    // the new position and may hand over another group.
    DataManager::Instance()->SetCurTalkId(curTalkType);
  }
  EventManager::Instance()->TalkOverEvent.Fire();
}

void TalkController::ShowLeftTalk(const Framework::Data::TalkTemplate& talk) {
  if (LeftRoot) LeftRoot->SetActive(true);
  if (RightRoot) RightRoot->SetActive(false);
  if (LeftName) LeftName->SetText(LEFT_NAME);
  if (LeftContent) LeftContent->SetText(talk.content.value_or(""));
}

void TalkController::ShowRightTalk(const Framework::Data::TalkTemplate& talk) {
  if (LeftRoot) LeftRoot->SetActive(false);
  if (RightRoot) RightRoot->SetActive(true);
  auto role = DataManager::Instance()->GetRoleById(talk.GetRoleId());
  // An unknown role is logged and the line still appears, with an empty name and the previous
  // icon.
  if (!role) mv::LogWarning("TalkController: line " + std::to_string(talk.GetId()) + " names an unknown role");
  if (RightIcon && role) RightIcon->SetPicture("RoleIcon/" + role->icon);
  if (RightName) RightName->SetText(role ? role->name : "");
  if (RightContent) RightContent->SetText(talk.content.value_or(""));
}

void TalkController::OnClickBack() { ShowTalk(); }
