// level37_test.cpp: level 37: a gift goes in only strictly closer than 30 to the box, the third passes at once
#include <string>

#include "engine/settings/settings.h"
#include "engine/ui/input.h"
#include "game/level/level_ui.h"
#include "game/puzzles/level37.h"
#include "tests/game/level/level_fixture.h"

namespace {

class Level37Test : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    mv::Prefs().SetInt("PassLeveKey11", 36);
    LevelUI* screen = Start(Shipped(37));
    ASSERT_NE(screen, nullptr);
    level = dynamic_cast<Level37*>(screen->CurrentLevel());
    ASSERT_NE(level, nullptr);
    // Where a drag to this pixel puts a gift, whatever the pointer-to-rect mapping.
    mv::Input::pointerPosition = {200, 500};
  }
  // Drags `gift` to the pixel with the box `offset` away from where the gift lands.
  void DropWithBoxAt(const mv::Ref<mv::GameObject>& gift, mv::Vec2 offset) {
    level->MoveGift4();  // the box lands where the gift will, then moves by the offset
    level->gift4->SetAnchoredPosition(level->gift4->anchoredPosition() + offset);
    if (gift == level->gift1) level->MoveGift1();
    if (gift == level->gift2) level->MoveGift2();
    if (gift == level->gift3) level->MoveGift3();
  }
  Level37* level = nullptr;
};

struct ReachCase {
  mv::Vec2 offset;
  bool collected;
};
class Level37Reach : public Level37Test, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(Level37Reach, AGiftGoesInWhenItsOwnDragBringsItCloserThan30) {
  DropWithBoxAt(level->gift1, GetParam().offset);
  EXPECT_EQ(level->gift1->activeSelf(), !GetParam().collected);
  EXPECT_EQ(level->index, GetParam().collected ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Offsets, Level37Reach,
                         ::testing::Values(ReachCase{{30, 0}, false}, ReachCase{{18, -24}, false},
                                           ReachCase{{29.5f, 0}, true}, ReachCase{{0, 0}, true}),
                         [](const auto& info) {
                           return std::to_string(info.index) + (info.param.collected ? "In" : "Out");
                         });

TEST_F(Level37Test, TheThirdGiftWrapsTheBoxAndPassesInTheSameCall) {
  EXPECT_FALSE(level->gift5->activeSelf());
  DropWithBoxAt(level->gift1, {0, 0});
  DropWithBoxAt(level->gift2, {0, 0});
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));
  DropWithBoxAt(level->gift3, {0, 0});
  EXPECT_FALSE(level->gift4->activeSelf());
  EXPECT_TRUE(level->gift5->activeSelf());
  EXPECT_TRUE(IsOpen(UIScreenEnum::ResultUI));
  EXPECT_EQ(PassCount(), 37);
}

}  // namespace
