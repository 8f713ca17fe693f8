// tea_soak_test.cpp: two hours in the tea shop with nobody tapping, at a raised time scale
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/settings/settings.h"
#include "engine/time/coroutine.h"
#include "game/level/level_manager.h"
#include "game/shell/data_manager.h"
#include "game/shell/ui_manager.h"
#include "game/tea/role_manager.h"
#include "game/tea/tea_manager.h"
#include "game/tea/tea_ui.h"
#include "tests/game/tea/tea_fixture.h"

namespace {

// Runs the shop unattended for two hours of game time and checks its books against its own log. A
// log sink adds up the amounts paid out and taken in, and these totals must explain the change in
// stored money. Once the time is up, new visits are stopped and those under way get time to
// finish, so that costs and takings pair up. The loop runs two stages of progress within one test,
// so it sets up and clears the shared state itself.
class TeaSoakTest : public TeaTest {};

// The amount at the end of a log line that starts with `prefix`, or -1.
int Amount(std::string_view line, std::string_view prefix) {
  // A line shorter than the prefix fails this comparison, so the second substr cannot start past
  // the end. Text after the prefix that does not begin with a number would make stoi throw.
  if (line.substr(0, prefix.size()) != prefix) return -1;
  return std::stoi(std::string(line.substr(prefix.size())));
}

TEST_F(TeaSoakTest, TwoHoursWithoutTapsServeEveryCustomerAndKeepTheBooks) {
  struct Case {
    const char* what;
    int passLevel;
  } cases[] = {{"the opening loop", 0}, {"after the story", LevelManager::LastLevel()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // SetUp runs once for both cases, so the second needs its own empty store or it would start
    // with the first one's money.
    mv::InstallPrefs(mv::MakeMemorySettings());
    mv::Prefs().SetString("PlayerKELVAN", "soak");
    mv::Prefs().SetInt("CUR_TALK_ID", 1000);  // every dialogue seen, so none waits for a tap
    mv::Prefs().SetInt("PassLeveKey11", c.passLevel);
    long long costs = 0, prices = 0;
    int paid = 0, collected = 0, errors = 0, warnings = 0;
    mv::SetLogSink([&](mv::LogLevel level, std::string_view line) {
      if (level != mv::LogLevel::Info) std::fprintf(stderr, "soak log: %.*s\n", static_cast<int>(line.size()), line.data());
      if (level == mv::LogLevel::Error) ++errors;
      if (level == mv::LogLevel::Warning) ++warnings;
      // A result of -1 means some other line; an amount of 0 still counts as a payment.
      if (int n = Amount(line, "----扣钱----"); n >= 0) costs += n, ++paid;
      if (int n = Amount(line, "-----收钱----"); n >= 0) prices += n, ++collected;
    });
    mv::SetLogToStderr(false);
    TeaUI* ui = Open<TeaUI>(UIScreenEnum::TeaUI);
    ASSERT_NE(ui, nullptr);
    // Read after the shop opens and before the first frame of the long run, as the base for the
    // final sum.
    const int start = DataManager::Instance()->GetMoney();
    mv::Time::timeScale = 4;
    const double end = mv::Time::time + 2 * 3600;
    while (mv::Time::time < end) Frame();
    // No new visits; those under way finish.
    mv::StopAllCoroutines(ui->roleMgr.get());
    // The time scale is still 4 here, so 15 seconds of frames give the visits a minute of game
    // time.
    Seconds(60 / 4.0);
    mv::Time::timeScale = 1;
    // The sink holds references to this round's counters, so it has to go before they do.
    mv::SetLogSink(nullptr);
    mv::SetLogToStderr(true);
    ASSERT_EQ(UIManager::Instance->CurrentUI, UIScreenEnum::TeaUI);
    ASSERT_TRUE(UIManager::Instance->UIList[UIScreenEnum::TeaUI]) << "the shop stayed open";

    EXPECT_EQ(errors, 0);
    EXPECT_EQ(warnings, 0);
    EXPECT_GT(collected, 300);
    EXPECT_EQ(paid, collected) << "every customer who paid was served";
    // Starting money plus takings less costs must equal the stored amount, so a change of money
    // without a log line would show up here.
    EXPECT_EQ(mv::Prefs().GetInt("moneyKey", -1), start + prices - costs);
    // With the visits over, the roles must be idle and back within 3 units of where they started,
    // and the points free again.
    for (auto& r : ui->roleMgr->roles) {
      EXPECT_FALSE(r->isMove || r->isBuyOver || r->hasTalk);
      EXPECT_NEAR(r->gameObject()->localPosition().x, r->firstPos.x, 3);
    }
    for (auto& p : ui->roleMgr->points) EXPECT_FALSE(p->isRole);
    // TearDown comes after the last case, so the scene, coroutines and manager are cleared here
    // for the next one.
    scene.Clear();
    mv::ResetCoroutines();
    TeaManager::ResetInstance();
  }
}

}  // namespace
