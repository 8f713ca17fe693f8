// level03_test.cpp: level 3: photos reveal the card one way; the right answer needs no card
#include "engine/audio/audio.h"
#include "engine/ui/button.h"
#include "game/level/level_ui.h"
#include "game/puzzles/level03.h"
#include "game/shell/music_manager.h"
#include "tests/game/level/level_fixture.h"

namespace {

// Plays level 3 through its photos and answer buttons. A photo reveals the info card, and neither
// more photos nor wrong answers hide it again. The right answer passes at once, whether or not the
// card has been seen.
TEST_F(LevelTest, Level3PhotosShowTheCardAndWrongAnswersErr) {
  LevelUI* screen = Start(Shipped(3));
  ASSERT_NE(screen, nullptr);
  auto* level = dynamic_cast<Level3*>(screen->CurrentLevel());
  ASSERT_NE(level, nullptr);
  EXPECT_FALSE(level->info->activeSelf());
  level->IconButton2->Click();
  EXPECT_TRUE(level->info->activeSelf());
  level->IconButton2->Click();
  level->IconButton4->Click();
  EXPECT_TRUE(level->info->activeSelf());
  // Cleared here so that only the four wrong answers count, not sounds from the launch or the
  // photos.
  mv::audio::ClearPlayed();
  for (mv::Button* wrong : {level->ResultButton1.get(), level->ResultButton2.get(), level->ResultButton3.get(),
                            level->ResultButton4.get()})
    wrong->Click();
  EXPECT_EQ(Plays(MusicManager::Instance->ErrorClip), 4);
  EXPECT_TRUE(level->info->activeSelf());
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));
}

TEST_F(LevelTest, Level3RightAnswerPassesWithoutLookingFirst) {
  LevelUI* screen = Start(Shipped(3));
  ASSERT_NE(screen, nullptr);
  auto* level = dynamic_cast<Level3*>(screen->CurrentLevel());
  ASSERT_NE(level, nullptr);
  // No photo is pressed before this, so the card is still hidden.
  level->RightButton->Click();
  EXPECT_TRUE(IsOpen(UIScreenEnum::ResultUI));
}

}  // namespace
