// level32.cpp: level 32, entering digits, judging the code, clearing a wrong one
#include "game/puzzles/level32.h"

#include "engine/anim/animator.h"
#include "engine/core/registration.h"
#include "engine/time/coroutine.h"
#include "engine/ui/image.h"

// AddItemNum paints one slot per digit until four are in, then compares the whole code, order
// included, with rightNum. OverLevel holds the verdict back and, after a wrong code, empties
// digits and slots.
MV_COMPONENT(Level32, LevelBase) {
  MV_FIELD(ItemImage);
  MV_FIELD(InputColor);
  MV_FIELD(ClearAnim);
  MV_FIELD(rightNum);
  MV_METHOD(AddItemNum);
}

void Level32::AddItemNum(int itemID) {
  if (startInput || ItemNums.size() >= kDigits) return;
  PaintSlot(ItemNums.size(), InputColor);
  ItemNums.push_back(itemID);
  if (ItemNums.size() < kDigits) return;
  // A right code leaves this set, so keys pressed before the pass cannot start a second verdict.
  startInput = true;
  bool over = ItemNums == rightNum;
  if (over) PassAfter(OverLevel(over));
  else mv::StartCoroutine(this, OverLevel(over));
}

mv::Coroutine Level32::OverLevel(bool over) {
  co_await mv::WaitForSeconds{kJudgeSeconds};
  // A right code passes when this ends.
  if (over) co_return;
  Error("");
  if (ClearAnim) ClearAnim->SetTrigger("clear");
  co_await mv::WaitForSeconds{kClearSeconds};
  ItemNums.clear();
  for (size_t i = 0; i < ItemImage.size(); ++i) PaintSlot(i, mv::Color{});
  // Released last: a digit accepted during the shake would be wiped by the clear.
  startInput = false;
}

void Level32::PaintSlot(size_t index, mv::Color color) {
  if (index < ItemImage.size() && ItemImage[index]) ItemImage[index]->SetColor(color);
}
