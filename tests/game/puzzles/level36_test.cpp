// level36_test.cpp: level 36: rows start ticked, the total, and what a purchase of each selection does
#include <cctype>
#include <string>
#include <vector>

#include "engine/settings/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/level/level_ui.h"
#include "game/puzzles/level36.h"
#include "game/shell/music_manager.h"
#include "game/shell/ui_manager.h"
#include "tests/game/level/level_fixture.h"

namespace {

// Drives level 36 through its buttons: SetUp stores progress 35, opens the level and keeps the
// screen and level pointers the helpers work on. Rows start ticked, so a test makes a selection by
// toggling off what it leaves out, then reads the total text and buyList, which must both follow.
// Buy ends in one of three outcomes, told apart by the open screen, the toast, the error clip and
// loseWindow1. Level36Buy runs that sequence over a table of selections and budgets.
class Level36Test : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    mv::Prefs().SetInt("PassLeveKey11", 35);
    screen = Start(Shipped(36));
    ASSERT_NE(screen, nullptr);
    level = dynamic_cast<Level36*>(screen->CurrentLevel());
    ASSERT_NE(level, nullptr);
  }
  // The goods rows in goods order (the hidden row template left out).
  std::vector<mv::GameObject*> Rows() {
    std::vector<mv::GameObject*> rows;
    for (mv::GameObject* c : level->content->children())
      if (c->activeSelf()) rows.push_back(c);
    return rows;
  }
  // Looks the row up afresh on each call and does not check the index, which must be below the
  // number of active rows.
  void Toggle(int row) { Rows()[row]->Find("btn1")->GetComponent<mv::Button>()->Click(); }
  bool Ticked(int row) { return Rows()[row]->Find("btn1/chosebg/chose")->activeSelf(); }
  void Buy() { level->gameObject()->Find("Image/Image/Button")->GetComponent<mv::Button>()->Click(); }
  std::string Toast() {
    mv::GameObject* toast = UIManager::Instance->CurrentToast();
    auto* label = toast ? toast->GetComponentInChildren<mv::Label>(true) : nullptr;
    // No toast and a toast without a label both read as "", the value a purchase without a message
    // is compared with.
    return label ? label->text : "";
  }
  std::string Label(mv::GameObject* row, const char* child) { return row->Find(child)->GetComponent<mv::Label>()->text; }

  LevelUI* screen = nullptr;
  Level36* level = nullptr;
};

TEST_F(Level36Test, SevenRowsShowTheGoodsInOrderAllTickedForAFullTotal) {
  std::vector<mv::GameObject*> rows = Rows();
  // Asserted rather than expected, because the lines below index up to row 6.
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(Label(rows[1], "name"), "包包女包牛皮大容量单肩韩版");
  EXPECT_EQ(Label(rows[2], "sex"), "男款 ");
  EXPECT_EQ(Label(rows[6], "price"), "1088");
  for (int i = 0; i < 7; ++i) EXPECT_TRUE(Ticked(i)) << i;
  EXPECT_EQ(level->totalText->text, "合计：6536");
  EXPECT_EQ(level->buyList, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_FALSE(level->loseWindow1->activeSelf());
}

// Row 4 accounts for 1450 of the total: 6536 - 1450 = 5086, and ticking it again brings back 6536.
TEST_F(Level36Test, ATickToggledTwiceCountsAgain) {
  Toggle(4);
  EXPECT_FALSE(Ticked(4));
  EXPECT_EQ(level->totalText->text, "合计：5086");
  Toggle(4);
  EXPECT_TRUE(Ticked(4));
  EXPECT_EQ(level->totalText->text, "合计：6536");
}

enum class Outcome { Pass, NoMoney, Disappointed };
struct BuyCase {
  const char* what;
  std::vector<int> untick;
  const char* total;
  Outcome outcome;
  // Cases that list only four values get this budget; the two boundary cases at the end of the
  // table give their own.
  float budget = 3000;
};
class Level36Buy : public Level36Test, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(Level36Buy, ThePurchaseOfASelection) {
  const BuyCase& c = GetParam();
  level->maxMoney = c.budget;
  // Every row starts ticked, so one toggle unticks it; a row listed twice would end up ticked
  // again.
  for (int row : c.untick) Toggle(row);
  EXPECT_EQ(level->totalText->text, std::string("合计：") + c.total);
  std::vector<int> before = level->buyList;
  int errors = Plays(MusicManager::Instance->ErrorClip);
  Buy();
  EXPECT_EQ(IsOpen(UIScreenEnum::ResultUI), c.outcome == Outcome::Pass);
  EXPECT_EQ(PassCount(), c.outcome == Outcome::Pass ? 36 : 35);
  if (c.outcome == Outcome::Pass) return;
  EXPECT_EQ(Toast(), c.outcome == Outcome::NoMoney ? "钱不够呀!" : "");
  EXPECT_EQ(Plays(MusicManager::Instance->ErrorClip) - errors, c.outcome == Outcome::NoMoney ? 1 : 0);
  EXPECT_EQ(level->loseWindow1->activeSelf(), c.outcome == Outcome::Disappointed);
  EXPECT_EQ(level->buyList, before);  // neither outcome changes the selection
}

// The four wanted rows are 0, 1, 3 and 4, at 2450 together. Adding row 2 (1999), 5 (999) or 6
// (1088) goes over 3000, while dropping row 0 (315) leaves 2135, which is affordable but
// disappoints. A total equal to the budget still passes; one yuan less does not.
INSTANTIATE_TEST_SUITE_P(
    Selections, Level36Buy,
    ::testing::Values(BuyCase{"everything", {}, "6536", Outcome::NoMoney},
                      BuyCase{"her four", {2, 5, 6}, "2450", Outcome::Pass},
                      BuyCase{"her four and the console", {5, 6}, "4449", Outcome::NoMoney},
                      BuyCase{"her four and the shoes", {2, 6}, "3449", Outcome::NoMoney},
                      BuyCase{"her four and the suit", {2, 5}, "3538", Outcome::NoMoney},
                      BuyCase{"nothing", {0, 1, 2, 3, 4, 5, 6}, "0", Outcome::Disappointed},
                      BuyCase{"three of hers", {2, 5, 6, 0}, "2135", Outcome::Disappointed},
                      BuyCase{"her four at a budget of exactly that", {2, 5, 6}, "2450", Outcome::Pass, 2450},
                      BuyCase{"her four a yuan over budget", {2, 5, 6}, "2450", Outcome::NoMoney, 2449}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores, so "her four" becomes
      // "her_four". The cast keeps isalnum from getting a negative char, which is undefined.
      std::string name;
      for (char ch : std::string(info.param.what)) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

}  // namespace
