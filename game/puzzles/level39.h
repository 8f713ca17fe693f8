// level39.h: level 39, her mother's question: pick the one answer of four that understands her
#pragma once
#include "game/level/level_base.h"

namespace mv {
class Button;
}

class Level39 : public LevelBase {
 public:
  mv::Ref<mv::Button> j01btn, j02btn, j03btn;  // wrong answers
  mv::Ref<mv::Button> j04btn;                  // the right one

  void OnClickError() { Error(""); }
};
