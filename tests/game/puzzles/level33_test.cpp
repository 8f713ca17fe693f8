// level33_test.cpp: level 33: the code word passes in any case; anything else is silently ignored
#include "engine/audio/audio.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "game/level/level_ui.h"
#include "game/puzzles/level33.h"
#include "game/shell/music_manager.h"
#include "tests/game/level/level_fixture.h"
#include "tests/param_name.h"

namespace {

// Types an answer into the field, presses the answer button and checks whether the result screen
// opens. No frame runs between the click and the checks, so the verdict has to fall within the
// click itself.
struct AnswerCase {
  const char* text;
  bool passes;
};
class Level33Answers : public LevelTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(Level33Answers, OnlyTheCodeWordPassesAndAWrongOneSaysNothing) {
  LevelUI* screen = Start(Shipped(33));
  ASSERT_NE(screen, nullptr);
  auto* level = dynamic_cast<Level33*>(screen->CurrentLevel());
  ASSERT_NE(level, nullptr);
  // Clears the sounds of the start, so the zero below speaks for this answer alone.
  mv::audio::ClearPlayed();
  level->Input_Text->SetText(GetParam().text);
  level->Button_Answer->Click();
  EXPECT_EQ(IsOpen(UIScreenEnum::ResultUI), GetParam().passes) << GetParam().text;
  if (!GetParam().passes) {
    // A wrong answer stays in the field for the player to correct.
    EXPECT_EQ(level->Input_Text->text, GetParam().text);
    EXPECT_EQ(Plays(MusicManager::Instance->ErrorClip), 0);
  }
}

// Only letter case is forgiven: spaces at either end are not trimmed, a shorter or longer word
// fails, and full-width letters do not count as their plain forms.
INSTANTIATE_TEST_SUITE_P(Answers, Level33Answers,
                         ::testing::Values(AnswerCase{"edxg", true}, AnswerCase{"EDXG", true},
                                           AnswerCase{"eDxG", true}, AnswerCase{" edxg", false},
                                           AnswerCase{"edxg ", false}, AnswerCase{"edx", false},
                                           AnswerCase{"edxgg", false}, AnswerCase{"ｅｄｘｇ", false},
                                           AnswerCase{"耳灯西鸽", false}, AnswerCase{"", false}),
                         mv::test::CaseName{});

}  // namespace
