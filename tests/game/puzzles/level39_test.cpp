// level39_test.cpp: level 39: each of the three wrong answers is an error and the level goes on
#include <string>

#include "engine/settings/settings.h"
#include "engine/ui/button.h"
#include "game/level/level_ui.h"
#include "game/puzzles/level39.h"
#include "game/shell/music_manager.h"
#include "tests/game/level/level_fixture.h"

namespace {

// Clicks one wrong answer per run, picked by a pointer to the button member, and checks that it
// costs one error sound and nothing else, since the right answer must still pass on the same level
// object.
class Level39Wrong : public LevelTest, public ::testing::WithParamInterface<mv::Ref<mv::Button> Level39::*> {};

TEST_P(Level39Wrong, PlaysTheErrorAndKeepsTheLevel) {
  mv::Prefs().SetInt("PassLeveKey11", 38);
  LevelUI* screen = Start(Shipped(39));
  ASSERT_NE(screen, nullptr);
  auto* level = dynamic_cast<Level39*>(screen->CurrentLevel());
  ASSERT_NE(level, nullptr);
  // Taken before the click, so that only the sound of this answer is counted.
  int errors = Plays(MusicManager::Instance->ErrorClip);
  (level->*GetParam())->Click();
  // Gives a screen or level change put off to the next frame the time to show up before the
  // checks.
  Frame();
  EXPECT_EQ(Plays(MusicManager::Instance->ErrorClip), errors + 1);
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));
  EXPECT_EQ(screen->CurrentLevel(), level);
  level->j04btn->Click();
  EXPECT_TRUE(IsOpen(UIScreenEnum::ResultUI));
  EXPECT_EQ(PassCount(), 39);
}

// The names come from the position in the list: index 0 gives "j01btn", so the buttons must stay
// in this order.
INSTANTIATE_TEST_SUITE_P(Answers, Level39Wrong,
                         ::testing::Values(&Level39::j01btn, &Level39::j02btn, &Level39::j03btn),
                         [](const auto& info) { return "j0" + std::to_string(info.index + 1) + "btn"; });

}  // namespace
