// level15_fixture.h: level 15 started from its shipped template, with physics, a pointer and a crash
#pragma once
#include "engine/physics/physics.h"
#include "engine/ui/label.h"
#include "game/puzzles/crash_panel.h"
#include "game/puzzles/level15.h"
#include "game/puzzles/level15_item.h"
#include "tests/game/level/level_fixture.h"

class Level15Test : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    mv::InstallPhysics(scene);
    mv::Prefs().SetInt("PassLeveKey11", 14);
    screen = Start(Shipped(15));
    ASSERT_NE(screen, nullptr);
    level = dynamic_cast<Level15*>(screen->CurrentLevel());
    ASSERT_NE(level, nullptr);
    ui->SetScriptedPointer(true);
  }
  // One frame with the pointer pressed (a tap starts) or up, over the question, clear of buttons.
  void Pointer(bool down) {
    ui->SetPointer(down, {360, 230});
    Frame();
  }
  // Takes off without a tap and runs until the helicopter hits the ground; the crash's time.
  double Crash() {
    level->StartLevelGame();
    for (int i = 0; i < 300 && !level->crashPanel->gameObject()->activeSelf(); ++i) Frame();
    EXPECT_TRUE(level->crashPanel->gameObject()->activeSelf());
    return mv::Time::time;
  }
  void RunUntil(double t) {
    while (mv::Time::time < t - 1e-9) Frame();
  }
  // The level now in the open level screen, or null when none is open.
  Level15* Current() {
    auto* s = Screen<LevelUI>(UIScreenEnum::LevelUI);
    return s ? dynamic_cast<Level15*>(s->CurrentLevel()) : nullptr;
  }
  std::string Count() { return level->crashPanel->timeText->text; }

  LevelUI* screen = nullptr;
  Level15* level = nullptr;
};
