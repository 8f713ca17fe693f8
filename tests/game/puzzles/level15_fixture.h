// level15_fixture.h: level 15 started from its shipped template, with physics, a pointer and a crash
#pragma once
#include <string>

#include "tests/game/level/level_fixture.h"

class Level15;

class Level15Test : public LevelTest {
 protected:
  void SetUp() override;
  // One frame with the pointer pressed (a tap starts) or up, over the question, clear of buttons.
  void Pointer(bool down);
  // Takes off without a tap and runs until the helicopter hits the ground; the crash's time.
  double Crash();
  void RunUntil(double t);
  // The level now in the open level screen, or null when none is open.
  Level15* Current();
  std::string Count();

  LevelUI* screen = nullptr;
  Level15* level = nullptr;
};
