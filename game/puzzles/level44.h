// level44.h: level 44, two stars: drag them together, then wipe away the words that appear
#pragma once
#include "game/level/level_base.h"

class Level44 : public LevelBase {
 public:
  static constexpr float kJoinWithin = 60;  // the halves join closer than this (anchored units)

  // The two halves the player drags together; they share a parent.
  mv::Ref<mv::GameObject> star1, star2;
  mv::Ref<mv::GameObject> star;  // the joined star; hidden until the halves meet
  mv::Ref<mv::GameObject> text;  // the words to wipe; hidden until the halves meet
  float color = 255;             // text's remaining opacity in 0–255 units

  void Start() override;
  // Move one half with the pointer and join the two as soon as they are close, still dragging;
  // the template binds them to dragging that half.
  void MoveStar01() { MoveStar(star1); }
  void MoveStar02() { MoveStar(star2); }
  // Trades the halves for the joined star and the words.
  void CheckStar();
  // One wipe of the words; the template binds it to dragging over them. The 46th passes.
  void ClearText();

 private:
  void MoveStar(const mv::Ref<mv::GameObject>& half);
};
