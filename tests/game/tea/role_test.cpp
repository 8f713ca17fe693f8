// role_test.cpp: the visit ranges, a customer's timings, a dialogue holding a customer
#include <functional>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/settings/settings.h"
#include "game/level/level_manager.h"
#include "game/shell/data_manager.h"
#include "game/tea/role_manager.h"
#include "game/tea/talk_controller.h"
#include "game/tea/tea_manager.h"
#include "game/tea/tea_ui.h"
#include "tests/game/tea/tea_fixture.h"

namespace {

// Follows customers through a visit to the tea shop: walking in, paying, being collected, and
// leaving. The tests open the tea screen, pick the figure named by the first buy row, and run
// frames until one of its state flags changes, measuring in game time. Preferences that decide
// whether a dialogue plays or a tea can be sold are set before the screen opens, since visits
// begin from there.
class RoleTest : public TeaTest {
 protected:
  TeaUI* OpenTea() { return Open<TeaUI>(UIScreenEnum::TeaUI); }
  // The first visit; null (a failure, not a crash) when the buy table is empty.
  Framework::Data::BuyPtr FirstBuy() {
    const auto& rows = DataManager::Instance()->GetBuyData();
    EXPECT_FALSE(rows.empty());
    return rows.empty() ? nullptr : rows[0];
  }
  // The role's own index, not its id, selects the figure in the role manager's list; an unknown id
  // gives null.
  RoleController* FigureOf(TeaUI* ui, int roleId) {
    auto role = DataManager::Instance()->GetRoleById(roleId);
    return role ? ui->roleMgr->roles[role->index].get() : nullptr;
  }
  // Game time at which `cond` first holds, running frames for at most `limit` seconds; -1 if never.
  double TimeWhen(const std::function<bool()>& cond, double limit) {
    // The condition is tested before each frame, so one that already holds returns the current
    // time without running any. It is not tested again once the limit is reached, so callers leave
    // some slack, such as 10 seconds for a 5 second wait.
    double end = mv::Time::time + limit;
    while (mv::Time::time < end) {
      if (cond()) return mv::Time::time;
      Frame();
    }
    return -1;
  }
};

// With every level passed and 330 rows, the range starts at the stored id minus 1000, so 1100
// gives 100, but not below 20, so 1005 gives 20. Ids 1315 and 1400 start again from 21. With a
// level still to pass, the range is 0 to 20 whatever the stored id.
TEST_F(RoleTest, VisitRangesBeforeAndAfterTheLastLevel) {
  const int last = LevelManager::LastLevel();
  struct Case {
    int passLevel, curBuyId, min, max;
  } cases[] = {{last, 1005, 20, 330}, {last, 1100, 100, 330}, {last, 1315, 21, 330}, {last, 1400, 21, 330},
               {last, 1020, 20, 330}, {last - 1, 1100, 0, 20}, {0, 1001, 0, 20}};
  for (const Case& c : cases) {
    auto r = RoleManager::VisitRange(c.passLevel, c.curBuyId, 330);
    EXPECT_EQ(r.minIndex, c.min) << c.passLevel << " / " << c.curBuyId;
    EXPECT_EQ(r.maxIndex, c.max) << c.passLevel << " / " << c.curBuyId;
  }
}

TEST_F(RoleTest, NobodyTapsACustomerPaysFiveSecondsAfterArrivingAndIsCollectedFiveLater) {
  mv::Prefs().SetInt("CUR_TALK_ID", 1000);  // every dialogue seen: nobody is held
  TeaUI* ui = OpenTea();
  ASSERT_NE(ui, nullptr);
  auto first = FirstBuy();
  ASSERT_NE(first, nullptr);
  RoleController* c = FigureOf(ui, first->GetRole1());
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(c->isMove);
  // The end of the walk is the reference point for the payment time, so the walking time itself
  // does not affect the five seconds.
  double arrived = TimeWhen([&] { return !c->isMove; }, 30);
  ASSERT_GT(arrived, 0);
  EXPECT_TRUE(ui->roleMgr->points[0]->isRole);
  double paid = TimeWhen([&] { return c->isBuy; }, 10);
  EXPECT_NEAR(paid - arrived, 5.0, 0.05);
  EXPECT_FALSE(c->buyBtn->gameObject()->activeSelf());
  double collected = TimeWhen([&] { return c->isGod; }, 10);
  EXPECT_NEAR(collected - paid, 5.0, 0.05);
  EXPECT_GE(mv::Prefs().GetInt("TeaBuyKey" + std::to_string(c->curTea->type), 0), 1);
  EXPECT_TRUE(c->teaImg->gameObject()->activeSelf()) << "walks out with the cup";
  // This wait relies on isBuyOver being set by the time the customer is collected; otherwise it
  // would return at once and the place would still be taken below.
  double gone = TimeWhen([&] { return !c->isBuyOver; }, 30);
  ASSERT_GT(gone, 0);
  EXPECT_FALSE(ui->roleMgr->points[0]->isRole);
  EXPECT_EQ(DataManager::Instance()->GetCurBuyId(), first->GetId());
  EXPECT_NEAR(c->gameObject()->localPosition().x, c->firstPos.x, 3);
}

// No talk id is stored here, unlike in the test above, so the first row's second dialogue is
// unseen and holds its speaker, the customer at the middle place.
TEST_F(RoleTest, ACustomerServedBeforeItsDialogueEndsWaitsForTheEnd) {
  TeaUI* ui = OpenTea();
  ASSERT_NE(ui, nullptr);
  auto first = FirstBuy();
  ASSERT_NE(first, nullptr);
  ASSERT_GT(first->GetTalk2(), 0);
  RoleController* c = FigureOf(ui, first->GetRole2());
  ASSERT_NE(c, nullptr);
  ASSERT_GT(TimeWhen([&] { return c->isGod; }, 40), 0);
  EXPECT_TRUE(c->hasTalk);
  EXPECT_TRUE(ui->talkCrl->IsRunning());
  // Much longer than a served customer needs to start leaving, so still standing at the target
  // position shows that the dialogue is what holds it.
  Seconds(30);
  EXPECT_TRUE(c->isBuyOver) << "served, but held at its place";
  EXPECT_TRUE(ui->roleMgr->points[1]->isRole);
  EXPECT_NEAR(c->gameObject()->localPosition().x, c->targetPos.x, 3);
  EXPECT_EQ(ui->roleMgr->index, 1) << "no new visit while the middle place is held";
  while (ui->talkCrl->IsRunning()) ui->talkCrl->BackBtn->Click();
  // The dialogue's id is stored when its last line is tapped away, and the same ending releases
  // the customer.
  EXPECT_EQ(DataManager::Instance()->GetCurTalkId(), first->GetTalk2());
  EXPECT_FALSE(c->hasTalk);
  ASSERT_GT(TimeWhen([&] { return !c->isBuyOver; }, 30), 0);
  EXPECT_FALSE(ui->roleMgr->points[1]->isRole);
  EXPECT_GT(TimeWhen([&] { return ui->roleMgr->index == 2; }, 5), 0) << "the next visit follows";
}

TEST_F(RoleTest, NoSellableTeaKeepsTheCustomerAwayWithALogLine) {
  // Level 2 leaves a tea type unsellable, so setting it for every group leaves the shop with
  // nothing to offer.
  for (const auto& [type, rows] : TeaManager::Instance()->GetTeaGroups()) TeaManager::Instance()->SetTeaLevel(type, 2);
  // Capturing starts before the screen opens, so messages from the very first attempt at a visit
  // are included. Output to stderr is off just for that stretch.
  mv::LogCapture log;
  mv::SetLogToStderr(false);
  TeaUI* ui = OpenTea();
  ASSERT_NE(ui, nullptr);
  Seconds(3);
  mv::SetLogToStderr(true);
  for (auto& r : ui->roleMgr->roles) EXPECT_FALSE(r->isMove);
  for (auto& p : ui->roleMgr->points) EXPECT_FALSE(p->isRole);
  EXPECT_TRUE(log.Contains("no tea is sellable"));
  EXPECT_EQ(log.Count(mv::LogLevel::Error), 0);
  EXPECT_FALSE(ui->talkCrl->IsRunning());
}

TEST_F(RoleTest, TappingTheButtonsOnlyShortensTheCountdowns) {
  mv::Prefs().SetInt("CUR_TALK_ID", 1000);
  TeaUI* ui = OpenTea();
  ASSERT_NE(ui, nullptr);
  auto first = FirstBuy();
  ASSERT_NE(first, nullptr);
  RoleController* c = FigureOf(ui, first->GetRole1());
  ASSERT_NE(c, nullptr);
  // The button must be active together with its parents before it is clicked, which happens once
  // the customer has arrived.
  ASSERT_GT(TimeWhen([&] { return c->buyBtn->gameObject()->activeInHierarchy(); }, 30), 0);
  int money = DataManager::Instance()->GetMoney();
  c->buyBtn->Click();
  c->buyBtn->Click();
  EXPECT_TRUE(c->isBuy);
  EXPECT_EQ(DataManager::Instance()->GetMoney(), money - c->curTea->cost) << "one cost, however many taps";
  ASSERT_GT(TimeWhen([&] { return c->godBtn->gameObject()->activeInHierarchy(); }, 5), 0);
  // Read again because the purchase has already taken the cost; from here a single tap should add
  // exactly the price and one sale.
  money = DataManager::Instance()->GetMoney();
  int sold = mv::Prefs().GetInt("TeaBuyKey" + std::to_string(c->curTea->type), 0);
  c->godBtn->Click();
  EXPECT_EQ(DataManager::Instance()->GetMoney(), money + c->curTea->price);
  EXPECT_EQ(mv::Prefs().GetInt("TeaBuyKey" + std::to_string(c->curTea->type), 0), sold + 1);
  EXPECT_TRUE(c->isBuyOver);
  // The countdowns run out later without acting again.
  int afterTap = DataManager::Instance()->GetMoney();
  Seconds(0.5);
  EXPECT_FALSE(c->godBtn->gameObject()->activeSelf());
  EXPECT_EQ(DataManager::Instance()->GetMoney(), afterTap);
}

}  // namespace
