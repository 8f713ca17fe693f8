// level40.cpp: level 40, the questions coming up, the answers, the timed pass and the two skips
#include "game/puzzles/level40.h"

#include "engine/core/registration.h"
#include "engine/settings/settings.h"
#include "engine/time/coroutine.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/platform/video_ad_manager.h"
#include "game/level/level_manager.h"
#include "game/shell/ui_manager.h"

MV_COMPONENT(Level40, LevelBase) {
  MV_FIELD(items);
  MV_CLICK(btn01, OnClickBtn01);
  MV_CLICK(btn02, OnClickBtn02);
  MV_CLICK(btn03, OnClickBtn03);
  MV_CLICK(zhuanBtn, banzhuan);
  MV_CLICK(levelBtn, PassVedio);
  MV_METHOD(OnClickBtn01);
  MV_METHOD(OnClickBtn02);
  MV_METHOD(OnClickBtn03);
  MV_METHOD(banzhuan);
  MV_METHOD(PassVedio);
}

void Level40::Awake() {
  for (const mv::Ref<mv::GameObject>& item : items)
    if (item) item->SetActive(false);
}

void Level40::Start() { mv::StartCoroutine(this, ShowItem()); }

mv::Coroutine Level40::ShowItem() {
  for (int i = 0; i < static_cast<int>(items.size()) - 2; ++i) {
    if (items[i]) items[i]->SetActive(true);
    co_await mv::WaitForSeconds{kRevealStep};
  }
}

void Level40::Answer(const mv::Ref<mv::Button>& button, const char* text, bool& clicked) {
  if (button)
    if (auto* label = button->gameObject()->GetComponentInChildren<mv::Label>(true)) label->SetText(text);
  clicked = true;
  if (click1 && click2 && click3) PassAfter(showPass());
}

mv::Coroutine Level40::showPass() { co_await mv::WaitForSeconds{kPassDelay}; }

std::string Level40::PoorText(int bricks) {
  return "砖不够：直接过关要" + std::to_string(PRICE) + "块砖，你只有" + std::to_string(bricks) + "块，先去搬砖吧。";
}

void Level40::banzhuan() {
  if (passed) return;
  LevelManager* levels = LevelManager::Instance();
  int bricks = levels->money();
  if (bricks < PRICE) {
    // The toast outlives the level screen, so it still says why on the brick screen.
    UIManager::Screens().ShowError(PoorText(bricks));
    UIManager::Screens().OpenUI(UIScreenEnum::MoneyUI);
    return;
  }
  // The bricks spent and the progress they buy are committed together.
  mv::PrefsTransaction pay;
  levels->SetMoney(bricks - PRICE);
  PassLevel();
}

void Level40::PassVedio() {
  mv::Ref<Level40> self(this);
  VideoAdManager::Instance()->PlayRewardVideoAd([self](bool watched) {
    // A restart or a screen change may have destroyed the level while the video played.
    if (watched && self) self->PassLevel();
  });
}

void Level40::PassLevel() {
  if (passed) return;
  passed = true;
  LevelBase::PassLevel();
}
