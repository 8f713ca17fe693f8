// level16_test.cpp: level 16: each rubbing step's opacity, the one-way clear mind, both answers
#include "engine/settings/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/level/level_ui.h"
#include "game/puzzles/level16.h"
#include "game/shell/music_manager.h"
#include "tests/game/level/level_fixture.h"

namespace {

// Drives level 16 through its public members: each rubbing step takes five from a value that
// starts at 255, and the text's alpha is that value over 255. SetUp stores 15 as progress before
// starting the level, so a pass brings the count to 16. Rub calls the step directly, without
// pointer input, and the tests then click an answer.
class Level16Test : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    mv::Prefs().SetInt("PassLeveKey11", 15);
    screen = Start(Shipped(16));
    ASSERT_NE(screen, nullptr);
    level = dynamic_cast<Level16*>(screen->CurrentLevel());
    ASSERT_NE(level, nullptr);
  }
  void Rub(int steps) {
    for (int i = 0; i < steps; ++i) level->CleanMins();
  }
  LevelUI* screen = nullptr;
  Level16* level = nullptr;
};

TEST_F(Level16Test, EachStepFadesTheTextByFiveKeepingItsColour) {
  mv::Color before = level->MindText->GetColor();
  Rub(1);
  mv::Color after = level->MindText->GetColor();
  EXPECT_FLOAT_EQ(after.a, 250.0f / 255);
  EXPECT_FLOAT_EQ(after.r, before.r);
  EXPECT_FLOAT_EQ(after.g, before.g);
  EXPECT_FLOAT_EQ(after.b, before.b);
}

// 49 steps leave 255 - 245 = 10 and A still errs; the 50th leaves 5 and sets IsPass, after which
// the same button passes.
TEST_F(Level16Test, FortyNineStepsStillErrTheFiftiethLetsAPass) {
  Rub(49);
  EXPECT_FLOAT_EQ(level->currentColor, 10);
  level->ChooseA->Click();
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));
  EXPECT_EQ(Plays(MusicManager::Instance->ErrorClip), 1);
  Rub(1);
  EXPECT_TRUE(level->IsPass);
  EXPECT_FLOAT_EQ(level->MindText->GetColor().a, 5.0f / 255);
  level->ChooseA->Click();
  EXPECT_TRUE(IsOpen(UIScreenEnum::ResultUI));
  EXPECT_EQ(PassCount(), 16);
}

// 60 steps give 255 - 300 = -45, and IsPass stays set below zero.
TEST_F(Level16Test, RubbingOnHasNoFloorAndBStaysWrong) {
  Rub(60);
  EXPECT_FLOAT_EQ(level->currentColor, -45);
  EXPECT_TRUE(level->IsPass);
  level->ChooseB->Click();
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));
  EXPECT_EQ(Plays(MusicManager::Instance->ErrorClip), 1);
}

}  // namespace
