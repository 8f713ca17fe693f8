// level24_test.cpp: level 24: the printed right answer never passes; the 46th rubbing step hides it and passes
#include "engine/audio/audio.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/level/level_ui.h"
#include "game/puzzles/level24.h"
#include "game/shell/music_manager.h"
#include "tests/game/level/level_fixture.h"

namespace {

// Shows that no answer button passes level 24: the first three each play the error sound, and the
// fourth plays none however often it is clicked. Rubbing passes instead, fading the answer text
// step by step until it is hidden.
TEST_F(LevelTest, Level24ChoosingNeverPassesAndThe46thRubbingStepDoes) {
  LevelUI* screen = Start(Shipped(24));
  ASSERT_NE(screen, nullptr);
  auto* level = dynamic_cast<Level24*>(screen->CurrentLevel());
  ASSERT_NE(level, nullptr);
  mv::audio::ClearPlayed();
  for (mv::Button* b : {level->Answer1Button.get(), level->Answer2Button.get(), level->Answer3Button.get()}) b->Click();
  EXPECT_EQ(Plays(MusicManager::Instance->ErrorClip), 3);
  for (int i = 0; i < 5; ++i) level->Answer4Button->Click();
  EXPECT_EQ(Plays(MusicManager::Instance->ErrorClip), 3);
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));
  // 45 steps of five leave 255 - 225 = 30, still drawn and not yet a pass.
  for (int i = 0; i < 45; ++i) level->ClearText();
  EXPECT_FLOAT_EQ(level->Answertext->GetComponent<mv::Label>()->color.a, 30 / 255.0f);
  EXPECT_TRUE(level->Answertext->activeSelf());
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));
  level->ClearText();
  EXPECT_FALSE(level->Answertext->activeSelf());
  EXPECT_TRUE(IsOpen(UIScreenEnum::ResultUI));
}

}  // namespace
