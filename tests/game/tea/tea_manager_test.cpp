// tea_manager_test.cpp: current and sellable rows, upgrades and their video, sold counts
#include "engine/core/log.h"
#include "engine/settings/settings.h"
#include "game/tea/free_video.h"
#include "game/tea/tea_manager.h"
#include "tests/game/tea/tea_fixture.h"

namespace {

// Checks TeaManager's rules without opening a screen: which row is current for a type, which rows
// are sellable, and what upgrades and sales change. Grades and sold counts go in through the
// manager, while the running total is written straight to the settings. GetCurLevelTea has to be
// called after such a change, because it brings the rows' isCanBuy up to date. Some results are
// read back from the settings to pin the keys they are stored under.
class TeaManagerTest : public TeaTest {};

TEST_F(TeaManagerTest, FreshInstallHasEveryTypeAtLevelOneAndSellsTheFreeOnes) {
  TeaManager* tm = TeaManager::Instance();
  const auto& cur = tm->GetCurLevelTea();
  ASSERT_EQ(cur.size(), tm->GetTeaGroups().size());
  for (const auto& tea : cur) {
    EXPECT_EQ(tea->level, 1);
    EXPECT_EQ(tea->curGrade, 1);
    EXPECT_EQ(tea->curBuyNum, 0);
    EXPECT_EQ(tea->isCanBuy, tea->condition <= 0) << tea->name;
  }
  auto sellable = tm->GetConBuyTea();
  ASSERT_FALSE(sellable.empty());
  // The pick is random, so one draw would prove little; fifty make a wrongly sellable row likely
  // to turn up.
  for (int i = 0; i < 50; ++i) EXPECT_LE(tm->GetRandomTea()->condition, 0);
}

TEST_F(TeaManagerTest, ARowWhoseConditionEqualsTheRunningTotalIsSellable) {
  TeaManager* tm = TeaManager::Instance();
  auto row = tm->GetTeaTempByLevel(3, 1);
  ASSERT_TRUE(row);
  mv::Prefs().SetInt("allMoney", row->condition);
  tm->GetCurLevelTea();
  EXPECT_TRUE(row->isCanBuy);
  // One below the condition must lock the row again, which pins the comparison as "at least" and
  // shows that the flag is also cleared. The row pointer is kept across both refreshes.
  mv::Prefs().SetInt("allMoney", row->condition - 1);
  tm->GetCurLevelTea();
  EXPECT_FALSE(row->isCanBuy);
}

TEST_F(TeaManagerTest, UpgradeRaisesTheGradeAndOnlyThreeToFourPlaysAVideo) {
  struct Case {
    int from, to, videos;
  } cases[] = {{1, 2, 0}, {2, 3, 0}, {3, 4, 1}, {4, 5, 0}, {5, 5, 0}};
  TeaManager* tm = TeaManager::Instance();
  for (const Case& c : cases) {
    tm->SetTeaLevel(1, c.from);
    tm->SetBuyTeaNum(1, 33);
    int before = FreeVideo::Requests();
    tm->UpGrade(1);
    EXPECT_EQ(tm->GetTeaLevel(1), c.to) << "from " << c.from;
    EXPECT_EQ(FreeVideo::Requests() - before, c.videos) << "from " << c.from;
    EXPECT_EQ(tm->GetBuyTeaNum(1), 33) << "an upgrade leaves the sold count";
  }
  EXPECT_EQ(mv::Prefs().GetInt("TeaKey1", 0), 5);
}

TEST_F(TeaManagerTest, SellingCountsPerTypeAndTheCurrentRowFollowsTheGrade) {
  TeaManager* tm = TeaManager::Instance();
  tm->ChangeTeaNum(2);
  tm->ChangeTeaNum(2);
  EXPECT_EQ(mv::Prefs().GetInt("TeaBuyKey2", 0), 2);
  tm->SetTeaLevel(2, 3);
  const auto& cur = tm->GetCurLevelTea();
  auto it = std::find_if(cur.begin(), cur.end(), [](const auto& t) { return t->type == 2; });
  ASSERT_NE(it, cur.end());
  EXPECT_EQ((*it)->level, 3);
  EXPECT_EQ((*it)->curBuyNum, 2);
  // A grade that matches no row drops the type from the list.
  tm->SetTeaLevel(2, 9);
  EXPECT_EQ(tm->GetCurLevelTea().size(), tm->GetTeaGroups().size() - 1);
}

TEST_F(TeaManagerTest, NoSellableTeaGivesNoTea) {
  TeaManager* tm = TeaManager::Instance();
  // With every type moved to grade 2 and no money earned, no current row is sellable.
  for (const auto& [type, rows] : tm->GetTeaGroups()) tm->SetTeaLevel(type, 2);
  tm->GetCurLevelTea();
  EXPECT_TRUE(tm->GetConBuyTea().empty());
  mv::LogCapture log;
  // The message is expected here, so it is kept off stderr while the capture still receives it.
  mv::SetLogToStderr(false);
  EXPECT_EQ(tm->GetRandomTea(), nullptr);
  mv::SetLogToStderr(true);
  EXPECT_TRUE(log.Contains("no tea is sellable"));
}

}  // namespace
