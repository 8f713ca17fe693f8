// level19.cpp: level 19, only look at the scenery: rows of cards fall, scenery counts, a girl crashes
#include "game/puzzles/level19.h"

#include <string>

#include "engine/core/clone.h"
#include "engine/core/registration.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/level/level_manager.h"
#include "game/puzzles/crash_panel.h"
#include "game/puzzles/level19_item.h"
#include "game/puzzles/level19_item01.h"
#include "game/shell/ui_manager.h"

// Spawns rows of cards on a timer and keeps the score of the ones tapped. Cards report through
// static notifications, so clones need no link to the level. A scenery tap raises index until it
// reaches MAX_NUM; a girl tap stops the spawning and opens the crash card. Progress crosses a
// restart through level19Num on the LevelManager, written by Restart and taken back in Start.
MV_COMPONENT(Level19, LevelBase) {
  MV_FIELD(ItemObj);
  MV_FIELD(ContentObj);
  MV_FIELD(ShowNumText);
  MV_FIELD(vedioTrans);
  MV_FIELD(crashPanel);
  MV_FIELD(item19);
  MV_CLICK(RestBtn, OnClickRest);
  MV_METHOD(OnClickRest);
}

void Level19::Start() {
  // Must be read before the coroutine places its first row, since each clone is put at this
  // position.
  if (ItemObj) FirstPos = ItemObj->localPosition();
  creating = mv::StartCoroutine(this, CreateItem());
  if (vedioTrans) vedioTrans->SetActive(false);
  // The progress a watched video carried over is for this attempt only: taken here, so any
  // other way back into the level (a pass, a plain restart, leaving) starts again at 0.
  LevelManager* manager = LevelManager::Instance();
  index = manager->level19Num;
  manager->level19Num = 0;
  ShowNum("/ ");
}

void Level19::OnEnable() {
  Level19Item01::SuccessPoint.Subscribe(this, [this] { SuccessPoint(); });
  Level19Item01::FailPoint.Subscribe(this, [this] { FailPoint(); });
  if (crashPanel) {
    crashPanel->TimeUp.Subscribe(this, [this] {
      if (vedioTrans) vedioTrans->SetActive(false);
      Restart(0);
    });
    crashPanel->VideoWatched.Subscribe(this, [this] { OnVideoWatched(); });
  }
}

void Level19::OnDisable() {
  // The notifications are static and outlive this level, so handlers capturing this must be
  // removed here.
  Level19Item01::SuccessPoint.Unsubscribe(this);
  Level19Item01::FailPoint.Unsubscribe(this);
  if (crashPanel) {
    crashPanel->TimeUp.Unsubscribe(this);
    crashPanel->VideoWatched.Unsubscribe(this);
  }
}

mv::Coroutine Level19::CreateItem() {
  for (;;) {
    // Waiting comes first, so the first clone appears after 0.5 s, and a missing template or
    // parent is retried at the next interval instead of spinning.
    co_await mv::WaitForSeconds{kSpawnEvery};
    if (!ItemObj || !ContentObj) continue;
    mv::GameObject* row = mv::Instantiate(ItemObj.get(), ContentObj.get());
    row->SetLocalPosition(FirstPos);
    row->SetLocalScale({1, 1, 1});
    row->SetActive(true);
  }
}

void Level19::SuccessPoint() {
  ++index;
  ShowNum("/");
  // A carried count shortens the attempt: starting from 7, the 13th scenery card passes.
  if (index >= MAX_NUM) PassLevel();
}

void Level19::FailPoint() {
  UIManager::Screens().ShowError("还想看美女？？");
  if (item19) item19->isMove = false;
  // CreateItem loops without an exit of its own, so this is what ends it after a crash.
  mv::StopCoroutine(creating);
  if (vedioTrans) vedioTrans->SetActive(true);
  if (crashPanel) crashPanel->Show();
}

void Level19::ShowNum(const char* slash) {
  if (ShowNumText) ShowNumText->SetText(std::to_string(index) + slash + std::to_string(MAX_NUM));
}

void Level19::Restart(int carried) {
  // Stored before the restart, because the next Start reads it.
  LevelManager::Instance()->level19Num = carried;
  RestLevel();
}
