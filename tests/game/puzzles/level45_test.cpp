// level45_test.cpp: level 45: the 46th wipe reveals her answer at once, stops the clock and passes once, a second later
#include "engine/core/time.h"
#include "engine/settings/settings.h"
#include "engine/ui/label.h"
#include "game/level/level_ui.h"
#include "game/puzzles/level45.h"
#include "tests/game/level/level_fixture.h"

namespace {

class Level45Test : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    mv::Prefs().SetInt("PassLeveKey11", 44);
    screen = Start(Shipped(45));
    ASSERT_NE(screen, nullptr);
    level = dynamic_cast<Level45*>(screen->CurrentLevel());
    ASSERT_NE(level, nullptr);
  }
  void Wipe(int times) {
    for (int i = 0; i < times; ++i) level->Cleartext();
  }
  float TextAlpha() { return level->levelText->GetComponent<mv::Label>()->color.a; }
  void RunUntil(double t) {
    while (mv::Time::time < t) Frame();
  }
  LevelUI* screen = nullptr;
  Level45* level = nullptr;
};

TEST_F(Level45Test, The46thWipeRevealsAtOnceAndPassesASecondLater) {
  Wipe(45);
  EXPECT_FLOAT_EQ(TextAlpha(), 30.0f / 255);
  EXPECT_FALSE(level->showObj->activeSelf());
  double t0 = mv::Time::time;
  Wipe(1);
  EXPECT_FLOAT_EQ(TextAlpha(), 25.0f / 255);
  EXPECT_TRUE(level->showObj->activeSelf());
  EXPECT_FALSE(level->levelObj->activeSelf());
  EXPECT_FALSE(screen->isRun);  // solved: the clock cannot run out during the reveal
  RunUntil(t0 + 0.9);
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));
  RunUntil(t0 + 1.1);
  EXPECT_TRUE(IsOpen(UIScreenEnum::ResultUI));
  EXPECT_EQ(PassCount(), 45);
}

// Wipes after the 46th within the same frame would each start an end of their own, and every
// one of them would step the saved progress again.
TEST_F(Level45Test, FurtherWipesDoNotPassAgain) {
  Wipe(56);
  double t0 = mv::Time::time;
  RunUntil(t0 + 1.5);
  EXPECT_TRUE(IsOpen(UIScreenEnum::ResultUI));
  EXPECT_EQ(PassCount(), 45);
}

}  // namespace
