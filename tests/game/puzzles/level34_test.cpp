// level34_test.cpp: level 34: the power the raises add up to, the limits on raising, a lost fight's restart
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/level/level_ui.h"
#include "game/puzzles/level34.h"
#include "tests/game/level/level_fixture.h"
#include "tests/param_name.h"

namespace {

class Level34Test : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    screen = Start(Shipped(34));
    ASSERT_NE(screen, nullptr);
    level = Current();
    ASSERT_NE(level, nullptr);
  }
  Level34* Current() { return dynamic_cast<Level34*>(screen->CurrentLevel()); }
  // Clicks the raise buttons: '1' attack, '2' defence, '3' confidence.
  void Raise(const std::string& keys) {
    for (char k : keys) (k == '1' ? level->Btn_Add01 : k == '2' ? level->Btn_Add02 : level->Btn_Add03)->Click();
  }
  void RunFor(double seconds) {
    double until = mv::Time::time + seconds;
    while (mv::Time::time < until) Frame();
  }
  LevelUI* screen = nullptr;
  Level34* level = nullptr;
};

struct FightCase {
  const char* raises;
  const char* power;  // the power label after them
  bool wins;
};
class Level34Fights : public Level34Test, public ::testing::WithParamInterface<FightCase> {};

TEST_P(Level34Fights, ThePowerWeighsConfidenceMostAndMustBeStrictlyAbove8100) {
  Raise(GetParam().raises);
  EXPECT_EQ(level->Text_TotalNum->text, std::string("战斗力：") + GetParam().power) << GetParam().raises;
  level->Btn_StartFight->Click();
  EXPECT_EQ(IsOpen(UIScreenEnum::ResultUI), GetParam().wins) << GetParam().raises;
}

INSTANTIATE_TEST_SUITE_P(
    Raises, Level34Fights,
    ::testing::Values(FightCase{"", "6000", false},  // the template's text; the power is still 0
                      FightCase{"1", "6100", false}, FightCase{"2", "6050", false}, FightCase{"3", "6350", false},
                      FightCase{"333333", "8100", false}, FightCase{"3333331", "8200", true},
                      FightCase{"3333332", "8150", true}, FightCase{"1111111122", "6900", false},
                      FightCase{"3333333311", "9000", true}), mv::test::CaseName{});

TEST_F(Level34Test, TenRaisesInAllAndEightForOneValue) {
  Raise("333333333");  // the ninth raise of confidence is refused and costs nothing
  EXPECT_EQ(level->Attr03, 100);
  EXPECT_EQ(level->FightNum, 2);
  EXPECT_EQ(level->Txt_Attr03->text, "自信力：100");
  Raise("111");  // the third raise here is the eleventh click that counts: refused
  EXPECT_EQ(level->Attr01, 70);
  EXPECT_EQ(level->FightNum, 0);
  EXPECT_EQ(level->Txt_Attr01->text, "攻击力：70");
  EXPECT_EQ(level->Txt_FightNum->text, "剩余点数：0");
  EXPECT_FLOAT_EQ(level->FightTotalNum, 90);
}

TEST_F(Level34Test, ALostFightShowsTheDefeatThenRestartsOnceTwoSecondsLater) {
  Raise("11");
  mv::LogCapture log;
  level->OnClick_StartFight();
  EXPECT_TRUE(level->Panel_Failure->activeSelf());
  EXPECT_TRUE(log.Contains("==========失败========="));
  RunFor(0.5);
  level->OnClick_StartFight();  // a second wait, which dies with this attempt
  RunFor(1.4);
  EXPECT_EQ(Current(), level);
  RunFor(0.2);
  ASSERT_TRUE(IsOpen(UIScreenEnum::LevelUI));
  screen = Screen<LevelUI>(UIScreenEnum::LevelUI);
  Level34* fresh = Current();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->Attr01, 60);
  EXPECT_EQ(fresh->FightNum, 10);
  EXPECT_FALSE(fresh->Panel_Failure->activeSelf());
  EXPECT_EQ(screen->curTime, LevelUI::kLevelSeconds - 1);
  RunFor(1);
  EXPECT_EQ(Current(), fresh);
}

}  // namespace
