// propose_ui.cpp: buying the proposal and stepping through it
#include "game/story/propose_ui.h"

#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "engine/settings/settings.h"
#include "game/tea/free_video.h"
#include "game/shell/data_manager.h"
#include "game/shell/ui_manager.h"

// Sells the proposal for a fixed price and then leads the player through three stages, showing one
// Role object at a time. Start reads the saved purchase and either opens the first stage or leaves
// the cover up. Buying lifts the cover, and the two role buttons move on to stages two and three.
// Reaching the third sets isLock, which is what lets the shop button leave.
MV_COMPONENT(ProposeUI, UIBase) {
  MV_CLICK(shopBtn, OnClickBack);
  MV_CLICK(buyBtn, OnClickBuy);
  MV_FIELD(keepOutObj);
  MV_FIELD(Role01);
  MV_FIELD(Role02);
  MV_FIELD(Role03);
  MV_CLICK(roleBtn01, OnClickRole01);
  MV_CLICK(roleBtn02, OnClickRole02);
  MV_CLICK(coverBackBtn, OnClickCoverBack);
  MV_METHOD(OnClickBack);
  MV_METHOD(OnClickBuy);
  MV_METHOD(OnClickRole01);
  MV_METHOD(OnClickRole02);
  MV_METHOD(OnClickCoverBack);
}

namespace {
void Toast(const char* text) {
  if (UIManager::Instance) UIManager::Instance->ShowError(text);
  else mv::LogInfo(std::string("toast: ") + text);
}
void OpenTea() {
  UIManager::Screens().OpenUI(UIScreenEnum::TeaUI);
}
void SetShown(const mv::Ref<mv::GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}
}  // namespace

void ProposeUI::Start() {
  if (mv::Prefs().GetInt(PROPOSE_KEY, 0) == BOUGHT) {
    SetShown(keepOutObj, false);
    ShowStage(1);
  } else {
    ShowStage(0);
    SetShown(keepOutObj, true);
  }
}

// Stage 0 matches none of the three, so it hides them all.
void ProposeUI::ShowStage(int stage) {
  SetShown(Role01, stage == 1);
  SetShown(Role02, stage == 2);
  SetShown(Role03, stage == 3);
}

void ProposeUI::OnClickBack() {
  if (isLock) OpenTea();
  else Toast(STAY_TEXT);
}

void ProposeUI::OnClickBuy() {
  // PRICE + RESERVE is 101000: with 100999 the purchase is refused, with 101000 it goes through
  // and 1000 is left.
  if (DataManager::Instance()->GetMoney() < PRICE + RESERVE) {
    Toast(POOR_TEXT);
    return;
  }
  {
    mv::PrefsTransaction purchase;  // paid and owned in one commit
    DataManager::Instance()->ChangeMoney(-PRICE);
    mv::Prefs().SetInt(PROPOSE_KEY, BOUGHT);
  }
  SetShown(keepOutObj, false);
  ShowStage(1);
}

void ProposeUI::OnClickRole01() { ShowStage(2); }

void ProposeUI::OnClickRole02() {
  ShowStage(3);
  isLock = true;
  FreeVideo::Play();
}

void ProposeUI::OnClickCoverBack() { OpenTea(); }
