// level19_test.cpp: level 19: the rows' patterns and fall, the count, the crash card, the kept progress
#include <set>
#include <vector>

#include "engine/core/clone.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/settings/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/level/level_manager.h"
#include "game/level/level_ui.h"
#include "game/puzzles/crash_panel.h"
#include "game/puzzles/level19.h"
#include "game/puzzles/level19_item.h"
#include "game/puzzles/level19_item01.h"
#include "game/shell/music_manager.h"
#include "game/shell/ui_manager.h"
#include "sdk/ads/ad_sdk.h"
#include "tests/game/level/level_fixture.h"

namespace {

// Plays level 19 by tapping falling cards: scenery cards add to a count of twenty, while a girl
// card starts a five-second crash countdown that ends in a new level. The helpers run frames until
// a wanted card turns up, so a tap may move the game clock. A restart, the countdown's end or a
// watched video replaces the level object, so a test that goes on afterwards has to fetch level
// again through Current. Progress of 18 is stored before the start, so a pass counts as 19.
class Level19Test : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    mv::Prefs().SetInt("PassLeveKey11", 18);
    screen = Start(Shipped(19));
    ASSERT_NE(screen, nullptr);
    level = Current();
    ASSERT_NE(level, nullptr);
  }
  // The level now in the open level screen, or null when none is open.
  Level19* Current() {
    auto* s = Screen<LevelUI>(UIScreenEnum::LevelUI);
    return s ? dynamic_cast<Level19*>(s->CurrentLevel()) : nullptr;
  }
  // A shown card of that kind on a falling row, waiting for rows as long as needed.
  Level19Item01* Card(const std::string& kind) {
    // Gives up after 600 frames, so a kind that does not come fails the test instead of hanging
    // it. A card's text is compared only once the card has started.
    for (int frame = 0; frame < 600; ++frame) {
      for (auto* card : level->ContentObj->GetComponentsInChildren<Level19Item01>())
        if (card->started() && card->ItemText && card->ItemText->text == kind) return card;
      Frame();
    }
    ADD_FAILURE() << "no " << kind << " card came";
    return nullptr;
  }
  // A card that never came has already been reported as a failure by Card, so null is simply
  // skipped here.
  void Tap(const std::string& kind) {
    if (Level19Item01* card = Card(kind)) card->ItemButton->Click();
  }
  // Taps a girl card and runs the frame in which the crash card starts; the crash's time.
  double Crash() {
    Tap(Level19Item01::kGirl);
    // Taken after Tap, which may have waited many frames for the card, so the countdown is
    // measured from the click itself.
    double t = mv::Time::time;
    Frame();
    return t;
  }
  void Catch(int n) {
    for (int i = 0; i < n; ++i) Tap(Level19Item01::kScenery);
  }
  std::string Shown() { return level->ShowNumText->text; }
  std::string Count() { return level->crashPanel->timeText->text; }
  int Rows() { return level->ContentObj->childCount() - 1; }  // less the template row
  // The slack of 1e-9 keeps rounding in the clock from costing an extra frame when it sits a hair
  // below t.
  void RunUntil(double t) {
    while (mv::Time::time < t - 1e-9) Frame();
  }

  LevelUI* screen = nullptr;
  Level19* level = nullptr;
};

TEST_F(Level19Test, TheCountReadsWithABlankBeforeTheFirstCatchAndWithoutAfterIt) {
  EXPECT_EQ(Shown(), "0/ 20");
  EXPECT_FALSE(level->vedioTrans->activeSelf());
  Catch(1);
  EXPECT_EQ(Shown(), "1/20");
  EXPECT_EQ(Plays(MusicManager::Instance->ErrorClip), 0);
}

TEST_F(Level19Test, ATappedCardHidesAndCountsOnce) {
  Level19Item01* card = Card(Level19Item01::kScenery);
  ASSERT_NE(card, nullptr);
  card->ItemButton->Click();
  EXPECT_FALSE(card->gameObject()->activeSelf());
  card->ItemButton->Click();  // a hidden button does not fire
  EXPECT_EQ(level->index, 1);
}

TEST_F(Level19Test, TheTwentiethSceneryCardPasses) {
  Catch(19);
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));
  Catch(1);
  EXPECT_TRUE(IsOpen(UIScreenEnum::ResultUI));
  EXPECT_EQ(PassCount(), 19);
}

TEST_F(Level19Test, RowsComeEveryHalfSecondAndFallFiveHundredUnitsASecond) {
  double t0 = mv::Time::time;
  RunUntil(t0 + 0.5);
  ASSERT_EQ(Rows(), 1);
  // Child 0 is the template row, so the first falling row is child 1.
  mv::GameObject* row = level->ContentObj->GetChild(1);
  EXPECT_EQ(row->localPosition().y, level->FirstPos.y);
  float y = row->localPosition().y;
  RunUntil(t0 + 1);
  EXPECT_EQ(Rows(), 2);
  // Half a second at 500 units a second is 250; the tolerance of 10 covers one frame more or less,
  // about 8.3 units at 60 frames a second.
  EXPECT_NEAR(y - row->localPosition().y, 250, 10);
}

// Three slots with one or two shown allow 3 + 3 = 6 sets, so six distinct sets mean that every
// allowed one came up. The fixed seed makes the 300 draws repeatable.
TEST_F(Level19Test, ARowShowsOneOrTwoCardsAndEverySixPatternsTurnUp) {
  mv::GameObject* row = mv::Instantiate(level->ItemObj.get(), level->ContentObj.get());
  row->SetActive(true);
  Frame();
  auto* item = row->GetComponent<Level19Item>();
  ASSERT_EQ(item->RandomItem.size(), 6u);
  mv::Random::Seed(19);
  std::set<std::vector<int>> seen;
  for (int i = 0; i < 300; ++i) {
    item->InitItemList();
    std::vector<int> shown;
    for (int slot = 0; slot < 3; ++slot)
      if (item->ItemList[slot]->activeSelf()) shown.push_back(slot);
    ASSERT_GE(shown.size(), 1u);
    ASSERT_LE(shown.size(), 2u);
    seen.insert(shown);
  }
  EXPECT_EQ(seen.size(), 6u);
}

// From -799 one frame's fall of about 8.3 units ends near -807, past the limit. The template has
// to outlive this, as rows are cloned from it.
TEST_F(Level19Test, ACloneBelowMinus800IsDestroyedTheTemplateRowOnlyHidden) {
  mv::GameObject* clone = mv::Instantiate(level->ItemObj.get(), level->ContentObj.get());
  clone->SetActive(true);
  level->ItemObj->SetActive(true);
  for (mv::GameObject* row : {clone, level->ItemObj.get()}) row->SetLocalPosition({0, -799, 0});
  // The Ref turns false once its object is destroyed, where a raw pointer would dangle.
  mv::Ref<mv::GameObject> gone = clone;
  Frame();  // starts them
  Frame();  // falls past −800
  EXPECT_FALSE(gone);
  ASSERT_TRUE(level->ItemObj);
  EXPECT_FALSE(level->ItemObj->activeSelf());
}

TEST_F(Level19Test, AGirlCardCrashesAndTheCountRestartsAtZeroAfterFiveSeconds) {
  Catch(3);
  double t0 = Crash();
  EXPECT_EQ(UIManager::Instance->CurrentToast()->GetComponentInChildren<mv::Label>(true)->text, "还想看美女？？");
  EXPECT_EQ(Plays(MusicManager::Instance->ErrorClip), 0);
  EXPECT_TRUE(level->crashPanel->gameObject()->activeInHierarchy());
  EXPECT_EQ(Count(), "5");
  EXPECT_FALSE(level->item19->isMove);
  // Only an upper bound is checked below: rows may go during that second, but none may be added.
  int rows = Rows();
  RunUntil(t0 + 1);
  EXPECT_EQ(Count(), "4");
  EXPECT_LE(Rows(), rows);  // no new rows
  mv::Ref<Level19> before = level;
  RunUntil(t0 + 4.9);
  EXPECT_TRUE(before);
  RunUntil(t0 + 5);
  Frame();
  EXPECT_FALSE(before);
  level = Current();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(Shown(), "0/ 20");
  // The level screen's clock starts afresh too, despite the seconds spent on the crash.
  EXPECT_EQ(Screen<LevelUI>(UIScreenEnum::LevelUI)->curTime, 30);
}

// The button cuts the countdown short: the new level is there after one frame instead of five
// seconds, and the two caught cards are lost.
TEST_F(Level19Test, TheRestartButtonStartsAgainAtZero) {
  Catch(2);
  Crash();
  level->RestBtn->Click();
  Frame();
  level = Current();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(Shown(), "0/ 20");
  EXPECT_FALSE(level->vedioTrans->activeSelf());
}

TEST_F(Level19Test, TheTwentiethCardCountsDuringTheCountdown) {
  Catch(19);
  // A scenery card on the newest row, still falling when the girl card is tapped.
  mv::Ref<Level19Item01> last;
  // The newest row is the last child of ContentObj and has the longest fall ahead, so its card can
  // still be on screen after Crash has waited for a girl card.
  while (!last) {
    Frame();
    auto* row = level->ContentObj->GetChild(level->ContentObj->childCount() - 1)->GetComponent<Level19Item>();
    for (auto* card : row->gameObject()->GetComponentsInChildren<Level19Item01>())
      if (card->started() && card->ItemText->text == Level19Item01::kScenery) last = card;
  }
  Crash();
  ASSERT_TRUE(level->crashPanel->gameObject()->activeInHierarchy());
  // A hidden card's button does not fire, so the click below proves something only while the card
  // is still shown.
  ASSERT_TRUE(last && last->gameObject()->activeInHierarchy());
  last->ItemButton->Click();
  EXPECT_TRUE(IsOpen(UIScreenEnum::ResultUI));
  EXPECT_EQ(PassCount(), 19);
}

// 12 kept and 7 caught make 19, which is not enough; the eighth makes 20. The new level shows the
// kept count with the blank, since nothing has been caught in it yet.
TEST_F(Level19Test, AWatchedVideoKeepsTwelveCardsAndEightMorePass) {
  Catch(12);
  Crash();
  level->crashPanel->videoBtn->Click();
  WatchVideo();
  Frame();
  level = Current();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(Shown(), "12/ 20");
  Catch(7);
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));
  Catch(1);
  EXPECT_TRUE(IsOpen(UIScreenEnum::ResultUI));
}

TEST_F(Level19Test, AFailedVideoLeavesTheCountdownRunning) {
  Catch(2);
  double t0 = Crash();
  // Scripted before the click, so that the failure is the answer to this request.
  sdk::ads::AdSdk::Default().ScriptOutcomes({sdk::ads::Outcome::Fail});
  level->crashPanel->videoBtn->Click();
  WatchVideo();
  EXPECT_EQ(Current(), level);
  EXPECT_TRUE(level->crashPanel->gameObject()->activeInHierarchy());
  // The clock may already be past t0 + 5 when the video has answered, and the max still leaves 0.1
  // s for the new level to appear: from t0 + 3 the run ends at t0 + 5.1, from t0 + 7 at t0 + 7.1.
  RunUntil(std::max(mv::Time::time, t0 + 5) + 0.1);
  level = Current();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(Shown(), "0/ 20");
}

// The video is still pending when the button replaces the level. Its late answer must neither swap
// the fresh level again nor put the three caught cards into level19Num, where a later attempt
// would pick them up.
TEST_F(Level19Test, AVideoAnsweringAfterARestartLeavesTheNewLevelAlone) {
  Catch(3);
  Crash();
  level->crashPanel->videoBtn->Click();
  level->RestBtn->Click();
  Frame();
  Level19* fresh = Current();
  ASSERT_NE(fresh, nullptr);
  WatchVideo();
  Frame();
  EXPECT_EQ(Current(), fresh);
  EXPECT_EQ(fresh->index, 0);
  EXPECT_EQ(LevelManager::Instance()->level19Num, 0);
}

// The kept progress is for the attempt the video paid for; playing the level again starts at 0.
TEST_F(Level19Test, KeptProgressIsSpentByTheNextAttemptOnly) {
  Catch(5);
  Crash();
  level->crashPanel->videoBtn->Click();
  WatchVideo();
  Frame();
  level = Current();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->index, 5);
  // The new level has taken over the 5 and the stored number is back at 0, which is why the
  // restart below begins with nothing.
  EXPECT_EQ(LevelManager::Instance()->level19Num, 0);
  level->RestLevel();  // the level screen's own restart
  Frame();
  level = Current();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(Shown(), "0/ 20");
}

}  // namespace
