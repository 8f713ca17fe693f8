// decided_pass_test.cpp: a level solved with a second left shows its ending and passes, whatever the clock
#include <cmath>
#include <functional>

#include "engine/anim/animator.h"
#include "engine/core/time.h"
#include "engine/settings/settings.h"
#include "engine/ui/button.h"
#include "game/level/help_ui.h"
#include "game/level/level_ui.h"
#include "game/puzzles/chat_level_base.h"
#include "game/puzzles/level29.h"
#include "game/puzzles/level32.h"
#include "game/puzzles/level40.h"
#include "game/puzzles/level45.h"
#include "game/puzzles/level52.h"
#include "game/puzzles/level62.h"
#include "tests/game/level/level_fixture.h"

namespace {

// Proves that once a level is solved its pass is settled, even if the countdown would run out
// while the ending plays. Each case names a level and a function that makes its winning moves by
// calling the level's own handlers or setting its state. The parameterised test brings the clock
// close to a tick, solves, and waits for the result screen; a further test covers the hint and a
// second pass request.
struct DecidedCase {
  int id;
  const char* how;
  std::function<void(LevelBase*)> solve;  // makes the winning move(s)
};
// gtest finds this overload by argument-dependent lookup and prints a failing case readably
// instead of as raw bytes.
void PrintTo(const DecidedCase& c, std::ostream* os) { *os << c.id << " " << c.how; }

class DecidedPassTest : public LevelTest, public ::testing::WithParamInterface<DecidedCase> {};

// Solved a tenth of a second before the last tick: the ending (half a second to five) outlasts
// the clock, and the level passes all the same, with no fail screen.
TEST_P(DecidedPassTest, ASolveWithASecondLeftPassesAfterItsEnding) {
  const DecidedCase& c = GetParam();
  // Marks the levels before this one as passed, so a pass must raise the count to exactly c.id.
  mv::Prefs().SetInt("PassLeveKey11", c.id - 1);
  LevelUI* screen = Start(Shipped(c.id));
  ASSERT_NE(screen, nullptr);
  Boundaries(1);
  while (mv::Time::time - std::floor(mv::Time::time) < 0.9 - 1e-9) Frame();
  // Set only after the wait, so that the ticks passed on the way cannot use up the last second.
  screen->curTime = 1;
  c.solve(screen->CurrentLevel());
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));  // the ending plays first
  // The limit of 600 frames turns an ending that never finishes into a failed check instead of a
  // hang.
  for (int i = 0; i < 600 && IsOpen(UIScreenEnum::LevelUI); ++i) Frame();
  EXPECT_TRUE(IsOpen(UIScreenEnum::ResultUI));
  EXPECT_EQ(PassCount(), c.id);
}

template <class L>
L* As(LevelBase* level) {
  // The check is non-fatal because gtest's fatal assertions cannot be used in a function that
  // returns a value.
  auto* l = dynamic_cast<L*>(level);
  EXPECT_NE(l, nullptr);
  return l;
}

INSTANTIATE_TEST_SUITE_P(
    Levels, DecidedPassTest,
    ::testing::Values(
        DecidedCase{17, "red packet", [](LevelBase* l) {
                      auto* chat = As<ChatLevelBase>(l);
                      chat->RedPacket->Click();
                      chat->SendPacket->Click();
                    }},
        DecidedCase{29, "light", [](LevelBase* l) {
                      auto* level = As<Level29>(l);
                      level->items = {2, 3};
                      level->CheckDfb();
                    }},
        DecidedCase{32, "judging", [](LevelBase* l) {
                      for (int d : {0, 8, 5, 4}) As<Level32>(l)->AddItemNum(d);
                    }},
        DecidedCase{40, "third answer", [](LevelBase* l) {
                      auto* level = As<Level40>(l);
                      level->OnClickBtn01();
                      level->OnClickBtn02();
                      level->OnClickBtn03();
                    }},
        DecidedCase{45, "reveal", [](LevelBase* l) {
                      for (int i = 0; i < 46; ++i) As<Level45>(l)->Cleartext();
                    }},
        DecidedCase{52, "hit in flight", [](LevelBase* l) {
                      auto* level = As<Level52>(l);
                      // The Animator is switched off before the star is put on the point by hand,
                      // so that its animation does not move the star away again.
                      level->star->GetComponent<mv::Animator>()->SetEnabled(false);
                      level->OnClickShoot();
                      level->star->SetPosition(level->point->position());
                    }},
        DecidedCase{62, "colour coming back", [](LevelBase* l) { As<Level62>(l)->OnClickClock(); }}),
    [](const auto& info) { return "level" + std::to_string(info.param.id); });

TEST_F(LevelTest, ADecidedPassIsNotResumedByTheHintAndPassesOnce) {
  LevelUI* screen = Start(Record(4, 5));
  ASSERT_NE(screen, nullptr);
  LevelBase* level = screen->CurrentLevel();
  level->PassAfter(8);
  level->PassAfter(1);  // decided once: the first delay holds
  // Read before the hint opens, to show below that closing the help does not set the countdown
  // going again.
  int left = screen->curTime;
  screen->HintButton->Click();
  WatchVideo();
  screen->helpUi->backBtn->Click();
  Boundaries(1);
  EXPECT_EQ(screen->curTime, left);
  // Had the second delay replaced the first, the pass would be due after 1 second instead of 8.
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));
  for (int i = 0; i < 600 && IsOpen(UIScreenEnum::LevelUI); ++i) Frame();
  EXPECT_TRUE(IsOpen(UIScreenEnum::ResultUI));
  EXPECT_EQ(PassCount(), 1);  // one progress step: one pass
}

}  // namespace
