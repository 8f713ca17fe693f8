// tea_list_test.cpp: the tea list's entries: bar, upgrade button, top grade, mask, and upgrading
#include "engine/anim/animator.h"
#include "engine/ui/image.h"
#include "game/tea/free_video.h"
#include "game/tea/tea_controller.h"
#include "game/tea/tea_manager.h"
#include "game/tea/tea_ui.h"
#include "tests/game/tea/tea_fixture.h"

namespace {

// Puts a grade and a sold count into TeaManager, opens the tea screen and compares the list's
// entries with them. OpenList goes through the fixture and hands back the controller the screen
// owns, or null when the screen did not open. ItemOfType finds an entry by the type of its current
// tea, so the tests do not depend on the order of the list. State has to be set before OpenList,
// since the tests look at what opening shows.
class TeaListTest : public TeaTest {
 protected:
  TeaController* OpenList() {
    TeaUI* ui = Open<TeaUI>(UIScreenEnum::TeaUI);
    return ui ? ui->teaCrl.get() : nullptr;
  }
  static TeaItem* ItemOfType(TeaController* list, int type) {
    for (auto& item : list->items)
      if (item && item->curTeat && item->curTeat->type == type) return item.get();
    return nullptr;
  }
};

// The table pins the states of type 1: three cups of the five needed fill 0.6 of the bar, the
// fifth cup swaps the bar for the button, and at grade 5 even 100 cups bring up neither.
TEST_F(TeaListTest, EachEntryShowsTheBarTheButtonOrNeither) {
  struct Case {
    int grade, sold;
    bool button, barFill;
    float fill;
  } cases[] = {{1, 0, false, true, 0.0f}, {1, 3, false, true, 0.6f}, {1, 5, true, false, 0}, {2, 20, true, false, 0},
               {5, 100, false, false, 0}};
  TeaManager* tm = TeaManager::Instance();
  for (const Case& c : cases) {
    tm->SetTeaLevel(1, c.grade);
    tm->SetBuyTeaNum(1, c.sold);
    TeaController* list = OpenList();
    ASSERT_NE(list, nullptr);
    // One entry per tea group: a grade without a matching row would leave the list shorter.
    ASSERT_EQ(list->items.size(), tm->GetTeaGroups().size());
    TeaItem* item = ItemOfType(list, 1);
    ASSERT_NE(item, nullptr);
    SCOPED_TRACE("grade " + std::to_string(c.grade) + ", sold " + std::to_string(c.sold));
    EXPECT_EQ(item->levelText->text, "LV" + std::to_string(c.grade));
    EXPECT_EQ(item->costText->text, "成本：" + std::to_string(item->curTeat->cost));
    EXPECT_EQ(item->priceText->text, "售价：" + std::to_string(item->curTeat->price));
    EXPECT_EQ(item->iconImage->picture, "Milkytea/" + item->curTeat->icon);
    EXPECT_EQ(item->gradButton->gameObject()->activeSelf(), c.button);
    if (c.barFill) {
      EXPECT_TRUE(item->expBack->activeSelf());
      EXPECT_FLOAT_EQ(item->expBar->fillAmount, c.fill);
    } else if (c.button) {
      EXPECT_FALSE(item->expBack->activeSelf());
      EXPECT_EQ(item->Anim->currentState(), "btnAnim");
    } else {
      EXPECT_FALSE(item->expBar->gameObject()->activeSelf());
      // The top grade: no empty progress box, the mark in its place.
      EXPECT_FALSE(item->expBack->activeSelf());
    }
    ASSERT_TRUE(item->maxGradeText);
    EXPECT_EQ(item->maxGradeText->gameObject()->activeSelf(), c.grade == TeaManager::MAX_GRADE);
    EXPECT_EQ(item->maxGradeText->text, "满级");
  }
}

TEST_F(TeaListTest, TheMaskCoversExactlyTheTeasNotYetSellable) {
  TeaController* list = OpenList();
  ASSERT_NE(list, nullptr);
  // The streamed name tells which tea failed, as the loop goes on after a mismatch.
  for (auto& item : list->items) EXPECT_EQ(item->mask->activeSelf(), !item->curTeat->isCanBuy) << item->curTeat->name;
}

TEST_F(TeaListTest, UpgradingRefreshesTheListAtOnceAndThreeToFourAsksForAVideo) {
  TeaManager* tm = TeaManager::Instance();
  tm->SetTeaLevel(2, 3);
  tm->SetBuyTeaNum(2, 40);
  TeaController* list = OpenList();
  ASSERT_NE(list, nullptr);
  TeaItem* item = ItemOfType(list, 2);
  ASSERT_TRUE(item && item->gradButton->gameObject()->activeSelf());
  // Requests is a running count that earlier upgrades may have raised, so the test compares it
  // with its value before the click.
  int videos = FreeVideo::Requests();
  item->gradButton->Click();
  EXPECT_EQ(FreeVideo::Requests(), videos + 1);
  EXPECT_EQ(tm->GetTeaLevel(2), 4);
  // The same item pointer is read after the click without reopening the screen, so the upgrade has
  // to refresh this entry in place.
  EXPECT_EQ(item->levelText->text, "LV4");
  EXPECT_EQ(item->curTeat->level, 4);
  EXPECT_EQ(item->Anim->currentState(), "itemAnim");
  // 40 cups are short of the fourth grade's threshold: back to the bar.
  EXPECT_FALSE(item->gradButton->gameObject()->activeSelf());
  EXPECT_TRUE(item->expBack->activeSelf());
}

}  // namespace
