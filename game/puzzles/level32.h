// level32.h: level 32, a four-digit code lock: the fourth digit opens it or, wrong, clears it
#pragma once
#include <vector>

#include "engine/core/math.h"
#include "game/level/level_base.h"

namespace mv {
class Animator;
class Coroutine;
class Image;
struct CoroutineId;
}  // namespace mv

class Level32 : public LevelBase {
 public:
  static constexpr int kDigits = 4;
  static constexpr double kJudgeSeconds = 0.5;  // the full code shows this long before the verdict
  static constexpr double kClearSeconds = 0.7;  // a wrong code then shakes this long before it clears

  std::vector<int> ItemNums;                // digits entered so far
  std::vector<mv::Ref<mv::Image>> ItemImage;  // the four slots, in order
  mv::Color InputColor;                     // a slot's colour once its digit is entered
  mv::Ref<mv::Animator> ClearAnim;          // its trigger "clear" plays the wrong-code shake
  std::vector<int> rightNum = {0, 8, 5, 4};
  bool startInput = false;                  // a full code is being judged: keys do nothing

  // One digit from a key; the fourth starts the verdict.
  void AddItemNum(int itemID);
  // Judges the full code: right, it is the pause before the pass; wrong, it reports the error
  // and clears the slots for a fresh try.
  mv::Coroutine OverLevel(bool over);

 private:
  void PaintSlot(size_t index, mv::Color color);
};
