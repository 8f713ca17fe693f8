// shop_test.cpp: the purchase thresholds of the propose and shop screens, and the back rule
#include <set>

#include "engine/settings/settings.h"
#include "game/shell/data_manager.h"
#include "game/shell/ui_manager.h"
#include "game/story/propose_ui.h"
#include "game/story/shop_item.h"
#include "game/story/shop_ui.h"
#include "game/tea/free_video.h"
#include "tests/game/tea/tea_fixture.h"

namespace {

// Buys through the buttons of the propose and shop screens and checks the saved keys, the balance,
// the toast and what the screen then shows. A purchase goes through only if the price and a
// further 1000 are there, and it is kept under a key that a later visit reads back. Tests set the
// balance or ownership in the settings, click, and wait out a toast before the next step, since a
// showing toast swallows new ones. CommitRecorder replaces the store to show which keys are
// written together.
class ShopTest : public TeaTest {
 protected:
  static constexpr const char* POOR = "暂时买不起，需要预留制作成本哦！";
  // Longer than the one second a toast stays up.
  void WaitToastGone() { Seconds(1.2); }
  // Needs ShopUI to be open. Items of the hidden tab are found too, through the true argument.
  ShopItem* ItemById(int id) {
    for (auto* item : UIManager::Instance->UIList[UIScreenEnum::ShopUI]->gameObject()->GetComponentsInChildren<ShopItem>(true))
      if (item->itemId == id) return item;
    return nullptr;
  }
};

TEST_F(ShopTest, TheProposalNeedsItsPriceAndAThousandToSpare) {
  struct Case {
    int balance;
    // The price is 100000: 100999 would leave 999 and is refused, 101000 leaves exactly 1000 and
    // goes through.
    bool bought;
  } cases[] = {{100999, false}, {101000, true}};
  for (const Case& c : cases) {
    // Makes each case start unbought, whatever the one before it did.
    mv::Prefs().DeleteKey("ProposeUI");
    mv::Prefs().SetInt("moneyKey", c.balance);
    ProposeUI* ui = Open<ProposeUI>(UIScreenEnum::ProposeUI);
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(ui->keepOutObj->activeSelf());
    ui->buyBtn->Click();
    EXPECT_EQ(mv::Prefs().GetInt("ProposeUI", 0) == 1000, c.bought) << c.balance;
    EXPECT_EQ(DataManager::Instance()->GetMoney(), c.bought ? 1000 : c.balance);
    EXPECT_EQ(Toast(), c.bought ? "" : POOR);
    EXPECT_EQ(ui->keepOutObj->activeSelf(), !c.bought);
    EXPECT_EQ(ui->Role01->activeSelf(), c.bought);
    WaitToastGone();
  }
}

TEST_F(ShopTest, TheBackButtonLeavesOnlyFromTheThirdStageAndTheCoverAlwaysLeads) {
  ProposeUI* ui = Open<ProposeUI>(UIScreenEnum::ProposeUI);
  ASSERT_NE(ui, nullptr);
  ui->shopBtn->Click();
  Frame();
  EXPECT_EQ(Toast(), "咱还是个解谜游戏哦！");
  EXPECT_EQ(UIManager::Instance->CurrentUI, UIScreenEnum::ProposeUI);
  ui->coverBackBtn->Click();
  Frame();
  EXPECT_EQ(UIManager::Instance->CurrentUI, UIScreenEnum::TeaUI) << "the cover leads back to the tea shop";
  WaitToastGone();

  mv::Prefs().SetInt("ProposeUI", 1000);
  // The second visit starts again at the first stage: the purchase is saved, the stage reached is
  // not.
  for (int visit = 0; visit < 2; ++visit) {
    ui = Open<ProposeUI>(UIScreenEnum::ProposeUI);
    ASSERT_NE(ui, nullptr);
    EXPECT_FALSE(ui->keepOutObj->activeSelf());
    EXPECT_TRUE(ui->Role01->activeSelf());
    ui->roleBtn01->Click();
    EXPECT_TRUE(ui->Role02->activeSelf());
    ui->shopBtn->Click();
    EXPECT_EQ(UIManager::Instance->CurrentUI, UIScreenEnum::ProposeUI);
    // Compared by difference, as the count may already hold earlier requests.
    int videos = FreeVideo::Requests();
    ui->roleBtn02->Click();
    EXPECT_EQ(FreeVideo::Requests(), videos + 1);
    EXPECT_TRUE(ui->Role03->activeSelf());
    EXPECT_FALSE(ui->Role02->activeSelf());
    ui->shopBtn->Click();
    Frame();
    EXPECT_EQ(UIManager::Instance->CurrentUI, UIScreenEnum::TeaUI) << "visit " << visit;
    WaitToastGone();
  }
}

TEST_F(ShopTest, AnItemNeedsItsPriceAndAThousandToSpareAndStaysBought) {
  ShopUI* shop = Open<ShopUI>(UIScreenEnum::ShopUI);
  ASSERT_NE(shop, nullptr);
  shop->houseBtn->Click();
  Frame();
  ShopItem* item = ItemById(101);
  ASSERT_NE(item, nullptr);
  // The price comes from the item, so the limits below follow the template: price + 999 is refused
  // and price + 1000 leaves 1000.
  int price = item->itemPrice;
  mv::Prefs().SetInt("moneyKey", price + 999);
  item->itemBuy->Click();
  EXPECT_EQ(Toast(), POOR);
  EXPECT_EQ(mv::Prefs().GetInt("shopId101", 0), 0);
  EXPECT_LT(item->itemIcon->color.r, 1.0f) << "not bought: the template's own tint";
  WaitToastGone();

  mv::Prefs().SetInt("moneyKey", price + 1000);
  item->itemBuy->Click();
  EXPECT_EQ(Toast(), "");
  EXPECT_EQ(mv::Prefs().GetInt("shopId101", 0), 1000);
  EXPECT_EQ(DataManager::Instance()->GetMoney(), 1000);
  EXPECT_EQ(shop->godText->text, "1000");
  EXPECT_EQ(item->itemIcon->color, (mv::Color{1, 1, 1, 1}));
  item->OnClickBuy();
  EXPECT_EQ(DataManager::Instance()->GetMoney(), 1000) << "an owned item is not paid for twice";

  // A fresh screen, so the item's full colour must come from the saved purchase; 102, not bought
  // here, keeps its tint.
  shop = Open<ShopUI>(UIScreenEnum::ShopUI);
  shop->houseBtn->Click();
  Frame();
  item = ItemById(101);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->itemIcon->color, (mv::Color{1, 1, 1, 1}));
  EXPECT_FALSE(ItemById(102)->itemIcon->color == (mv::Color{1, 1, 1, 1}));
}

TEST_F(ShopTest, TheTabsShowOneGroupAtATimeAndEachHoldsAtLeastFourItems) {
  ShopUI* shop = Open<ShopUI>(UIScreenEnum::ShopUI);
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(shop->carRoot->activeSelf());
  EXPECT_TRUE(shop->carMask->activeSelf());
  EXPECT_FALSE(shop->houseRoot->activeSelf());
  shop->houseBtn->Click();
  EXPECT_TRUE(shop->houseRoot->activeSelf());
  EXPECT_TRUE(shop->houseMask->activeSelf());
  EXPECT_FALSE(shop->carRoot->activeSelf());
  EXPECT_FALSE(shop->carMask->activeSelf());
  // The car group is hidden by now, so its items are only found with inactive objects included.
  for (auto* root : {shop->carRoot.get(), shop->houseRoot.get()}) {
    auto items = root->GetComponentsInChildren<ShopItem>(true);
    EXPECT_GE(items.size(), 4u);
    for (auto* item : items) {
      EXPECT_GE(item->itemPrice, 2000);
      EXPECT_LE(item->itemPrice, 99999);
    }
  }
}


// Records which keys each commit of the store carries: a write outside a group is a commit of
// its own, a group is one commit however many keys it writes.
class CommitRecorder : public mv::ForwardingSettings {
 public:
  CommitRecorder() : ForwardingSettings(mv::MakeMemorySettings()) {}
  std::vector<std::set<std::string>> commits;
  void SetInt(const std::string& k, int v) override { ForwardingSettings::SetInt(k, v), Wrote(k); }
  void SetFloat(const std::string& k, float v) override { ForwardingSettings::SetFloat(k, v), Wrote(k); }
  void SetString(const std::string& k, const std::string& v) override { ForwardingSettings::SetString(k, v), Wrote(k); }
  void DeleteKey(const std::string& k) override { ForwardingSettings::DeleteKey(k), Wrote(k); }
  // Only the outermost Begin starts a new set, and only its matching End files it. Begin, write a,
  // Begin, write b, End, End gives the one commit {a, b}.
  void BeginGroup() override {
    if (depth_++ == 0) open_.clear();
  }
  void EndGroup() override {
    if (--depth_ == 0) commits.push_back(open_);
  }
  // The commit that wrote `key` last, or an empty set.
  std::set<std::string> CommitOf(const std::string& key) const {
    // Searches from the newest commit back, so an earlier write of the same key does not hide the
    // one asked for.
    for (auto it = commits.rbegin(); it != commits.rend(); ++it)
      if (it->count(key)) return *it;
    return {};
  }

 private:
  void Wrote(const std::string& k) {
    if (depth_ > 0) open_.insert(k);
    else commits.push_back({k});
  }
  std::set<std::string> open_;
  // Above zero while a group is open; each BeginGroup needs its EndGroup, or the keys stay in
  // open_ and no commit is filed.
  int depth_ = 0;
};

// The price and the thing bought land in one commit, so a kill can never take one without
// the other.
TEST_F(ShopTest, APurchasePaysAndOwnsInOneCommit) {
  auto owned = std::make_unique<CommitRecorder>();
  CommitRecorder* store = owned.get();
  mv::InstallPrefs(std::move(owned));
  mv::Prefs().SetString("PlayerKELVAN", "shop-test");
  // Enough for both purchases: the proposal takes 100000 and leaves 400000.
  mv::Prefs().SetInt("moneyKey", 500000);

  ProposeUI* propose = Open<ProposeUI>(UIScreenEnum::ProposeUI);
  ASSERT_NE(propose, nullptr);
  propose->buyBtn->Click();
  // The sets must be equal, so the commit holds the mark of ownership, the balance and the running
  // total, and nothing else.
  EXPECT_EQ(store->CommitOf("ProposeUI"), (std::set<std::string>{"ProposeUI", "moneyKey", "allMoney"}));

  ShopUI* shop = Open<ShopUI>(UIScreenEnum::ShopUI);
  ASSERT_NE(shop, nullptr);
  shop->houseBtn->Click();
  Frame();
  ShopItem* item = ItemById(101);
  ASSERT_NE(item, nullptr);
  item->itemBuy->Click();
  EXPECT_EQ(store->CommitOf("shopId101"), (std::set<std::string>{"shopId101", "moneyKey", "allMoney"}));
  mv::InstallPrefs(nullptr);
}

}  // namespace
