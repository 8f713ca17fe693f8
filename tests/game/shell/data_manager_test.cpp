// data_manager_test.cpp: the saved money rules and the notifications they fire
#include <climits>
#include <vector>

#include "engine/settings/settings.h"
#include "game/shell/data_manager.h"
#include "game/shell/event_manager.h"
#include "tests/game/shell/shell_fixture.h"

namespace {

// Checks DataManager against the preference keys behind it by writing through one side and reading
// through the other. The order of storing and notifying is found by subscribers that read the
// value back inside the callback: on a money change they see the new balance, on a talk id change
// still the old id.
class DataManagerTest : public ShellTest {
 protected:
  DataManager& dm() { return *DataManager::Instance(); }
};

TEST_F(DataManagerTest, FreshInstallDefaults) {
  EXPECT_EQ(dm().GetMoney(), 1000);
  EXPECT_EQ(dm().GetAllMoney(), 0);
  EXPECT_EQ(dm().GetCurBuyId(), 1001);
  EXPECT_EQ(dm().GetCurTalkId(), 0);
  EXPECT_EQ(dm().GetFirstStart(), 0);
  EXPECT_FALSE(dm().isStart);
  EXPECT_EQ(dm().gameObject()->name, "DataManager");
  EXPECT_EQ(DataManager::Instance(), &dm());
}

struct MoneyStep {
  int change;
  int money;     // "moneyKey" afterwards
  int allMoney;  // "allMoney" afterwards
};

// The steps of a case run in order on the same store, so each expected value includes the effect
// of the steps before it.
struct MoneyCase {
  const char* name;
  int startMoney;  // < 0: key absent
  std::vector<MoneyStep> steps;
};

class MoneyTest : public DataManagerTest, public ::testing::WithParamInterface<MoneyCase> {};

TEST_P(MoneyTest, ChangeMoneyStoresFirstThenNotifies) {
  const MoneyCase& c = GetParam();
  if (c.startMoney >= 0) mv::Prefs().SetInt("moneyKey", c.startMoney);
  std::vector<int> seen;
  EventManager::Instance()->ChangeMoney.Subscribe(this, [&] { seen.push_back(dm().GetMoney()); });
  std::vector<int> expectSeen;
  for (const MoneyStep& s : c.steps) {
    dm().ChangeMoney(s.change);
    EXPECT_EQ(mv::Prefs().GetInt("moneyKey", 1000), s.money) << c.name;
    EXPECT_EQ(mv::Prefs().GetInt("allMoney", 0), s.allMoney) << c.name;
    if (s.change != 0) expectSeen.push_back(s.money);
  }
  EXPECT_EQ(seen, expectSeen) << c.name;
}

// Without a key the balance starts at 1000, so +50 gives 1050 and -30 gives 1020. The total grows
// by the new balance and not by the change: 0 + 1050 = 1050, then 1050 + 1020 = 2070. A negative
// balance such as 10 - 25 = -15 adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoneyTest,
    ::testing::Values(MoneyCase{"earn then spend", -1, {{50, 1050, 1050}, {-30, 1020, 2070}}},
                      MoneyCase{"negative balance leaves the total", 10, {{-25, -15, 0}}},
                      MoneyCase{"saturates at the int range", INT_MAX - 5, {{10, INT_MAX, INT_MAX}}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(DataManagerTest, ZeroChangeWritesAndFiresNothing) {
  int fired = 0;
  EventManager::Instance()->ChangeMoney.Subscribe(this, [&] { ++fired; });
  dm().ChangeMoney(0);
  // HasKey is needed here, since reading an absent key gives the default and would look the same
  // as a stored default.
  EXPECT_FALSE(mv::Prefs().HasKey("moneyKey"));
  EXPECT_FALSE(mv::Prefs().HasKey("allMoney"));
  EXPECT_EQ(fired, 0);
}

TEST_F(DataManagerTest, SetCurTalkIdNotifiesBeforeStoring) {
  mv::Prefs().SetInt("CUR_TALK_ID", 3);
  std::vector<int> seen;
  EventManager::Instance()->ChangeTalkId.Subscribe(this, [&] { seen.push_back(dm().GetCurTalkId()); });
  dm().SetCurTalkId(7);
  // The subscriber saw 3, the id from before the call, although 7 is stored once the call returns.
  EXPECT_EQ(seen, std::vector<int>{3});
  EXPECT_EQ(mv::Prefs().GetInt("CUR_TALK_ID", 0), 7);
}

TEST_F(DataManagerTest, ValuesAreReadAtEveryAccess) {
  dm().SetCurBuyId(1005);
  dm().SetFirstStart();
  EXPECT_EQ(mv::Prefs().GetInt("CUR_BUY_ID", 0), 1005);
  EXPECT_EQ(mv::Prefs().GetInt("FirstStart", 0), 1000);
  // A write behind the data store's back is seen at once: nothing is cached.
  mv::Prefs().SetInt("moneyKey", 77);
  EXPECT_EQ(dm().GetMoney(), 77);
  dm().SetAllMoney(-5);
  EXPECT_EQ(dm().GetAllMoney(), 0);
}

}  // namespace
