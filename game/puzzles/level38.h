// level38.h: level 38, plant candles on the cake one drag at a time; exactly thirteen passes
#pragma once
#include <vector>

#include "game/level/level_base.h"

namespace mv {
class Button;
class Image;
}  // namespace mv

class Level38 : public LevelBase {
 public:
  static constexpr int kWanted = 13;
  static constexpr float kReach = 200;  // a candle is planted closer than this to the target

  mv::Ref<mv::Button> btnLevel;         // confirm
  mv::Ref<mv::GameObject> candleObj;    // the candle the player drags
  mv::Ref<mv::GameObject> cakeTarget;   // the drop point; shares the candle's parent
  mv::Ref<mv::GameObject> candleRoot;   // the candles shown on the cake, in planting order
  mv::Ref<mv::GameObject> loseWindow1;  // the failure panel; once shown it stays
  std::vector<mv::Ref<mv::Image>> candleList;
  int index = 0;  // candles planted; never lowered
  mv::Vec3 firstCandlePos;

  // The drag handler of candleObj: moves it, and plants one candle once it is near the cake.
  void MoveCandle();
  // Exactly kWanted candles pass; any other count shows the failure panel. Lights them all.
  void OnClickLevelBtn();

  void Start() override;
  // A release anywhere brings a fresh candle back to its start, so each drag plants at most one.
  void Update() override;
};
