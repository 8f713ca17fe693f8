// level01_test.cpp: level 1 passes on its one button
#include "engine/ui/button.h"
#include "game/level/level_ui.h"
#include "game/puzzles/level01.h"
#include "tests/game/level/level_fixture.h"

namespace {

// Presses the one button of level 1 in the level screen and expects the result screen and a first
// recorded pass at once.
TEST_F(LevelTest, Level1AddFriendPasses) {
  LevelUI* screen = Start(Shipped(1));
  ASSERT_NE(screen, nullptr);
  auto* level = dynamic_cast<Level1*>(screen->CurrentLevel());
  ASSERT_NE(level, nullptr);
  level->wxBtn->Click();
  EXPECT_TRUE(IsOpen(UIScreenEnum::ResultUI));
  EXPECT_EQ(PassCount(), 1);
}

}  // namespace
