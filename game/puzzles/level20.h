// level20.h: level 20, her three little secrets: rub, tap and drag, each found once, in any order
#pragma once
#include "game/level/level_base.h"

namespace mv {
class Label;
}

class Level20 : public LevelBase {
 public:
  static constexpr int kFindings = 3;

  int index = 0;                      // findings so far; only grows
  mv::Ref<mv::GameObject> TextRec;    // the text to rub away (a label, an image or both)
  float color = 255;                  // TextRec's opacity in 0–255
  mv::Ref<mv::Label> FoundText;       // "已找到：n/3"
  mv::Ref<mv::GameObject> ResultObj;  // shown when the tapped secret is found

  // One rubbing step (WIPE_FADE); the template binds it to dragging over the text. The step
  // that wipes it (the 46th) is a finding; the faint text then stays as it is.
  void ClearText();
  // The tapped secret; the template binds it to a click. Found once however often it is tapped.
  void LevelResult();
  // Counts one finding; the third passes.
  void AddFinding();

  void Start() override;

 private:
  void ShowFound();

  bool textFound = false;
  bool resultFound = false;
};
