// level62_test.cpp: level 62: the clock works once; the haze fades, then the colour returns, then it passes, whatever the countdown shows
#include <algorithm>

#include "engine/core/time.h"
#include "engine/settings/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/level/level_ui.h"
#include "game/puzzles/level62.h"
#include "tests/game/level/level_fixture.h"

namespace {

class Level62Test : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    mv::Prefs().SetInt("PassLeveKey11", 61);
    screen = Start(Shipped(62));
    ASSERT_NE(screen, nullptr);
    level = dynamic_cast<Level62*>(screen->CurrentLevel());
    ASSERT_NE(level, nullptr);
  }
  float Saturation() { return level->fixShader->material.GetFloat("_Saturation", -1); }
  float Cover() { return level->imgBg->color.a; }
  LevelUI* screen = nullptr;
  Level62* level = nullptr;
};

TEST_F(Level62Test, TheHazeFadesFirstThenTheColourReturnsThenItPasses) {
  EXPECT_FLOAT_EQ(Saturation(), 0);
  level->clockBtn->Click();
  EXPECT_FALSE(level->clockBtn->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(Cover(), 252.45f / 255);
  EXPECT_FLOAT_EQ(level->imgBg->GetComponent<mv::Label>()->color.a, 252.45f / 255);
  double start = mv::Time::time;
  // The haze goes in 100 steps while the picture stays grey.
  int frames = 0;
  while (Cover() > 1e-4f && frames++ < 600) {
    EXPECT_FLOAT_EQ(Saturation(), 0);
    Frame();
  }
  EXPECT_NEAR(Cover(), 0, 1e-4);
  // Then the colour comes back step by step, and the level passes once it is full.
  float last = Saturation();
  while (IsOpen(UIScreenEnum::LevelUI) && frames++ < 1200) {
    EXPECT_GE(Saturation(), last);
    last = Saturation();
    Frame();
  }
  EXPECT_TRUE(IsOpen(UIScreenEnum::ResultUI));
  EXPECT_NEAR(last, 1, 1e-4);
  EXPECT_GE(mv::Time::time - start, 4.0);
  EXPECT_EQ(PassCount(), 62);
}

TEST_F(Level62Test, TheClockTappedAsTheCountdownEndsStillPasses) {
  while (screen->curTime > 2) Frame();
  mv::Button* clock = level->clockBtn.get();
  clock->Click();
  while (IsOpen(UIScreenEnum::LevelUI)) Frame();
  EXPECT_TRUE(IsOpen(UIScreenEnum::ResultUI));
  EXPECT_EQ(PassCount(), 62);
}

}  // namespace
