// level57_test.cpp: level 57: which typed texts read as 5, and what a wrong answer leaves
#include "engine/settings/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "game/level/level_ui.h"
#include "game/puzzles/level57.h"
#include "game/shell/music_manager.h"
#include "tests/game/level/level_fixture.h"
#include "tests/param_name.h"

namespace {

// Types a text into the answer field, clicks surBtn and runs one frame, then checks the screen,
// the progress and the error sound. Every case starts level 57 with progress 56, so a pass gives
// 57 and a wrong answer leaves 56.
struct AnswerCase {
  const char* text;
  bool passes;
};
class Level57Answers : public LevelTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(Level57Answers, OnlyTheNumberFivePasses) {
  mv::Prefs().SetInt("PassLeveKey11", 56);
  LevelUI* screen = Start(Shipped(57));
  ASSERT_NE(screen, nullptr);
  auto* level = dynamic_cast<Level57*>(screen->CurrentLevel());
  ASSERT_NE(level, nullptr);
  // The played clips are not cleared in this test, so the count before the click is subtracted
  // from the later one.
  int errors = Plays(MusicManager::Instance->ErrorClip);
  level->inptField->SetText(GetParam().text);
  level->surBtn->Click();
  Frame();
  EXPECT_EQ(IsOpen(UIScreenEnum::ResultUI), GetParam().passes) << GetParam().text;
  EXPECT_EQ(PassCount(), GetParam().passes ? 57 : 56);
  EXPECT_EQ(Plays(MusicManager::Instance->ErrorClip) - errors, GetParam().passes ? 0 : 1);
  if (!GetParam().passes) {
    // The field is read only after a wrong answer, because a pass closes the level.
    EXPECT_EQ(level->inptField->text, GetParam().text);  // left as typed
  }
}

// 4294967301 is 2^32 + 5 and would wrap to 5 in 32 bits, so it must fail as out of range.
INSTANTIATE_TEST_SUITE_P(Texts, Level57Answers,
                         ::testing::Values(AnswerCase{"5", true}, AnswerCase{"05", true}, AnswerCase{" 5 ", true},
                                           AnswerCase{"+5", true}, AnswerCase{"3", false}, AnswerCase{"8", false},
                                           AnswerCase{"-5", false}, AnswerCase{"", false}, AnswerCase{"五", false},
                                           AnswerCase{"5颗", false}, AnswerCase{"5 5", false},
                                           AnswerCase{"4294967301", false}),
                         mv::test::CaseName{});

}  // namespace
