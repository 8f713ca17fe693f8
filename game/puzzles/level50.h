// level50.h: level 50, four flowers for the yard: each dropped on its own place stays there
#pragma once
#include <vector>

#include "game/level/level_base.h"

class Level50 : public LevelBase {
 public:
  // A flower lands on its place when dropped closer than this to it.
  static constexpr float kOnPlace = 30;

  std::vector<mv::Ref<mv::GameObject>> flowers;  // dragged by the player
  std::vector<mv::Ref<mv::GameObject>> points;   // the place of each flower, in the same order
  std::vector<mv::Vec3> firstPos;                // each flower's start, to send it back
  std::vector<bool> isSures;                     // whether each flower sits on its place

  // Drag steps; the template binds each to dragging its flower. A placed flower is fixed.
  void MoveFlower01() { MoveFlower(0); }
  void MoveFlower02() { MoveFlower(1); }
  void MoveFlower03() { MoveFlower(2); }
  void MoveFlower04() { MoveFlower(3); }
  // Release steps; the template binds each to letting go of its flower.
  void MoveUp01() { MoveUp(0); }
  void MoveUp02() { MoveUp(1); }
  void MoveUp03() { MoveUp(2); }
  void MoveUp04() { MoveUp(3); }
  // Snaps the flower onto its place when it is close enough; otherwise sends it back, as an error.
  bool CheckFlower(int index);
  // Passes once every flower is placed.
  void CheckOver();

  void Start() override;

 private:
  void MoveFlower(int index);
  void MoveUp(int index);
};
