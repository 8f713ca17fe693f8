// level30_test.cpp: level 30: step scores, the ten-step verdict, the table per help level, the fail panel's retries
#include <numeric>
#include <vector>

#include "engine/core/random.h"
#include "engine/settings/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/level/level_manager.h"
#include "game/level/level_ui.h"
#include "game/puzzles/level30.h"
#include "game/level/help_ui.h"
#include "sdk/ads/ad_sdk.h"
#include "tests/game/level/level_fixture.h"
#include "tests/param_name.h"

namespace {

// Plays the cooking level through its own buttons: one press starts it, each step is a row of
// notes for two buttons followed by a timing press against a moving ball, and the tenth step
// brings the verdict. PlayRun plays one step and PlayGame all ten; the tests build on them to
// check step scores, note tables, totals and the fail panel's retries. The help level in
// level30Num lives in the LevelManager singleton and picks the note table as the level starts, so
// tests set it before Open.
enum class Press { None, On, Off, At30, OnThenOff };

class Level30Test : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    mv::Random::Seed(30);
    // With 29 levels passed beforehand, a single pass of this one shows as 30 in PassCount.
    mv::Prefs().SetInt("PassLeveKey11", 29);
    LevelManager::Instance()->level30Num = 0;
  }
  void TearDown() override {
    // The singleton outlives the test, so a help level left in it would pick the next test's
    // table.
    LevelManager::Instance()->level30Num = 0;
    LevelTest::TearDown();
  }
  Level30* Open() {
    screen = Start(Shipped(30));
    // Null if the screen did not start or holds another type of level, so tests assert on the
    // result before using it.
    return level = screen ? dynamic_cast<Level30*>(screen->CurrentLevel()) : nullptr;
  }
  // Looks the level up through the screen open now; after a retry or restart `level` still points
  // at the destroyed attempt.
  Level30* Current() {
    auto* s = Screen<LevelUI>(UIScreenEnum::LevelUI);
    return s ? dynamic_cast<Level30*>(s->CurrentLevel()) : nullptr;
  }
  // Puts the ball `offset` right of the target and presses the wok.
  void PressAt(float offset) {
    mv::Vec3 target = level->TimePoint->localPosition();
    // Only x differs from the target, so `offset` is the whole distance between ball and target.
    level->TimeBall->SetLocalPosition({target.x + offset, target.y, target.z});
    level->ClickOverButton();
  }
  // Plays the current step: the first `hits` notes right, the rest wrong, then the press; runs on
  // until the next step is laid out (or the game is judged).
  void PlayRun(int hits, Press press) {
    for (size_t i = 0; i < level->currentGroup.size(); ++i) {
      bool right = static_cast<int>(i) < hits;
      // Equality flips the button for a wrong note: a stir note to be missed gives true == false,
      // so toss is pressed; a toss note to be missed gives false == false, so stir is.
      bool stir = (level->currentGroup[i] == Level30::kStir) == right;
      stir ? level->ClickButton01() : level->ClickButton02();
    }
    // 10 away earns the full timing share, while 120 and 30 away earn half. OnThenOff runs this
    // line and the next, so a good press is followed by a poor one.
    if (press == Press::On || press == Press::OnThenOff) PressAt(10);
    if (press == Press::Off || press == Press::OnThenOff) PressAt(-120);
    if (press == Press::At30) PressAt(30);
    // A pass destroys the level at the end of a frame: only a live one is read.
    mv::Ref<Level30> alive = level;
    int index = level->index;
    // `alive` is tested before the index is read, because the last step may destroy the level. The
    // 300 frames bound the wait should the index stay put, as it can once the game is judged.
    for (int i = 0; i < 300 && alive && level->index == index; ++i) Frame();
  }
  // The whole game, every step with the same play, until the level is gone.
  void PlayGame(int hits, Press press) {
    mv::Ref<Level30> alive = level;
    level->ClickOverButton();
    for (int step = 0; step < Level30::kSteps && alive; ++step) PlayRun(hits, press);
  }
  bool PanelShown() { return level->resultTrans->activeSelf(); }

  LevelUI* screen = nullptr;
  Level30* level = nullptr;
};

// A step is worth ten: one point per note hit, and 10 - notes for the timing, halved for a poor
// press and lost without one. Five notes all hit with a poor press give 5 + (10 - 5) / 2 = 7.5.
struct StepCase {
  int notes, hits;
  Press press;
  float score;
  const char* label;
};
class Level30Step : public Level30Test, public ::testing::WithParamInterface<StepCase> {};

TEST_P(Level30Step, NotesCountOneEachAndTheTimingTheRestOfTen) {
  ASSERT_NE(Open(), nullptr);
  // Has to be changed before the starting press, which lays out the first step from this count.
  level->groupNum[0] = GetParam().notes;
  level->ClickOverButton();
  ASSERT_EQ(level->currentGroup.size(), static_cast<size_t>(GetParam().notes));
  EXPECT_EQ(level->currentPercent, 0);  // the starting press times nothing
  PlayRun(GetParam().hits, GetParam().press);
  ASSERT_EQ(level->TotalScore.size(), 1u);
  EXPECT_FLOAT_EQ(level->TotalScore[0], GetParam().score);
  EXPECT_EQ(level->ScoreText->text, GetParam().label);
  EXPECT_EQ(level->currentPercent, 0);  // the next run starts untimed
}

INSTANTIATE_TEST_SUITE_P(
    Steps, Level30Step,
    ::testing::Values(StepCase{2, 2, Press::On, 10, "炒菜得分：10"}, StepCase{2, 2, Press::Off, 6, "炒菜得分：6"},
                      StepCase{2, 2, Press::None, 2, "炒菜得分：2"}, StepCase{2, 2, Press::At30, 6, "炒菜得分：6"},
                      StepCase{5, 5, Press::Off, 7.5f, "炒菜得分：7.5"}, StepCase{3, 1, Press::On, 8, "炒菜得分：8"},
                      StepCase{2, 0, Press::None, 0, "炒菜得分：0"},
                      // Only the first timing press of a run counts.
                      StepCase{2, 2, Press::OnThenOff, 10, "炒菜得分：10"}), mv::test::CaseName{});

// A wrong press moves ClickIndex on just as a right one does, but adds nothing to overScore. Two
// notes played, one of them wrong, therefore end at ClickIndex 2 with one entry in overScore.
TEST_F(Level30Test, ANotePlayedOnTheWrongButtonIsSpentAndGreyed) {
  ASSERT_NE(Open(), nullptr);
  level->ClickOverButton();
  int kind = level->currentGroup[0];
  // Presses the button that does not match the drawn kind, so the miss is certain whatever the
  // first note is.
  kind == Level30::kStir ? level->ClickButton02() : level->ClickButton01();
  EXPECT_EQ(level->ClickIndex, 1);
  EXPECT_TRUE(level->overScore.empty());
  EXPECT_EQ(level->ItemObjs[0]->GetComponent<mv::Image>()->GetColor(), level->MissColor);
  level->currentGroup[1] == Level30::kStir ? level->ClickButton01() : level->ClickButton02();
  EXPECT_EQ(level->ItemObjs[1]->GetComponent<mv::Image>()->GetColor(), level->RightColor);
  level->ClickButton01();  // past the last note: nothing
  EXPECT_EQ(level->ClickIndex, 2);
  EXPECT_EQ(level->overScore.size(), 1u);
}

// The button that takes the timing press also carries the step's name, so its label must change
// when the next step is laid out.
TEST_F(Level30Test, EachStepShowsItsNameAndItsNotes) {
  ASSERT_NE(Open(), nullptr);
  auto* name = level->OverButton->gameObject()->GetComponentInChildren<mv::Label>();
  level->ClickOverButton();
  EXPECT_EQ(name->text, "放油");
  PlayRun(0, Press::None);
  EXPECT_EQ(name->text, "放胡椒");
  EXPECT_EQ(level->ItemObjs.size(), 2u);
  EXPECT_EQ(level->groupTrans->childCount(), 2);  // the first step's notes are gone
  for (int kind : level->currentGroup) EXPECT_TRUE(kind == Level30::kStir || kind == Level30::kToss);
}

struct TableCase {
  int levelNum, sum;
};
class Level30Table : public Level30Test, public ::testing::WithParamInterface<TableCase> {};

// The sum over the ten steps tells the tables apart. Help level 9 gives the same 32 as level 3, so
// a player who keeps retrying still gets a usable table.
TEST_P(Level30Table, TheHelpLevelPicksTheNotesPerStep) {
  LevelManager::Instance()->level30Num = GetParam().levelNum;
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(level->LevelNum, GetParam().levelNum);
  ASSERT_EQ(level->groupNum.size(), 10u);
  EXPECT_EQ(std::accumulate(level->groupNum.begin(), level->groupNum.end(), 0), GetParam().sum);
}

INSTANTIATE_TEST_SUITE_P(Rows, Level30Table,
                         ::testing::Values(TableCase{0, 25}, TableCase{1, 40}, TableCase{2, 37}, TableCase{3, 32},
                                           TableCase{9, 32}), mv::test::CaseName{});

// The total follows from the table's sum: with 25 notes, perfect timing and no hits give 100 - 25
// = 75, and all hits with poor timing give 25 + 75 / 2 = 62.5. Two hits a step give 20 + 37.5 =
// 57.5, just short. `total` is compared only in failing games, since a pass destroys the level.
struct GameCase {
  int levelNum, hits;
  Press press;
  float total;
  bool passes;
};
class Level30Game : public Level30Test, public ::testing::WithParamInterface<GameCase> {};

TEST_P(Level30Game, SixtyAfterTheTenthStepPassesAndLessShowsThePanel) {
  LevelManager::Instance()->level30Num = GetParam().levelNum;
  ASSERT_NE(Open(), nullptr);
  // Goes null if the level is destroyed, which lets the failing branch make sure the level still
  // exists before reading it.
  mv::Ref<Level30> ref = level;
  PlayGame(GetParam().hits, GetParam().press);
  Frame();
  EXPECT_EQ(IsOpen(UIScreenEnum::ResultUI), GetParam().passes);
  EXPECT_EQ(PassCount(), GetParam().passes ? 30 : 29);
  EXPECT_EQ(LevelManager::Instance()->level30Num, GetParam().levelNum);  // a pass keeps the table
  if (!GetParam().passes) {
    ASSERT_TRUE(ref);
    EXPECT_FLOAT_EQ(level->TotalScoreNum, GetParam().total);
    EXPECT_TRUE(PanelShown());
    EXPECT_FALSE(level->TimeBall->activeSelf());
    EXPECT_FALSE(level->isMove);
  }
}

INSTANTIATE_TEST_SUITE_P(Games, Level30Game,
                         ::testing::Values(GameCase{0, 0, Press::On, 75, true},   // timing alone passes
                                           GameCase{0, 0, Press::None, 0, false},
                                           GameCase{0, 9, Press::Off, 62.5f, true},
                                           GameCase{0, 2, Press::Off, 57.5f, false},
                                           GameCase{1, 0, Press::On, 60, true},   // exactly 60
                                           GameCase{1, 9, Press::None, 40, false}),
                         mv::test::CaseName{});

struct RetryCase {
  sdk::ads::Outcome outcome;
  bool retried;  // a fresh level with one more help level
};
class Level30Retry : public Level30Test, public ::testing::WithParamInterface<RetryCase> {};

// Starts from help level 1, so a retry shows as 2 and cannot be confused with a restart, which
// goes back to 0. After a failed or closed video the same level object and its panel must still be
// there.
TEST_P(Level30Retry, OnlyAGrantedVideoRetriesWithBiggerSteps) {
  LevelManager::Instance()->level30Num = 1;
  ASSERT_NE(Open(), nullptr);
  PlayGame(0, Press::None);
  ASSERT_TRUE(PanelShown());
  mv::Ref<Level30> old = level;
  sdk::ads::AdSdk::Default().ScriptOutcomes({GetParam().outcome});
  level->vedioBtn->Click();
  // The outcome is scripted before the click, and the level is replaced only by the end of a
  // frame, hence the extra Frame after the video.
  WatchVideo();
  Frame();
  EXPECT_EQ(static_cast<bool>(old), !GetParam().retried);
  EXPECT_EQ(LevelManager::Instance()->level30Num, GetParam().retried ? 2 : 1);
  ASSERT_NE(Current(), nullptr);
  if (GetParam().retried) {
    EXPECT_EQ(Current()->LevelNum, 2);
    EXPECT_FALSE(Current()->resultTrans->activeSelf());
    EXPECT_EQ(Screen<LevelUI>(UIScreenEnum::LevelUI)->curTime, 30);
  } else {
    EXPECT_TRUE(PanelShown());
  }
}

INSTANTIATE_TEST_SUITE_P(Outcomes, Level30Retry,
                         ::testing::Values(RetryCase{sdk::ads::Outcome::Grant, true},
                                           RetryCase{sdk::ads::Outcome::Fail, false},
                                           RetryCase{sdk::ads::Outcome::Close, false}),
                         mv::test::CaseName{});

// Starting at 2 makes the reset visible: unlike the video, the plain restart drops the help level
// to 0 and builds the level from that table.
TEST_F(Level30Test, RestartGoesBackToTheFirstTable) {
  LevelManager::Instance()->level30Num = 2;
  ASSERT_NE(Open(), nullptr);
  PlayGame(0, Press::None);
  mv::Ref<Level30> old = level;
  level->restartBtn->Click();
  Frame();
  EXPECT_FALSE(old);
  EXPECT_EQ(LevelManager::Instance()->level30Num, 0);
  ASSERT_NE(Current(), nullptr);
  EXPECT_EQ(Current()->LevelNum, 0);
  EXPECT_TRUE(Current()->isFirst);
}

TEST_F(Level30Test, AVideoAnsweringAfterTheLevelWasRestartedChangesNothing) {
  ASSERT_NE(Open(), nullptr);
  PlayGame(0, Press::None);
  // Leaves the video pending while the restart below destroys the level that asked for it.
  level->vedioBtn->Click();
  mv::Ref<Level30> old = level;
  screen->RestartEvent();
  Frame();
  EXPECT_FALSE(old);
  Level30* fresh = Current();
  ASSERT_NE(fresh, nullptr);
  WatchVideo();
  Frame();
  EXPECT_EQ(Current(), fresh);
  // A grant that still took effect would have raised this to 1 and replaced the fresh level.
  EXPECT_EQ(LevelManager::Instance()->level30Num, 0);
}

// The panel may come up with a few seconds left; a video watched then is not lost to the timer.
TEST_F(Level30Test, TheCountdownHoldsWhileTheVideoIsOnScreen) {
  ASSERT_NE(Open(), nullptr);
  PlayGame(0, Press::None);
  while (screen->curTime > 2) Frame();
  // At most two seconds are left here, so the retry below succeeds only if the countdown stands
  // still during the video.
  level->vedioBtn->Click();
  WatchVideo();
  Frame();
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));
  EXPECT_EQ(LevelManager::Instance()->level30Num, 1);
}

// The hint covers the level: the timing ball stands where it was through the video and the
// reading, and runs on from there once the panel is closed.
TEST_F(Level30Test, TheHintHoldsTheTimingBallWhereItWas) {
  ASSERT_NE(Open(), nullptr);
  if (!level->isMove) level->ClickOverButton();
  ASSERT_TRUE(level->isMove);
  Frames(10);
  screen->HintButton->Click();
  float x = level->TimeBall->localPosition().x;
  WatchVideo();
  Frames(120);
  // The ball is held although isMove stays true, so that flag alone does not tell whether the ball
  // is moving on screen.
  EXPECT_TRUE(level->isMove);
  EXPECT_FLOAT_EQ(level->TimeBall->localPosition().x, x);
  screen->helpUi->backBtn->Click();
  Frames(2);
  EXPECT_GT(level->TimeBall->localPosition().x, x);
}

// The hold must end even when nothing is granted; otherwise closing a video would stop the timer
// for good.
TEST_F(Level30Test, AClosedVideoLetsTheCountdownGoOn) {
  ASSERT_NE(Open(), nullptr);
  PlayGame(0, Press::None);
  int left = screen->curTime;
  sdk::ads::AdSdk::Default().ScriptOutcomes({sdk::ads::Outcome::Close});
  level->vedioBtn->Click();
  WatchVideo();
  EXPECT_EQ(screen->curTime, left);  // held while it showed
  Boundaries(2);
  EXPECT_TRUE(screen->isRun);
  EXPECT_LT(screen->curTime, left);
}

// ScoreString is static, so no level is needed. Whole scores carry no decimal point and halves
// carry one digit.
TEST(Level30Score, TheLabelWritesTheShortestDecimal) {
  EXPECT_EQ(Level30::ScoreString(7.5f), "7.5");
  EXPECT_EQ(Level30::ScoreString(12), "12");
  EXPECT_EQ(Level30::ScoreString(0), "0");
  EXPECT_EQ(Level30::ScoreString(62.5f), "62.5");
}

}  // namespace
