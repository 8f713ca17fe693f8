// level31_test.cpp: level 31: from 10, only 19 passes; a wrong confirm errs and keeps the count
#include "engine/settings/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/level/level_ui.h"
#include "game/puzzles/level31.h"
#include "game/shell/music_manager.h"
#include "tests/game/level/level_fixture.h"
#include "tests/param_name.h"

namespace {

// Clicks the plus and minus buttons a given number of times, confirms, and compares the outcome
// with the count reached from 10. Each case runs on a freshly started level with 30 levels passed,
// so a pass reads 31.
struct CountCase {
  int plus, minus;
  bool passes;
};
class Level31Count : public LevelTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(Level31Count, OnlyNineteenPasses) {
  mv::Prefs().SetInt("PassLeveKey11", 30);
  LevelUI* screen = Start(Shipped(31));
  ASSERT_NE(screen, nullptr);
  auto* level = dynamic_cast<Level31*>(screen->CurrentLevel());
  ASSERT_NE(level, nullptr);
  for (int i = 0; i < GetParam().plus; ++i) level->AddButton->Click();
  for (int i = 0; i < GetParam().minus; ++i) level->MinusButton->Click();
  // Nine presses up give 19, and so do eleven up and two down. Twelve down give -2: the count is
  // not stopped at zero.
  int shown = 10 + GetParam().plus - GetParam().minus;
  // Taken just before the confirm, so the difference below counts only the sound of that press.
  int errors = Plays(MusicManager::Instance->ErrorClip);
  level->SelectedYetButton->Click();
  Frame();
  EXPECT_EQ(IsOpen(UIScreenEnum::ResultUI), GetParam().passes);
  EXPECT_EQ(PassCount(), GetParam().passes ? 31 : 30);
  EXPECT_EQ(Plays(MusicManager::Instance->ErrorClip) - errors, GetParam().passes ? 0 : 1);
  // The count is read only after a wrong confirm, because a passed level may be gone once the
  // frame has run.
  if (!GetParam().passes) {
    EXPECT_EQ(level->CurrentNum, shown);
    EXPECT_EQ(level->NumText->text, std::to_string(shown));
  }
}

INSTANTIATE_TEST_SUITE_P(Presses, Level31Count,
                         ::testing::Values(CountCase{9, 0, true}, CountCase{8, 0, false}, CountCase{10, 0, false},
                                           CountCase{11, 2, true}, CountCase{0, 0, false},
                                           CountCase{0, 12, false}),
                         mv::test::CaseName{});

}  // namespace
