// level45.h: level 45, awkward words: wipe what she says away and her true feelings show
#pragma once
#include "game/level/level_base.h"

namespace mv {
class Coroutine;
struct CoroutineId;
}  // namespace mv

class Level45 : public LevelBase {
 public:
  static constexpr double kRevealPause = 1;  // seconds the revealed picture shows before the pass

  mv::Ref<mv::GameObject> levelObj;   // the puzzle picture; holds levelText
  mv::Ref<mv::GameObject> levelText;  // the words to wipe
  mv::Ref<mv::GameObject> showObj;    // revealed at the end; hidden until then
  float currentColor = 255;           // levelText's remaining opacity in 0–255 units

  void Start() override;
  // One wipe of the words, the last one too (they end at 25/255); the 46th starts the end. The
  // template binds it to dragging over the words.
  void Cleartext();
  // Shows the revealed picture for kRevealPause; the pass follows.
  mv::Coroutine GameOver();

 private:
  bool isOver = false;  // one way: the end has begun, and it passes only once
};
