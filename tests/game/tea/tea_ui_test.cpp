// tea_ui_test.cpp: idle earnings, the hint fingers, the story button and the girl
#include "engine/core/log.h"
#include "engine/settings/settings.h"
#include "game/level/level_manager.h"
#include "game/shell/data_manager.h"
#include "game/shell/ui_manager.h"
#include "game/tea/clock.h"
#include "game/tea/tea_ui.h"
#include "game/tea/talk_controller.h"
#include "tests/game/tea/tea_fixture.h"

namespace {

// Follows the tea screen through idle earnings, hint fingers, the story button and the girl. Tests
// put progress into the settings, open the screen through OpenTea, then click or let frames pass
// and read widgets, settings and the current screen. The idle sums are checked directly through
// ComputeGjMoney, with times derived from the fixed noon. FingerShown asks for activeInHierarchy,
// so a finger under a hidden parent counts as not shown.
class TeaUITest : public TeaTest {
 protected:
  TeaUI* OpenTea() { return Open<TeaUI>(UIScreenEnum::TeaUI); }
  bool FingerShown(TeaUI* ui, int i) { return ui->fingers[i]->activeInHierarchy(); }
};

// The offers work out at 10 a minute, 1000 an hour and 24000 a day: 2 hours 5 minutes give 2000 +
// 50 = 2050, a day and an hour 24000 + 1000 = 25000. Seconds are dropped, so 31:59 gives 310. Some
// spans earn nothing, such as 25 minutes, or a day and 20 minutes.
TEST_F(TeaUITest, IdleOfferFollowsTheDaysHoursAndMinutesSinceTheLastCollection) {
  const std::time_t now = Noon();
  struct Case {
    const char* what;
    bool collected;
    long long agoSeconds;
    std::optional<int> offer;
  } cases[] = {
      {"first visit", false, 0, 10000},
      {"45 minutes", true, 45 * 60, 450},
      {"2 hours 5 minutes", true, (2 * 60 + 5) * 60, 2050},
      {"25 minutes", true, 25 * 60, std::nullopt},
      {"31 minutes", true, 31 * 60 + 59, 310},
      {"a day and 20 minutes", true, 86400 + 20 * 60, std::nullopt},
      {"a day and an hour", true, 86400 + 3600, 25000},
      {"two days", true, 2 * 86400, 48000},
      {"clock set back", true, -3 * 3600, std::nullopt},
  };
  for (const Case& c : cases) {
    // A negative age puts the stored time after now, which is how the clock set back is played.
    auto stored = TeaClock::Format(now - static_cast<std::time_t>(c.agoSeconds));
    EXPECT_EQ(TeaUI::ComputeGjMoney(c.collected, stored, now), c.offer) << c.what;
  }
  mv::SetLogToStderr(false);
  EXPECT_EQ(TeaUI::ComputeGjMoney(true, std::string("not a date"), now), std::nullopt);
  mv::SetLogToStderr(true);
  // A missing time gives no offer once something has been collected; the first visit gets its
  // 10000 whatever time is passed.
  EXPECT_EQ(TeaUI::ComputeGjMoney(true, std::nullopt, now), std::nullopt);
}

TEST_F(TeaUITest, TheStoredTimeIsWrittenInTheLocalTextForm) {
  // Adding 307 seconds makes minutes and seconds single digits, which shows that they are padded
  // with a zero while the month is not.
  std::string text = TeaClock::Format(Noon() + 5 * 60 + 7);
  EXPECT_EQ(text, "2024/5/20 12:05:07");
  EXPECT_EQ(TeaClock::Parse(text), Noon() + 5 * 60 + 7);
  EXPECT_EQ(TeaClock::Parse("2024/5/20 12:05"), std::nullopt);
}

TEST_F(TeaUITest, AFreshInstallOffersTenThousandAndTheStoryWaitsForTheCollection) {
  TeaUI* ui = OpenTea();
  ASSERT_NE(ui, nullptr);
  EXPECT_TRUE(ui->moneyBtn->gameObject()->activeSelf());
  EXPECT_EQ(ui->gjMoney, 10000);
  EXPECT_TRUE(FingerShown(ui, 2));
  EXPECT_FALSE(FingerShown(ui, 1));
  EXPECT_EQ(ui->moneyText->text, "1000");
  ui->storyBtn->Click();
  Frame();
  EXPECT_EQ(UIManager::Instance->CurrentUI, UIScreenEnum::TeaUI) << "the story button does nothing yet";

  ui->moneyBtn->Click();
  // The starting 1000 plus the offer of 10000.
  EXPECT_EQ(DataManager::Instance()->GetMoney(), 11000);
  EXPECT_EQ(ui->moneyText->text, "11000");
  EXPECT_EQ(mv::Prefs().GetInt("clickMoney", 0), 100);
  EXPECT_EQ(mv::Prefs().GetInt("FirstStart", 0), 1000);
  EXPECT_EQ(mv::Prefs().GetString("CurTimeKey"), TeaClock::Format(Noon()));
  EXPECT_FALSE(ui->moneyBtn->gameObject()->activeSelf());
  EXPECT_FALSE(FingerShown(ui, 2));
  // The finger is still hidden after 9.5 seconds and due by 10.5, so the two checks bracket the
  // delay without relying on the exact frame.
  Seconds(9.5);
  EXPECT_FALSE(FingerShown(ui, 1));
  Seconds(1);
  // The first customer's dialogue is on by now; the finger shows once it is over.
  TalkController* talk = ui->talkCrl.get();
  EXPECT_EQ(FingerShown(ui, 1), !talk->IsRunning());
  // The limit of 20 clicks keeps a dialogue that never ends from hanging the test; the finger
  // check below fails instead.
  for (int line = 0; line < 20 && talk->IsRunning(); ++line) talk->OnClickBack();
  Frame();
  EXPECT_TRUE(FingerShown(ui, 1));
}

// The dialogue panel covers the story button: its finger waits for the talk to end.
TEST_F(TeaUITest, TheStoryFingerWaitsWhileADialogueCoversTheButton) {
  TeaUI* ui = OpenTea();
  ASSERT_NE(ui, nullptr);
  ui->moneyBtn->Click();
  TalkController* talk = ui->talkCrl.get();
  ASSERT_NE(talk, nullptr);
  // Starts a dialogue by hand, so the test does not depend on when a customer happens to begin
  // one.
  talk->InitShowTalk(DataManager::Instance()->GetTalkByTalk(1));
  talk->ShowTalk();
  ASSERT_TRUE(talk->IsRunning());
  // Well past the 10.5 seconds by which the finger is due, so the dialogue alone can be holding it
  // back.
  Seconds(12);
  EXPECT_FALSE(FingerShown(ui, 1)) << "covered by the dialogue";
  for (int line = 0; line < 20 && talk->IsRunning(); ++line) talk->OnClickBack();
  ASSERT_FALSE(talk->IsRunning());
  Frame();
  EXPECT_TRUE(FingerShown(ui, 1));
}

TEST_F(TeaUITest, LeavingWithNothingOnOfferRestartsTheIdleClock) {
  mv::Prefs().SetInt("FirstStart", 1000);
  mv::Prefs().SetInt("clickMoney", 100);
  // Ten minutes is too short to earn an offer, so the button stays hidden and nothing can be
  // collected.
  mv::Prefs().SetString("CurTimeKey", TeaClock::Format(Noon() - 10 * 60));
  TeaUI* ui = OpenTea();
  ASSERT_NE(ui, nullptr);
  EXPECT_FALSE(ui->moneyBtn->gameObject()->activeSelf());
  // Moving the clock on a minute makes the time written on leaving differ from both the stored
  // time and noon.
  TeaClock::SetNow(Noon() + 60);
  UIManager::Instance->OpenUI(UIScreenEnum::ShopUI);
  Frame();
  EXPECT_EQ(mv::Prefs().GetString("CurTimeKey"), TeaClock::Format(Noon() + 60));
}

TEST_F(TeaUITest, TheStoryButtonOpensAtOnceWithMoreThan51LevelsPassed) {
  // Has to be stored before the screen opens. With 52 levels passed the story opens without the
  // collection a fresh install must make first, and its finger stays hidden.
  mv::Prefs().SetInt("PassLeveKey11", 52);
  TeaUI* ui = OpenTea();
  ASSERT_NE(ui, nullptr);
  Seconds(11);
  EXPECT_FALSE(FingerShown(ui, 1));
  ui->storyBtn->Click();
  Frame();
  EXPECT_EQ(UIManager::Instance->CurrentUI, UIScreenEnum::StoryUI);
}

TEST_F(TeaUITest, TheGirlShowsFromDialogue25AndHerFingerOncePerRun) {
  struct Case {
    int talkId;
    bool girl;
  } cases[] = {{24, false}, {25, true}};
  // The case without the girl comes first, because her finger shows once per run and the second
  // case needs it unspent.
  for (const Case& c : cases) {
    mv::Prefs().SetInt("CUR_TALK_ID", c.talkId);
    TeaUI* ui = OpenTea();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->gRoles[0]->activeInHierarchy(), c.girl) << c.talkId;
    EXPECT_EQ(FingerShown(ui, 0), c.girl) << c.talkId;
  }
  // Opening the screen again in the same run keeps the girl but not her finger, and clicking her
  // still works without it.
  TeaUI* again = OpenTea();
  EXPECT_TRUE(again->gRoles[0]->activeInHierarchy());
  EXPECT_FALSE(FingerShown(again, 0)) << "the finger shows once per run";
  again->OnClickGirl();
  Frame();
  EXPECT_EQ(UIManager::Instance->CurrentUI, UIScreenEnum::ProposeUI);
}

}  // namespace
