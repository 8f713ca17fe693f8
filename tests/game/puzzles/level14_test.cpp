// level14_test.cpp: level 14: which lists pass the checkout, what a failed one logs, the tick marks
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/level/level_ui.h"
#include "game/puzzles/level14.h"
#include "tests/game/level/level_fixture.h"

namespace {

class Level14Test : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    screen = Start(Shipped(14));
    ASSERT_NE(screen, nullptr);
    level = dynamic_cast<Level14*>(screen->CurrentLevel());
    ASSERT_NE(level, nullptr);
  }
  // Opens goods `id` by its button and answers the dialog.
  void Decide(int id, int decision) {
    mv::Button* goods[] = {level->goods01.get(), level->goods02.get(), level->goods03.get(), level->goods04.get()};
    goods[id - 1]->Click();
    (decision ? level->BuyButton : level->NoBuyButton)->Click();
  }
  LevelUI* screen = nullptr;
  Level14* level = nullptr;
};

struct ListCase {
  std::vector<std::pair<int, int>> decisions;  // goods, 1 buy / 0 not, in the order made
  bool passes;
  const char* logged;  // the diagnostic line, or "" for none
};
class Level14ListTest : public Level14Test, public ::testing::WithParamInterface<ListCase> {};

TEST_P(Level14ListTest, TheCheckoutPassesOnlyTheWantedList) {
  for (auto [id, decision] : GetParam().decisions) Decide(id, decision);
  mv::LogCapture log;
  level->SetAccounts->Click();
  EXPECT_EQ(IsOpen(UIScreenEnum::ResultUI), GetParam().passes);
  std::string logged = GetParam().logged;
  EXPECT_EQ(log.Contains("你还没选好吧"), logged == "unready");
  EXPECT_EQ(log.Contains("购买失败"), logged == "failed");
}

INSTANTIATE_TEST_SUITE_P(
    Lists, Level14ListTest,
    ::testing::Values(ListCase{{{1, 1}, {2, 1}, {3, 0}, {4, 1}}, true, ""},
                      ListCase{{{4, 1}, {3, 0}, {2, 1}, {1, 1}}, true, ""},
                      ListCase{{{1, 1}, {2, 1}, {3, 1}, {4, 1}}, false, "failed"},
                      ListCase{{{1, 0}, {2, 0}, {3, 0}, {4, 0}}, false, "failed"},
                      ListCase{{{1, 1}, {2, 1}}, false, "unready"},
                      ListCase{{}, false, "unready"},
                      // Three decided, the test reaches the undecided goods 4: no pass, no line.
                      ListCase{{{1, 1}, {2, 1}, {3, 0}}, false, ""},
                      // Three decided with goods 1 wrong: the test fails before the gap.
                      ListCase{{{1, 0}, {3, 0}, {4, 1}}, false, "failed"},
                      // A decision changed afterwards counts as the last one made.
                      ListCase{{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {3, 0}}, true, ""}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(Level14Test, TheDialogShowsHerRemarkAndTheTickFollowsTheDecision) {
  EXPECT_FALSE(level->ChooseBuy->activeSelf());
  for (int id = 1; id <= 4; ++id) EXPECT_FALSE(level->GetButtonItem(id)->activeSelf()) << id;
  EXPECT_EQ(level->GetButtonItem(0), nullptr);
  EXPECT_EQ(level->GetButtonItem(5), nullptr);
  level->goods03->Click();
  EXPECT_TRUE(level->ChooseBuy->activeSelf());
  EXPECT_EQ(level->currentItemID, 3);
  EXPECT_EQ(level->BuyReason->text, "女朋友说：好像有点咳嗽.");
  level->BuyButton->Click();
  EXPECT_FALSE(level->ChooseBuy->activeSelf());
  EXPECT_TRUE(level->GetButtonItem(3)->activeSelf());
  EXPECT_EQ(level->ResultList.at(3), 1);
  Decide(3, 0);
  EXPECT_FALSE(level->GetButtonItem(3)->activeSelf());
  EXPECT_EQ(level->ResultList.at(3), 0);
}

}  // namespace
