// level23_test.cpp: level 23: the decoy buttons are silent, the name fades to 30/255 before the passing step, the call clock runs once answered
#include "engine/audio/audio.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/level/level_ui.h"
#include "game/puzzles/level23.h"
#include "game/shell/music_manager.h"
#include "tests/game/level/level_fixture.h"

namespace {

TEST_F(LevelTest, Level23DecoysAreSilentAndTheNameFadesUntilThe46thStepPasses) {
  LevelUI* screen = Start(Shipped(23));
  ASSERT_NE(screen, nullptr);
  auto* level = dynamic_cast<Level23*>(screen->CurrentLevel());
  ASSERT_NE(level, nullptr);
  mv::audio::ClearPlayed();
  for (mv::Button* b : {level->JujueButton.get(), level->Button01.get(), level->Button02.get(),
                        level->Button03.get(), level->Button04.get()})
    b->Click();
  EXPECT_EQ(Plays(MusicManager::Instance->ErrorClip), 0);
  EXPECT_TRUE(level->Phone1->activeSelf());
  // Rubbing works while the phone still rings.
  auto* name = level->Name->GetComponent<mv::Label>();
  for (int i = 0; i < 45; ++i) level->ClearText();
  EXPECT_FLOAT_EQ(level->currentColor, 30);
  EXPECT_FLOAT_EQ(name->color.a, 30 / 255.0f);
  EXPECT_FLOAT_EQ(name->color.r, 1);  // the colour stays, only the alpha falls
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));
  level->ClearText();
  EXPECT_TRUE(IsOpen(UIScreenEnum::ResultUI));
}

TEST_F(LevelTest, Level23CallClockCountsFromTheAnswerOnly) {
  LevelUI* screen = Start(Shipped(23));
  ASSERT_NE(screen, nullptr);
  auto* level = dynamic_cast<Level23*>(screen->CurrentLevel());
  ASSERT_NE(level, nullptr);
  ASSERT_NE(level->callTime, nullptr);
  Frames(120);  // two seconds of ringing are not part of the call
  level->JieTingButton->Click();
  EXPECT_EQ(level->callTime->text, "00:00");
  Frames(59);
  EXPECT_EQ(level->callTime->text, "00:00");
  Frames(2);
  EXPECT_EQ(level->callTime->text, "00:01");
  Frames(60 * 9);
  EXPECT_EQ(level->callTime->text, "00:10");
}

}  // namespace
