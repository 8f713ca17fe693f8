// level55_test.cpp: level 55: each of the four wrong outfits errs and keeps the level; the suit passes
#include "engine/audio/audio.h"
#include "engine/settings/settings.h"
#include "engine/ui/button.h"
#include "game/level/level_ui.h"
#include "game/puzzles/level55.h"
#include "game/shell/music_manager.h"
#include "tests/game/level/level_fixture.h"

namespace {

// Clicks the four wrong outfits and then the right one in a single running level, so it also shows
// that earlier errors do not block the pass. Progress is set to 54 first, and the pass must raise
// it to 55.
TEST_F(LevelTest, Level55OnlyTheSuitPasses) {
  mv::Prefs().SetInt("PassLeveKey11", 54);
  LevelUI* screen = Start(Shipped(55));
  ASSERT_NE(screen, nullptr);
  auto* level = dynamic_cast<Level55*>(screen->CurrentLevel());
  ASSERT_NE(level, nullptr);
  mv::audio::ClearPlayed();
  for (mv::Button* b : {level->yfBtn02.get(), level->yfBtn03.get(), level->yfBtn04.get(), level->yfBtn05.get()}) {
    b->Click();
    EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI)) << b->gameObject()->name;
  }
  EXPECT_EQ(Plays(MusicManager::Instance->ErrorClip), 4);
  // This click has to come last, since the loop above expects LevelUI to stay open.
  level->yfBtn01->Click();
  EXPECT_TRUE(IsOpen(UIScreenEnum::ResultUI));
  EXPECT_EQ(PassCount(), 55);
}

}  // namespace
