// level38.cpp: level 38, thirteen candles: planting, the candle's return on release, the count
#include "game/puzzles/level38.h"

#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "game/level/level_manager.h"
#include "game/level/level_tools.h"

// Dragging moves a single candle; near the target it vanishes and the next hidden candle on the
// cake appears in its stead. Releasing the pointer brings it back to the position stored at the
// start, ready for another drag. The confirm button compares the number planted with kWanted.
MV_COMPONENT(Level38, LevelBase) {
  MV_CLICK(btnLevel, OnClickLevelBtn);
  MV_FIELD(candleObj);
  MV_FIELD(cakeTarget);
  MV_FIELD(candleRoot);
  MV_FIELD(loseWindow1);
  MV_METHOD(MoveCandle);
  MV_METHOD(OnClickLevelBtn);
}

void Level38::Start() {
  if (candleObj) firstCandlePos = candleObj->localPosition();
  if (candleRoot) {
    for (mv::Image* image : candleRoot->GetComponentsInChildren<mv::Image>(true)) {
      candleList.emplace_back(image);
      image->gameObject()->SetActive(false);
    }
  }
  if (loseWindow1) loseWindow1->SetActive(false);
}

void Level38::MoveCandle() {
  if (!candleObj || !cakeTarget) return;
  LevelManager::Instance()->GetLevelTools()->MoveImage(candleObj.get());
  if (mv::Distance(candleObj->anchoredPosition(), cakeTarget->anchoredPosition()) >= kReach) return;
  // index is also the next free slot in candleList, so planting stops once the slots run out, and
  // the dragged candle then stays visible.
  if (index >= static_cast<int>(candleList.size())) {
    mv::LogInfo("=======多了========");
    return;
  }
  candleObj->SetActive(false);
  if (candleList[index]) candleList[index]->gameObject()->SetActive(true);
  ++index;
}

void Level38::Update() {
  if (!mv::Input::pointerReleased || !candleObj) return;
  candleObj->SetActive(true);
  candleObj->SetLocalPosition(firstCandlePos);
}

void Level38::OnClickLevelBtn() {
  bool right = index == kWanted;
  if (!right) {
    if (loseWindow1) loseWindow1->SetActive(true);
    mv::LogInfo("蜡烛数量插的不对");
  }
  // Runs for a wrong count too, and fills unplanted candles as well, though those stay inactive.
  for (const mv::Ref<mv::Image>& candle : candleList)
    if (candle) candle->SetFillAmount(1);
  if (right) PassLevel();
}
