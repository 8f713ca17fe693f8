// level15_fixture.cpp: the level 15 fixture's start, pointer, crash and clock
#include "tests/game/puzzles/level15_fixture.h"

#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/settings/settings.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_system.h"
#include "game/level/level_ui.h"
#include "game/puzzles/crash_panel.h"
#include "game/puzzles/level15.h"

// Physics goes into the scene before the level starts, and the stored pass count is 14, so a pass
// makes it 15. The scripted pointer is switched on last, ready for Pointer to press and release.
void Level15Test::SetUp() {
  LevelTest::SetUp();
  mv::InstallPhysics(scene);
  mv::Prefs().SetInt("PassLeveKey11", 14);
  screen = Start(Shipped(15));
  ASSERT_NE(screen, nullptr);
  level = dynamic_cast<Level15*>(screen->CurrentLevel());
  ASSERT_NE(level, nullptr);
  ui->SetScriptedPointer(true);
}

void Level15Test::Pointer(bool down) {
  ui->SetPointer(down, {360, 230});
  Frame();
}

double Level15Test::Crash() {
  level->StartLevelGame();
  // The wait is capped at 300 frames, so a helicopter that never crashes fails the check below
  // instead of hanging the run.
  for (int i = 0; i < 300 && !level->crashPanel->gameObject()->activeSelf(); ++i) Frame();
  EXPECT_TRUE(level->crashPanel->gameObject()->activeSelf());
  return mv::Time::time;
}

// The small tolerance keeps rounding in the summed frame times from costing an extra frame.
void Level15Test::RunUntil(double t) {
  while (mv::Time::time < t - 1e-9) Frame();
}

// Also null when the open screen holds some other level.
Level15* Level15Test::Current() {
  auto* s = Screen<LevelUI>(UIScreenEnum::LevelUI);
  return s ? dynamic_cast<Level15*>(s->CurrentLevel()) : nullptr;
}

std::string Level15Test::Count() { return level->crashPanel->timeText->text; }
