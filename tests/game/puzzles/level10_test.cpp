// level10_test.cpp: level 10: which answers pass, the film's timing, and a replay from the start
#include <string>

#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "game/level/level_ui.h"
#include "game/puzzles/level10.h"
#include "tests/game/level/level_fixture.h"
#include "tests/param_name.h"

namespace {

class Level10Test : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    LevelUI* screen = Start(Shipped(10));
    ASSERT_NE(screen, nullptr);
    level = dynamic_cast<Level10*>(screen->CurrentLevel());
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->FilmContent.size(), 7u);
    started = mv::Time::time;  // the film started in the level's first frame
  }
  // Runs frames until `seconds` of game time have passed since the film started.
  void At(double seconds) {
    while (mv::Time::time < started + seconds) Frame();
  }
  const std::string& Subtitle() { return level->FilmText->text; }
  Level10* level = nullptr;
  double started = 0;
};

struct AnswerCase {
  const char* answer;
  bool passes;
};
class Level10Answers : public Level10Test, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(Level10Answers, TheAnswerMustHoldOneOfTheTwoPhrases) {
  level->inputField->SetText(GetParam().answer);
  level->okButton->Click();
  EXPECT_EQ(IsOpen(UIScreenEnum::ResultUI), GetParam().passes) << GetParam().answer;
  if (!GetParam().passes) {
    EXPECT_EQ(level->inputField->text, GetParam().answer);  // left as typed
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, Level10Answers,
                         ::testing::Values(AnswerCase{"你最漂亮", true}, AnswerCase{"你漂亮", true},
                                           AnswerCase{"我觉得你最漂亮了！", true}, AnswerCase{"漂亮", false},
                                           AnswerCase{"最漂亮", false}, AnswerCase{"你很漂亮", false},
                                           AnswerCase{"", false}), mv::test::CaseName{});

TEST_F(Level10Test, SevenLinesTwoSecondsEachThenTheQuestion) {
  EXPECT_EQ(Subtitle(), level->FilmContent[0]);
  EXPECT_FALSE(level->TitleObj->activeSelf());
  for (int i = 1; i < 7; ++i) {
    At(2.0 * i - 0.1);
    EXPECT_EQ(Subtitle(), level->FilmContent[i - 1]);
    At(2.0 * i + 0.1);
    EXPECT_EQ(Subtitle(), level->FilmContent[i]);
  }
  At(13.9);
  EXPECT_FALSE(level->TitleObj->activeSelf());
  At(14.1);
  EXPECT_TRUE(level->TitleObj->activeSelf());
  EXPECT_EQ(level->PlayText->text, "放映结束。");
}

TEST_F(Level10Test, AReplayStartsOverAndTheEarlierRunStops) {
  const std::string playing = level->PlayText->text;
  At(3);
  level->PlayFilm();  // the first run was about to show its third line at 4 s
  EXPECT_EQ(Subtitle(), level->FilmContent[0]);
  At(4.9);
  EXPECT_EQ(Subtitle(), level->FilmContent[0]);
  At(5.1);
  EXPECT_EQ(Subtitle(), level->FilmContent[1]);
  At(14.1);  // where the first run would have ended the film
  EXPECT_FALSE(level->TitleObj->activeSelf());
  EXPECT_EQ(level->PlayText->text, playing);
  At(17.1);
  EXPECT_TRUE(level->TitleObj->activeSelf());
}

}  // namespace
