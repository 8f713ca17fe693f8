// money_ui.cpp: pushing the brick, the video push and the line test
#include "game/level/money_ui.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "engine/time/coroutine.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/level/level_manager.h"
#include "game/platform/video_ad_manager.h"
#include "game/shell/ui_manager.h"

MV_COMPONENT(MoneyUI, UIBase) {
  MV_CLICK(dsBtn, DSEvent);
  MV_CLICK(gfsBtn, GFSEvent);
  MV_FIELD(zTrans);
  MV_FIELD(zNumText);
  MV_CLICK(returnBtn, ReturnEvent);
  MV_FIELD(lineTrans);
  MV_METHOD(DSEvent);
  MV_METHOD(GFSEvent);
  MV_METHOD(ReturnEvent);
}

void MoneyUI::Start() {
  if (zTrans) {
    startInLayout_ = zTrans->anchoredPosition();
    f_pos = zTrans->position();
  }
  PlaceLine();
}

void MoneyUI::LateUpdate() { PlaceLine(); }

void MoneyUI::PlaceLine() {
  // The line is drawn where the test is made, whatever the display root's scale.
  if (!lineTrans) return;
  mv::Vec3 at = lineTrans->position();
  // Moved only when it is off, so a still screen stays unchanged.
  if (std::fabs(at.x - kLineX) > 1e-3f) lineTrans->SetPosition({kLineX, at.y, at.z});
}

void MoneyUI::PutBrickAtStart() {
  if (!zTrans) return;
  zTrans->SetAnchoredPosition(startInLayout_);
  f_pos = zTrans->position();
}

void MoneyUI::ShowCount(int count) {
  if (zNumText) zNumText->SetText("砖数：" + std::to_string(count));
}

void MoneyUI::OpenUI() {
  ShowCount(LevelManager::Instance()->money());
  if (gfsBtn) gfsBtn->gameObject()->SetActive(true);
  if (!(f_pos == mv::Vec3{})) PutBrickAtStart();
}

void MoneyUI::CloseUI() {
  // The screen is destroyed at the end of the frame; a push due before then stops here.
  mv::StopAllCoroutines(this);
}

void MoneyUI::DSEvent() {
  if (!zTrans) return;
  zTrans->SetPosition(zTrans->position() + mv::Vec3{kPushStep, 0, 0});
  CheckZPos();
}

void MoneyUI::GFSEvent() {
  mv::Ref<MoneyUI> self = this;
  // The brick moves whether or not the video was watched to the end.
  VideoAdManager::Instance()->PlayRewardVideoAd([self](bool) {
    if (self) mv::StartCoroutine(self.get(), self->MoveZ());
  });
}

mv::Coroutine MoneyUI::MoveZ() {
  co_await mv::WaitForSeconds{0.1};
  for (int step = 1; step <= kVideoSteps; ++step) {
    if (zTrans) zTrans->SetPosition(zTrans->position() + mv::Vec3{kVideoStep, 0, 0});
    if (step < kVideoSteps) co_await mv::WaitForSeconds{0.1};
  }
  CheckZPos();
}

void MoneyUI::CheckZPos() {
  if (!zTrans || zTrans->position().x <= kLineX) return;
  LevelManager* manager = LevelManager::Instance();
  int count = manager->money() + 1;
  manager->SetMoney(count);
  PutBrickAtStart();
  ShowCount(count);
  mv::LogInfo("bricks: " + std::to_string(count));
}

void MoneyUI::ReturnEvent() {
  UIManager::Screens().OpenUI(UIScreenEnum::MainUI);
}
