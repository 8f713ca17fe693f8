// level53_test.cpp: level 53: of the four character buttons only the second passes, the others are errors
#include "engine/ui/button.h"
#include "game/level/level_ui.h"
#include "game/puzzles/level53.h"
#include "game/shell/music_manager.h"
#include "tests/game/level/level_fixture.h"
#include "tests/param_name.h"

namespace {

// Runs one test four times, once for each character button, and checks both the screen that is
// open afterwards and the number of error sounds. SetUp starts the shipped level 53 before each
// run and stops the test if the level object has another type.
class Level53Test : public LevelTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    screen = Start(Shipped(53));
    ASSERT_NE(screen, nullptr);
    level = dynamic_cast<Level53*>(screen->CurrentLevel());
    ASSERT_NE(level, nullptr);
  }
  LevelUI* screen = nullptr;
  Level53* level = nullptr;
};

TEST_P(Level53Test, OnlyTheSecondCharacterPasses) {
  // Range(0, 4) yields 0 to 3, the indexes of this array, so parameter 1 means ziBtn02.
  mv::Ref<mv::Button> buttons[] = {level->ziBtn01, level->ziBtn02, level->ziBtn03, level->ziBtn04};
  bool right = GetParam() == 1;
  buttons[GetParam()]->Click();
  EXPECT_EQ(IsOpen(UIScreenEnum::ResultUI), right);
  EXPECT_EQ(Plays(MusicManager::Instance->ErrorClip), right ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Buttons, Level53Test, ::testing::Range(0, 4), mv::test::CaseName{});

}  // namespace
