// level40.h: level 40, her mother's three questions answered one by one, or a paid way past them
#pragma once
#include <string>
#include <vector>

#include "game/level/level_base.h"

namespace mv {
class Button;
class Coroutine;
struct CoroutineId;
}  // namespace mv

class Level40 : public LevelBase {
 public:
  static constexpr int PRICE = 5;              // bricks (LevelManager's money) the skip spends
  static constexpr double kRevealStep = 1;     // seconds between two questions coming up
  static constexpr double kPassDelay = 3;      // seconds from the third answer to the pass

  // Shown one per kRevealStep from the start; the last two are never shown by the level.
  std::vector<mv::Ref<mv::GameObject>> items;
  // Each shows its answer in the first label on it or beneath it.
  mv::Ref<mv::Button> btn01, btn02, btn03;
  bool click1 = false, click2 = false, click3 = false;  // only ever go from false to true
  mv::Ref<mv::Button> zhuanBtn;  // pass by spending PRICE bricks
  mv::Ref<mv::Button> levelBtn;  // pass by watching a rewarded video

  void OnClickBtn01() { Answer(btn01, "有", click1); }
  void OnClickBtn02() { Answer(btn02, "有", click2); }
  void OnClickBtn03() { Answer(btn03, "七位数", click3); }
  // Spends PRICE bricks and passes, in one commit. With fewer, a toast says how many are
  // missing and the brick-moving screen opens, where bricks are earned.
  void banzhuan();
  // Passes once a rewarded video is watched to its reward; any other outcome changes nothing.
  void PassVedio();
  // One pass per attempt, whichever way comes first: a second call in the same frame (the
  // timed pass and a skip) would open the result screen and step progress again.
  void PassLevel() override;

  mv::Coroutine ShowItem();
  // The pause between the third answer and the pass.
  mv::Coroutine showPass();

  void Awake() override;
  void Start() override;

  static std::string PoorText(int bricks);

 private:
  void Answer(const mv::Ref<mv::Button>& button, const char* text, bool& clicked);
  bool passed = false;
};
