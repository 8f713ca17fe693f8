// level22_test.cpp: level 22: full health before her first blow, the timing of her attack, the three skills
#include "engine/audio/audio.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/level/level_ui.h"
#include "game/puzzles/level22.h"
#include "game/puzzles/level22_item.h"
#include "game/shell/music_manager.h"
#include "tests/game/level/level_fixture.h"
#include "tests/param_name.h"

namespace {

// Runs the fight of level 22 by clicks and by the game clock. Both sides start from 100 health;
// her attack repeats by itself and takes 3 from the player and 1 from her, while the player's
// skill acts when FightButton is clicked. The first blow has already landed when SetUp is done, so
// the tests begin at 97 for the player and 99 for her. Elapsed time is counted from that point,
// and earlier sounds are cleared.
class Level22Test : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    screen = Start(Shipped(22));
    ASSERT_NE(screen, nullptr);
    level = dynamic_cast<Level22*>(screen->CurrentLevel());
    ASSERT_NE(level, nullptr);
    started = mv::Time::time;
    mv::audio::ClearPlayed();
  }
  Level22Item& Me() { return *level->Item01; }
  Level22Item& Her() { return *level->Item02; }
  int Errors() { return Plays(MusicManager::Instance->ErrorClip); }
  void RunUntil(double elapsed) {
    while (mv::Time::time - started < elapsed) Frame();
  }
  LevelUI* screen = nullptr;
  Level22* level = nullptr;
  double started = 0;
};

TEST_F(Level22Test, HerFirstBlowLandsOnFullHealthAndTheBarsShowIt) {
  EXPECT_FLOAT_EQ(Her().CurrentHp, 99);
  EXPECT_FLOAT_EQ(Me().CurrentHp, 97);
  EXPECT_FLOAT_EQ(Her().ItemHp->fillAmount, 0.99f);
  EXPECT_FLOAT_EQ(Me().ItemHp->fillAmount, 0.97f);
  EXPECT_EQ(Me().HpText->text, "97");
  EXPECT_FALSE(level->SkillObj->activeSelf());
}

// Counting the blow at the start, 33 blows leave the player 100 - 99 = 1; the 34th gives -2 for
// the player and 100 - 34 = 66 for her. The failure sounds once, and her attack stops with it.
TEST_F(Level22Test, LeftAloneThePlayerFallsBelowZeroAndTheFailureComesAtSeventeenSeconds) {
  RunUntil(16.4);
  EXPECT_FLOAT_EQ(Me().CurrentHp, 1);  // 33 blows
  EXPECT_EQ(Errors(), 0);
  while (Errors() == 0 && mv::Time::time - started < 20) Frame();
  EXPECT_EQ(Errors(), 1);
  EXPECT_GE(mv::Time::time - started, 17.0);
  EXPECT_LT(mv::Time::time - started, 17.5);
  EXPECT_FLOAT_EQ(Me().CurrentHp, -2);
  EXPECT_FLOAT_EQ(Her().CurrentHp, 66);
  // The health value itself goes below zero; only the bar and the text stop at 0.
  EXPECT_FLOAT_EQ(Me().ItemHp->fillAmount, 0);
  EXPECT_EQ(Me().HpText->text, "0");
  // Her attack is over; the level stays open and coaxing can still win.
  RunUntil(19);
  EXPECT_FLOAT_EQ(Her().CurrentHp, 66);
  EXPECT_EQ(Errors(), 1);
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));
  level->UseSkill03();
  // Each coax gives her one point: 33 bring her from 66 to 99, which is not enough, and the 34th
  // reaches 100 and wins.
  for (int i = 0; i < 33; ++i) level->FightButton->Click();
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));
  level->FightButton->Click();
  EXPECT_TRUE(IsOpen(UIScreenEnum::ResultUI));
}

// The attack takes 3 from her and 1 from the player, so 99 and 97 both become 96.
TEST_F(Level22Test, WithoutAChosenSkillTheFightButtonAttacks) {
  level->FightButton->Click();
  EXPECT_FLOAT_EQ(Her().CurrentHp, 96);
  EXPECT_FLOAT_EQ(Me().CurrentHp, 96);
  EXPECT_EQ(Her().HpText->text, "96");
}

TEST_F(Level22Test, TheSkillPanelOpensFromTheAvatarAndClosesOnAChoice) {
  level->SelfButton->Click();
  EXPECT_TRUE(level->SkillObj->activeSelf());
  level->Skill02->Click();
  EXPECT_FALSE(level->SkillObj->activeSelf());
  EXPECT_EQ(level->SelfSkillId, 2);
  EXPECT_EQ(level->SelfSkillText->text, "防");
}

struct SkillCase {
  int skill;
  float me, her;            // before the fight button
  float meAfter, herAfter;
  bool passes;
};
class Level22Skills : public Level22Test, public ::testing::WithParamInterface<SkillCase> {};

TEST_P(Level22Skills, OneUseOfTheChosenSkill) {
  const SkillCase& c = GetParam();
  level->SelfButton->Click();
  (c.skill == 1 ? level->Skill01 : c.skill == 2 ? level->Skill02 : level->Skill03)->Click();
  // No frame runs between setting the health and the click, so her timed attack cannot change the
  // numbers in between.
  Me().CurrentHp = c.me;
  Her().CurrentHp = c.her;
  level->FightButton->Click();
  EXPECT_FLOAT_EQ(Me().CurrentHp, c.meAfter);
  EXPECT_FLOAT_EQ(Her().CurrentHp, c.herAfter);
  EXPECT_EQ(IsOpen(UIScreenEnum::ResultUI), c.passes);
}

// Attacking costs the player 1 and her 3, guarding gives the player 1, and coaxing gives both 1,
// with the player capped at 100. Coaxing wins once she reaches 100, even when the player is below
// zero, as in the step from -5 to -4.
INSTANTIATE_TEST_SUITE_P(Cases, Level22Skills,
                         ::testing::Values(SkillCase{1, 100, 100, 99, 97, false},   // attacking never wins
                                           SkillCase{2, 100, 50, 100, 50, false},   // guarding at full: nothing
                                           SkillCase{2, 40, 50, 41, 50, false},
                                           SkillCase{3, 100, 98, 100, 99, false},   // coaxing at full still helps her
                                           SkillCase{3, 97, 99, 98, 100, true},     // one coax after her first blow
                                           SkillCase{3, -5, 100, -4, 100, true}),
                         mv::test::CaseName{});

// SuccessLevel and FailLevel are static and so shared by all level instances. A level that goes
// away has to take its listeners along, or a win in the new level would reach the old one too.
// That leaves one listener on each after the restart and none after leaving.
TEST_F(Level22Test, ARestartLeavesOnlyTheNewLevelListening) {
  screen->RestartButton->Click();
  Frame();
  EXPECT_EQ(Level22Item::SuccessLevel.Count(), 1);
  EXPECT_EQ(Level22Item::FailLevel.Count(), 1);
  auto* fresh = dynamic_cast<Level22*>(screen->CurrentLevel());
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, level);
  EXPECT_FLOAT_EQ(fresh->Item02->CurrentHp, 99);
  screen->ReturnButton->Click();
  Frame();
  EXPECT_EQ(Level22Item::SuccessLevel.Count(), 0);
  EXPECT_EQ(Level22Item::FailLevel.Count(), 0);
}

}  // namespace
