// level25_test.cpp: level 25: one push-up per tap that finds the figure down, the 150th passes
#include <string>

#include "engine/core/clone.h"
#include "engine/resources/template.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/level/level_ui.h"
#include "game/puzzles/level25.h"
#include "game/shell/ui_manager.h"
#include "tests/game/level/level_fixture.h"

namespace {

class Level25Test : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    screen = Start(Shipped(25));
    ASSERT_NE(screen, nullptr);
    level = dynamic_cast<Level25*>(screen->CurrentLevel());
    ASSERT_NE(level, nullptr);
  }
  // One tap, then the frame in which the figure comes down.
  void PushUp() {
    level->StartPushUp->Click();
    Frame();
  }
  LevelUI* screen = nullptr;
  Level25* level = nullptr;
};

TEST_F(Level25Test, ATapWhileTheFigureIsUpMakesNoPushUp) {
  mv::Vec2 rest = level->PushUp->anchoredPosition();
  level->StartPushUp->Click();
  EXPECT_TRUE(level->isUp);
  EXPECT_EQ(level->PushUp->anchoredPosition().y, rest.y + Level25::kLift);
  level->StartPushUp->Click();  // same frame: the figure is still up
  Frame();
  EXPECT_EQ(level->index, 1);
  EXPECT_FALSE(level->isUp);
  EXPECT_EQ(level->PushUp->anchoredPosition().y, rest.y);
  EXPECT_EQ(level->PushUpNum->text, "1/150");
}

TEST_F(Level25Test, The150thPushUpPassesAnd149DoNot) {
  int before = PassCount();
  for (int i = 0; i < 149; ++i) PushUp();
  EXPECT_EQ(level->PushUpNum->text, "149/150");
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));
  PushUp();
  EXPECT_TRUE(IsOpen(UIScreenEnum::ResultUI));
  EXPECT_EQ(PassCount(), before + 1);
}

TEST_F(LevelTest, Level25SecondsCountFromTheFirstTapAndRunPast30) {
  // Outside a level screen, so its countdown cannot end the level first.
  ASSERT_NE(LaunchWithUI(), nullptr);
  auto* level = mv::Instantiate(mv::LoadTemplate("Level/Level25"), UIManager::Instance->curRoot.get())
                    ->GetComponent<Level25>();
  ASSERT_NE(level, nullptr);
  Boundaries(2);
  EXPECT_EQ(level->countDown->text, "0/30");  // nothing counts before the first tap
  level->StartPushUp->Click();
  Frame();
  EXPECT_EQ(level->countDown->text, "1/30");
  Boundaries(31);
  EXPECT_EQ(level->countDown->text, "32/30");
  EXPECT_EQ(level->index, 1);
}

// The hint names a tap rate; a player who keeps to it from a second after the level opens makes
// the 150 push-ups before the countdown runs out.
TEST_F(Level25Test, TheRateTheHintNamesIsEnoughFromASecondIn) {
  const std::string hint = screen->curLevel->hint.value_or("");
  const std::string marker = "每秒点";
  size_t at = hint.find(marker);
  ASSERT_NE(at, std::string::npos) << hint;
  int rate = std::stoi(hint.substr(at + marker.size()));
  ASSERT_GT(rate, 0);
  Frames(60);
  const int framesPerTap = 60 / rate;
  for (int i = 0; i < 400 && IsOpen(UIScreenEnum::LevelUI); ++i) {
    level->StartPushUp->Click();
    Frames(framesPerTap);
  }
  EXPECT_TRUE(IsOpen(UIScreenEnum::ResultUI)) << rate << " taps a second";
}

}  // namespace
