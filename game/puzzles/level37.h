// level37.h: level 37, drag three gifts into the box; the third one wraps it up
#pragma once
#include "game/level/level_base.h"

class Level37 : public LevelBase {
 public:
  static constexpr float kReach = 30;  // a gift goes in when closer than this (anchored units)
  static constexpr int kGifts = 3;

  mv::Ref<mv::GameObject> gift1, gift2, gift3;  // dragged by the player
  mv::Ref<mv::GameObject> gift4;                // the box; it can be dragged too
  mv::Ref<mv::GameObject> gift5;                // the wrapped present; hidden until the end
  int index = 0;                                // gifts in the box

  // Drag handlers the template binds to each gift: move it, and put it in when near the box.
  void MoveGift1() { MoveGift(gift1); }
  void MoveGift2() { MoveGift(gift2); }
  void MoveGift3() { MoveGift(gift3); }
  // Only moves the box: a box dragged over a gift collects nothing.
  void MoveGift4();
  // Counts a gift; the third wraps the box and passes.
  void CheckGameState();

  void Start() override;

 private:
  void MoveGift(const mv::Ref<mv::GameObject>& gift);
};
