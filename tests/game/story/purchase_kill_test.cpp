// purchase_kill_test.cpp: the game killed at each disk sync keeps every purchase, and every tea-shop frame, whole or absent
// (Only where the sync shim is built: it needs a native dynamic loader.)
#ifdef MARIVELLE_SYNC_KILL
#include <fcntl.h>
#include <gtest/gtest.h>
#include "tests/temp_dir.h"
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/settings/settings.h"
#include "game/shell/data_manager.h"
#include "game/story/propose_ui.h"
#include "game/story/shop_item.h"
#include "game/tea/tea_manager.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// What tests/game/story/buy_everything.txt buys, in its order, at the prices of
// resources/UI/ShopUI.json and ProposeUI; the run without a kill checks the table.
struct Purchase {
  std::string key;
  int price;
};
const std::vector<Purchase> kPurchases = {
    {"shopId1", 3000},    {"shopId2", 8800},    {"shopId3", 18800},  {"shopId4", 32000},
    {"shopId5", 58000},   {"shopId101", 6000},  {"shopId102", 16800}, {"shopId103", 36000},
    {"shopId104", 88000}, {ProposeUI::PROPOSE_KEY, ProposeUI::PRICE},
};
constexpr int kStartMoney = 368400;  // the script's balance before launch


std::string ReadText(const fs::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::string kShopScript = "buy_everything.txt";
const std::string kTeaScript = "tea_customers.txt";

// Runs the game on a script of tests/game/story with the sync shim preloaded; returns its wait status.
int RunGame(const std::string& script, const fs::path& prefs, int killAt, bool killAfter, const fs::path& syncLog,
            const fs::path& output) {
  std::vector<std::string> env;
  std::string asan = "verify_asan_link_order=0";  // the shim is preloaded ahead of a sanitized build's runtime
  for (char** e = environ; *e; ++e) {
    std::string v = *e;
    if (v.starts_with("ASAN_OPTIONS=")) asan = v.substr(13) + ":" + asan;
    else if (!v.starts_with("LD_PRELOAD=") && !v.starts_with("MV_SYNC_")) env.push_back(v);
  }
  env.push_back("ASAN_OPTIONS=" + asan);
  env.push_back(std::string("LD_PRELOAD=") + MARIVELLE_SYNC_KILL);
  env.push_back("MV_SYNC_KILL_AT=" + std::to_string(killAt));
  env.push_back(std::string("MV_SYNC_KILL_AFTER=") + (killAfter ? "1" : "0"));
  env.push_back("MV_SYNC_LOG=" + syncLog.string());
  std::vector<std::string> args = {MARIVELLE_BINARY, "--headless", "--script",
                                   std::string(MARIVELLE_TEST_DIR) + "/game/story/" + script,
                                   "--prefs", prefs.string(), "--seed", "1"};
  std::vector<char*> argv, envp;
  for (auto& a : args) argv.push_back(a.data());
  for (auto& e : env) envp.push_back(e.data());
  argv.push_back(nullptr);
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t child = 0;
  int rc = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

// A value as the store holds it, for messages.
std::string Shown(const mv::Settings& store, const std::string& key) {
  if (!store.HasKey(key)) return "nothing";
  int value = store.GetInt(key, INT_MIN);
  return value != INT_MIN ? std::to_string(value) : "'" + store.GetString(key, "") + "'";
}

struct Checked {
  size_t owned = 0;   // how many of the script's purchases the store holds
  std::string wrong;  // what is wrong with it, "" if nothing
};

// The store a run left in `prefs`; what was wrong with opening it goes to `wrong`.
std::unique_ptr<mv::Settings> OpenLeftStore(const fs::path& prefs, std::ostream& wrong) {
  mv::LogCapture log;
  auto store = mv::OpenSqliteSettings(prefs);
  if (log.Count(mv::LogLevel::Warning) + log.Count(mv::LogLevel::Error) > 0) wrong << "opening: " << log.Text();
  for (const auto& entry : fs::directory_iterator(prefs)) {
    if (entry.path().filename().string().find("damaged") != std::string::npos)
      wrong << "set aside as damaged: " << entry.path().filename().string() << "; ";
  }
  return store;
}

// The store in `prefs` must open cleanly and hold the first few purchases of the script, each
// whole, with the balance and the total they leave.
Checked CheckStore(const fs::path& prefs) {
  std::ostringstream wrong;
  auto store = OpenLeftStore(prefs, wrong);

  // Owned items form a prefix of the script's purchases: a group commits whole and in order.
  size_t owned = 0;
  while (owned < kPurchases.size() && store->HasKey(kPurchases[owned].key)) ++owned;
  for (size_t i = 0; i < kPurchases.size(); ++i) {
    const std::string& key = kPurchases[i].key;
    if (i < owned && store->GetInt(key, INT_MIN) != ShopItem::BOUGHT)
      wrong << key << " holds " << Shown(*store, key) << " instead of " << ShopItem::BOUGHT << "; ";
    if (i >= owned && store->HasKey(key)) wrong << key << " is owned without " << kPurchases[owned].key << "; ";
  }

  int money = kStartMoney, allMoney = 0;
  for (size_t i = 0; i < owned; ++i) {
    money -= kPurchases[i].price;
    allMoney += money;  // the total grows by each new balance
  }
  const std::string& moneyKey = DataManager::MONEY_KEY;
  const std::string& allMoneyKey = DataManager::ALL_MONEY_KEY;
  // Before any purchase the balance may not have been set yet.
  bool moneyUnset = owned == 0 && !store->HasKey(moneyKey);
  if (!moneyUnset && store->GetInt(moneyKey, INT_MIN) != money)
    wrong << moneyKey << " is " << Shown(*store, moneyKey) << ", not " << money << "; ";
  bool totalUnset = owned == 0 && !store->HasKey(allMoneyKey);
  if (!totalUnset && store->GetInt(allMoneyKey, INT_MIN) != allMoney)
    wrong << allMoneyKey << " is " << Shown(*store, allMoneyKey) << ", not " << allMoney << "; ";
  if (!wrong.str().empty()) wrong << "(" << owned << " purchases owned)";
  return {owned, wrong.str()};
}

struct KilledRuns {
  fs::path whole;    // the save folder of the run without a kill
  size_t syncs = 0;  // how many syncs it made
};

// One run without a kill numbers the syncs; then for each sync, a fresh run is killed just
// before it and another just after it, and `check` gets the save folder each left, in the
// order of the kills. A kill ends the process, not the machine: what was written before the
// sync stays in the kernel's cache, so this checks where the game commits, not the order in
// which the disk keeps its writes.
KilledRuns KillAtEverySync(const std::string& script, const fs::path& base,
                           const std::function<void(const fs::path& prefs, const std::string& where)>& check) {
  fs::path countLog = base / "syncs.txt";
  fs::path whole = base / "whole";
  int status = RunGame(script, whole, 0, false, countLog, base / "whole.txt");
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadText(base / "whole.txt");

  std::vector<std::string> synced;  // the file of each sync, by number from 1
  std::istringstream lines(ReadText(countLog));
  for (std::string line; std::getline(lines, line);) synced.push_back(line.substr(line.find(' ') + 1));
  EXPECT_FALSE(synced.empty()) << "the shim sees no syncs";

  for (int n = 1; n <= static_cast<int>(synced.size()); ++n) {
    for (bool after : {false, true}) {
      std::string run = (after ? "after-" : "before-") + std::to_string(n);
      fs::path prefs = base / run;
      status = RunGame(script, prefs, n, after, base / (run + ".syncs"), base / (run + ".txt"));
      std::string where = "killed " + std::string(after ? "after" : "before") + " sync " + std::to_string(n) +
                          " of " + std::to_string(synced.size()) + " (" + synced[n - 1] + ")";
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << where << ": the run was not killed";
      check(prefs, where);
    }
  }
  return {whole, synced.size()};
}

TEST(PurchaseKillTest, AKillAtAnyDiskSyncLeavesMoneyAndPurchasesAgreeing) {
  TempDir base;
  std::set<size_t> ownedAtKills;
  KilledRuns runs = KillAtEverySync(kShopScript, base.path(), [&](const fs::path& prefs, const std::string& where) {
    Checked killed = CheckStore(prefs);
    EXPECT_EQ(killed.wrong, "") << where;
    ownedAtKills.insert(killed.owned);
  });
  EXPECT_GE(runs.syncs, kPurchases.size()) << "fewer syncs than purchases: the shim sees none of them";
  Checked all = CheckStore(runs.whole);
  EXPECT_EQ(all.wrong, "");
  EXPECT_EQ(all.owned, kPurchases.size()) << "not everything was bought";
  // Some kill fell before each purchase's commit and after it.
  EXPECT_EQ(ownedAtKills.size(), kPurchases.size() + 1);
}

// What a tea-shop run keeps: teas served, the balance and the running total.
struct TeaShop {
  int served = 0;
  int money = 0;
  int allMoney = 0;
};

constexpr int kTeaTypes = 7;           // the types of resources/Data/tea.csv
constexpr int kNewPlayerMoney = 1000;  // DataManager's balance before anything is saved

TeaShop ReadTeaShop(const mv::Settings& store) {
  TeaShop shop;
  for (int type = 1; type <= kTeaTypes; ++type)
    shop.served += store.GetInt(TeaManager::TEA_BUY_KEY + std::to_string(type), 0);
  shop.money = store.GetInt(DataManager::MONEY_KEY, kNewPlayerMoney);
  shop.allMoney = store.GetInt(DataManager::ALL_MONEY_KEY, 0);
  return shop;
}

// A served customer counts the tea and pays for it in one frame, by separate writes: the
// frame's commit lands both or neither. Every tea sells for more than it costs and only
// serving raises the balance here, so between one kill's store and the next, the count rises
// exactly when the balance does; and no kill keeps less than an earlier one kept.
TEST(PurchaseKillTest, AKillAtAnyDiskSyncKeepsEachTeaShopFrameWhole) {
  TempDir base;
  TeaShop last{0, kNewPlayerMoney, 0};
  std::string lastWhere = "before the first kill";
  KilledRuns runs = KillAtEverySync(kTeaScript, base.path(), [&](const fs::path& prefs, const std::string& where) {
    std::ostringstream wrong;
    TeaShop now = ReadTeaShop(*OpenLeftStore(prefs, wrong));
    EXPECT_EQ(wrong.str(), "") << where;
    EXPECT_EQ(now.served > last.served, now.money > last.money)
        << where << " keeps " << now.served << " teas and " << now.money << " money; " << lastWhere << " kept "
        << last.served << " and " << last.money;
    EXPECT_GE(now.served, last.served) << where << " lost a tea " << lastWhere << " kept";
    EXPECT_GE(now.allMoney, last.allMoney) << where << " lost earnings " << lastWhere << " kept";
    last = now;
    lastWhere = where;
  });
  std::ostringstream wrong;
  EXPECT_GE(ReadTeaShop(*OpenLeftStore(runs.whole, wrong)).served, 2) << "the script serves too few customers";
}

}  // namespace

#endif  // MARIVELLE_SYNC_KILL
