// level02_test.cpp: level 2: the three wrong names only err, Yang passes after any of them
#include "engine/audio/audio.h"
#include "engine/ui/button.h"
#include "game/level/level_ui.h"
#include "game/puzzles/level02.h"
#include "game/shell/music_manager.h"
#include "tests/game/level/level_fixture.h"

namespace {

// Presses the wrong names of level 2 repeatedly, then the right one. Wrong presses only sound the
// error clip and leave the level running; the right one passes it.
TEST_F(LevelTest, Level2WrongNamesErrAsOftenAsPressedThenYangPasses) {
  LevelUI* screen = Start(Shipped(2));
  ASSERT_NE(screen, nullptr);
  auto* level = dynamic_cast<Level2*>(screen->CurrentLevel());
  ASSERT_NE(level, nullptr);
  mv::audio::ClearPlayed();
  for (int round = 0; round < 3; ++round)
    for (mv::Button* wrong : {level->ZhaoButton.get(), level->QianButton.get(), level->SunButton.get()}) wrong->Click();
  // Three rounds of three buttons: each press must sound, including repeats of the same name.
  EXPECT_EQ(Plays(MusicManager::Instance->ErrorClip), 9);
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));
  EXPECT_TRUE(screen->isRun);
  level->YangButton->Click();
  EXPECT_TRUE(IsOpen(UIScreenEnum::ResultUI));
}

}  // namespace
