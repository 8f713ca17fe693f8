// choose_level_test.cpp: the level select grid: locks, colours, layout and choosing a level
#include <string>

#include "engine/settings/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/level/choose_level_ui.h"
#include "game/level/level_item.h"
#include "game/level/level_manager.h"
#include "game/level/level_ui.h"
#include "game/shell/ui_manager.h"
#include "tests/game/story/story_fixture.h"
#include "tests/param_name.h"

namespace {

// Opens the level select screen through the launched UI and checks what it shows and where its
// buttons lead. Progress is written to the preferences before launch, so the screen is built from
// the stored pass count. The lock cases compare every item with one boundary, and the other tests
// cover the grid, the choice of a level and the way back.
struct LockCase {
  int passed;  // < 0: key absent
  int playable;
  bool fromLast = false;  // both counts are added to the level table's last level
};

class ChooseLevelLockTest : public ScreenTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(ChooseLevelLockTest, LevelsUpToOneBeyondThePassedCountArePlayable) {
  const LockCase& c = GetParam();
  int base = c.fromLast ? LevelManager::LastLevel() : 0;
  // A negative count leaves the key unset, except when it is relative to the last level, where -1
  // means one level short of it.
  if (c.fromLast || c.passed >= 0) mv::Prefs().SetInt("PassLeveKey11", base + c.passed);
  ASSERT_NE(LaunchWithUI(), nullptr);
  auto* select = Open<ChooseLevelUI>(UIScreenEnum::ChooseLevelUI);
  ASSERT_NE(select, nullptr);
  // Fatal on a mismatch, since the loop below indexes Levels up to LevelCount.
  ASSERT_EQ(select->Levels.size(), static_cast<size_t>(LevelManager::LevelCount()));
  for (int i = 0; i < LevelManager::LevelCount(); ++i) {
    LevelItem* item = select->Levels[i].get();
    // The index is zero-based: with 8 passed and 9 playable, indices 0 to 8 are open, which are
    // levels 1 to 9.
    bool playable = i < base + c.playable;
    SCOPED_TRACE("level " + std::to_string(i + 1));
    EXPECT_EQ(item->gameObject()->name, "LevelItem" + std::to_string(i + 1));
    EXPECT_EQ(item->LevelId, i + 1);
    EXPECT_EQ(item->LevelNum->text, std::to_string(i + 1));
    EXPECT_EQ(item->LevelNum->gameObject()->activeSelf(), playable);
    EXPECT_EQ(item->LevelLock->activeSelf(), !playable);
    EXPECT_EQ(item->LevelBack->color, playable ? item->LightColor : item->DarkColor);
  }
}

// No progress opens level 1 alone, and 8 passed opens 9. The last two cases sit at the table's
// end: one short of the last level and all passed both leave the last level as the highest open
// one.
INSTANTIATE_TEST_SUITE_P(PassedCounts, ChooseLevelLockTest,
                         ::testing::Values(LockCase{-1, 1}, LockCase{8, 9}, LockCase{-1, 0, true}, LockCase{0, 0, true}),
                         mv::test::CaseName{});

TEST_F(ScreenTest, LevelSelectIsAFourColumnGrid) {
  ASSERT_NE(LaunchWithUI(), nullptr);
  auto* select = Open<ChooseLevelUI>(UIScreenEnum::ChooseLevelUI);
  ASSERT_NE(select, nullptr);
  // Takes a level number, which is one more than its index in Levels. Level 4 sharing level 1's
  // row while level 5 starts a lower one fixes the column count at four.
  auto at = [&](int level) { return select->Levels[level - 1]->gameObject()->position(); };
  EXPECT_FLOAT_EQ(at(1).y, at(4).y);
  EXPECT_LT(at(1).x, at(2).x);
  EXPECT_LT(at(5).y, at(1).y);
  EXPECT_FLOAT_EQ(at(5).x, at(1).x);
  EXPECT_FLOAT_EQ(at(6).x, at(2).x);
}

TEST_F(ScreenTest, PlayableItemStoresItsLevelAndStartsItLockedItemDoesNothing) {
  // With 8 passed, index 8 is the last open item and index 9 the first locked one, so the clicks
  // test both sides of the boundary.
  mv::Prefs().SetInt("PassLeveKey11", 8);
  UIManager* m = LaunchWithUI();
  ASSERT_NE(m, nullptr);
  auto* select = Open<ChooseLevelUI>(UIScreenEnum::ChooseLevelUI);
  ASSERT_NE(select, nullptr);
  select->Levels[9]->LevelButton->Click();  // level 10, locked
  EXPECT_EQ(m->CurrentUI, UIScreenEnum::ChooseLevelUI);
  EXPECT_FALSE(mv::Prefs().HasKey("CurrentLevelKey"));

  select->Levels[8]->LevelButton->Click();  // level 9
  EXPECT_EQ(mv::Prefs().GetInt("CurrentLevelKey", 0), 9);
  ASSERT_EQ(m->CurrentUI, UIScreenEnum::LevelUI);
  Frame();
  auto* level = dynamic_cast<LevelUI*>(m->UIList.at(UIScreenEnum::LevelUI).get());
  ASSERT_NE(level, nullptr);
  ASSERT_NE(level->curLevel, nullptr);
  EXPECT_EQ(level->curLevel->GetId(), 9);
}

TEST_F(ScreenTest, ReturnLeadsToTheMainScreen) {
  UIManager* m = LaunchWithUI();
  ASSERT_NE(m, nullptr);
  Open<ChooseLevelUI>(UIScreenEnum::ChooseLevelUI)->ReturnButton->Click();
  EXPECT_EQ(m->CurrentUI, UIScreenEnum::MainUI);
}

}  // namespace
