// level19_item.h: a falling row of level 19: one or two of its three card slots, moving down
#pragma once
#include <vector>

#include "engine/core/object.h"

class Level19Item : public mv::Component {
 public:
  static constexpr float kFallSpeed = 50;  // world units per second
  static constexpr float kBottom = -800;   // local y below which a row is gone

  std::vector<mv::Ref<mv::GameObject>> ItemList;  // the card slots 0, 1, 2
  std::vector<std::vector<int>> RandomItem;       // the patterns of shown slots
  bool isMove = true;                             // falls while true

  void Start() override;
  void Update() override;

  void InitRandomItem();
  // Shows the slots of one pattern picked uniformly at random, hides the others.
  void InitItemList();
};
