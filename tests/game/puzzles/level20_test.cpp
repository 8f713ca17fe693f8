// level20_test.cpp: level 20: the rubbing finding, the tap, the drag's reach, three in any order
#include <algorithm>
#include <array>

#include "engine/settings/settings.h"
#include "engine/ui/input.h"
#include "engine/ui/label.h"
#include "game/level/level_ui.h"
#include "game/puzzles/level20.h"
#include "game/puzzles/level20_item.h"
#include "tests/game/level/level_fixture.h"
#include "tests/param_name.h"

namespace {

// Checks the three findings of level 20, made by rubbing a text, by tapping and by dragging a
// letter onto its target. Each kind raises the level's shared index once, and the third opens the
// result. The helpers call the methods of the level and the letter directly, and DropAt brings the
// target to the letter rather than aiming the pointer at the target. Progress of 19 is stored
// before the start, so a pass counts as 20.
class Level20Test : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    mv::Prefs().SetInt("PassLeveKey11", 19);
    screen = Start(Shipped(20));
    ASSERT_NE(screen, nullptr);
    level = dynamic_cast<Level20*>(screen->CurrentLevel());
    ASSERT_NE(level, nullptr);
    letter = level->gameObject()->GetComponentInChildren<Level20Item>();
    ASSERT_NE(letter, nullptr);
  }
  void Rub(int steps) {
    for (int i = 0; i < steps; ++i) level->ClearText();
  }
  float TextAlpha() { return level->TextRec->GetComponent<mv::Label>()->GetColor().a; }
  // Drags the letter to where a pointer at this pixel puts it, then puts the target at `offset`
  // from there and drags once more.
  void DropAt(mv::Vec2 offset) {
    mv::Input::pointerPosition = {200, 500};
    letter->MoveObj();
    letter->Target->SetAnchoredPosition(letter->gameObject()->anchoredPosition() + offset);
    letter->MoveObj();
  }
  void Drop() { DropAt({0, 0}); }
  // 0 rubs, 1 taps and 2 drags, so an order can be written as three numbers. 46 is the fewest
  // steps that count as a finding.
  void Find(int which) {
    if (which == 0) Rub(46);
    if (which == 1) level->LevelResult();
    if (which == 2) Drop();
  }
  std::string Found() { return level->FoundText->text; }

  LevelUI* screen = nullptr;
  Level20* level = nullptr;
  Level20Item* letter = nullptr;
};

// 45 steps leave 255 - 225 = 30. One more step of five would give 25; it counts as the finding,
// yet the drawn alpha stays at 30/255.
TEST_F(Level20Test, FortyFiveStepsFadeTheTextToThirtyTheFortySixthIsAFinding) {
  EXPECT_EQ(Found(), "已找到：0/3");
  Rub(45);
  EXPECT_FLOAT_EQ(TextAlpha(), 30.0f / 255);
  EXPECT_EQ(level->index, 0);
  Rub(1);
  EXPECT_EQ(level->index, 1);
  EXPECT_EQ(Found(), "已找到：1/3");
  EXPECT_FLOAT_EQ(TextAlpha(), 30.0f / 255);  // the faint text stays
}

// One finding each, however often it is repeated: rubbing or tapping alone never passes.
TEST_F(Level20Test, RepeatingAFindingCountsItOnce) {
  // This goes 54 steps past the one that counts. With the three taps below that is still two kinds
  // of finding, so index ends at 2.
  Rub(100);
  level->LevelResult();
  level->LevelResult();
  level->LevelResult();
  EXPECT_EQ(level->index, 2);
  EXPECT_TRUE(level->ResultObj->activeSelf());
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));
}

struct ReachCase {
  mv::Vec2 offset;
  bool found;
};
class Level20Reach : public Level20Test, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(Level20Reach, TheLetterIsInOnlyStrictlyWithinTenOfTheTarget) {
  DropAt(GetParam().offset);
  EXPECT_EQ(level->index, GetParam().found ? 1 : 0);
  EXPECT_EQ(letter->gameObject()->activeSelf(), !GetParam().found);
}

// The offset {6, -8} is sqrt(36 + 64) = 10 away and misses just like {10, 0}, although each axis
// alone is under ten. A letter that is in gets hidden.
INSTANTIATE_TEST_SUITE_P(Offsets, Level20Reach,
                         ::testing::Values(ReachCase{{9.9f, 0}, true}, ReachCase{{10, 0}, false},
                                           ReachCase{{6, -8}, false}, ReachCase{{0, 0}, true}),
                         mv::test::CaseName{});

class Level20Order : public Level20Test, public ::testing::WithParamInterface<std::array<int, 3>> {};

TEST_P(Level20Order, TheThirdFindingPassesWhateverTheOrder) {
  Find(GetParam()[0]);
  Find(GetParam()[1]);
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));
  Find(GetParam()[2]);
  Frame();
  EXPECT_TRUE(IsOpen(UIScreenEnum::ResultUI));
  EXPECT_EQ(PassCount(), 20);
}

// Four of the six orders, in which each finding comes first at least once and last at least once.
INSTANTIATE_TEST_SUITE_P(Orders, Level20Order,
                         ::testing::Values(std::array<int, 3>{0, 1, 2}, std::array<int, 3>{1, 2, 0},
                                           std::array<int, 3>{2, 0, 1}, std::array<int, 3>{2, 1, 0}),
                         mv::test::CaseName{});

}  // namespace
