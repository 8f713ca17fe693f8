// level21_test.cpp: level 21: every set of ticks, and a tick toggled twice
#include "engine/audio/audio.h"
#include "engine/ui/button.h"
#include "game/level/level_ui.h"
#include "game/puzzles/level21.h"
#include "game/shell/music_manager.h"
#include "tests/game/level/level_fixture.h"
#include "tests/param_name.h"

namespace {

// Covers level 21, whose three options are ticked by their buttons and judged only when
// ButtonResult is clicked. A set passes when option one is ticked and two and three are not both
// ticked. The table tries each set on a freshly started level, while a separate test toggles one
// tick and then corrects a wrong answer within the same level.
struct TickCase {
  bool one, two, three;
  bool passes;
};
class Level21Ticks : public LevelTest, public ::testing::WithParamInterface<TickCase> {};

TEST_P(Level21Ticks, OptionOneAndNotBothOfTheOthersPasses) {
  LevelUI* screen = Start(Shipped(21));
  ASSERT_NE(screen, nullptr);
  auto* level = dynamic_cast<Level21*>(screen->CurrentLevel());
  ASSERT_NE(level, nullptr);
  const TickCase& c = GetParam();
  if (c.one) level->Button01->Click();
  if (c.two) level->Button02->Click();
  if (c.three) level->Button03->Click();
  EXPECT_EQ(level->chooseImage02->activeSelf(), c.two);
  // Drops the sounds of the ticking clicks, so the error count below belongs to the confirmation
  // alone.
  mv::audio::ClearPlayed();
  level->ButtonResult->Click();
  EXPECT_EQ(IsOpen(UIScreenEnum::ResultUI), c.passes);
  EXPECT_EQ(Plays(MusicManager::Instance->ErrorClip), c.passes ? 0 : 1);
}

// All 2 x 2 x 2 = 8 sets. Option one passes alone or with either of the others, but all three
// together err.
INSTANTIATE_TEST_SUITE_P(Sets, Level21Ticks,
                         ::testing::Values(TickCase{false, false, false, false}, TickCase{true, false, false, true},
                                           TickCase{true, true, false, true}, TickCase{true, false, true, true},
                                           TickCase{true, true, true, false}, TickCase{false, true, false, false},
                                           TickCase{false, false, true, false}, TickCase{false, true, true, false}),
                         mv::test::CaseName{});

TEST_F(LevelTest, Level21TickingOptionOneTwiceUnticksItAndConfirmingErrs) {
  LevelUI* screen = Start(Shipped(21));
  ASSERT_NE(screen, nullptr);
  auto* level = dynamic_cast<Level21*>(screen->CurrentLevel());
  ASSERT_NE(level, nullptr);
  EXPECT_FALSE(level->chooseImage01->activeSelf());
  level->Button01->Click();
  EXPECT_TRUE(level->chooseImage01->activeSelf());
  level->Button01->Click();
  EXPECT_FALSE(level->chooseImage01->activeSelf());
  // choose01 is back at 0 along with the hidden image, so confirming now counts as nothing ticked.
  EXPECT_EQ(level->choose01, 0);
  level->ButtonResult->Click();
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));
  // A wrong answer keeps the ticks and can be corrected.
  level->Button01->Click();
  level->ButtonResult->Click();
  EXPECT_TRUE(IsOpen(UIScreenEnum::ResultUI));
}

}  // namespace
