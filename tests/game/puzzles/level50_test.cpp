// level50_test.cpp: level 50: a flower lands only closer than 30 to its own place, stays fixed, four pass
#include "engine/settings/settings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input.h"
#include "game/level/level_ui.h"
#include "game/puzzles/level50.h"
#include "game/shell/music_manager.h"
#include "tests/game/level/level_fixture.h"
#include "tests/param_name.h"

namespace {

class Level50Test : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    mv::Prefs().SetInt("PassLeveKey11", 49);
    screen = Start(Shipped(50));
    ASSERT_NE(screen, nullptr);
    level = dynamic_cast<Level50*>(screen->CurrentLevel());
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->flowers.size(), 4u);
  }
  // Drags flower `i` to `dx` units right of place `place` (1 unit = 1 pixel here) and lets go.
  void Drop(int i, int place, float dx = 0) {
    mv::Input::pointerPosition = mv::RectScreenCenter(level->points[place].get()) + mv::Vec2{dx, 0};
    void (Level50::*moves[])() = {&Level50::MoveFlower01, &Level50::MoveFlower02, &Level50::MoveFlower03,
                                  &Level50::MoveFlower04};
    void (Level50::*ups[])() = {&Level50::MoveUp01, &Level50::MoveUp02, &Level50::MoveUp03, &Level50::MoveUp04};
    (level->*moves[i])();
    (level->*ups[i])();
  }
  mv::Vec3 At(int i) { return level->flowers[i]->localPosition(); }
  int Errors() { return Plays(MusicManager::Instance->ErrorClip); }
  LevelUI* screen = nullptr;
  Level50* level = nullptr;
};

struct DropCase {
  const char* what;
  int place;
  float dx;
  bool lands;
};
void PrintTo(const DropCase& c, std::ostream* os) { *os << c.what; }
class Level50DropTest : public Level50Test, public ::testing::WithParamInterface<DropCase> {};

TEST_P(Level50DropTest, AFlowerLandsOnlyNearItsOwnPlaceElseItGoesBackAsAnError) {
  const DropCase& c = GetParam();
  mv::Vec3 start = At(1);
  Drop(1, c.place, c.dx);
  EXPECT_EQ(level->isSures[1], c.lands);
  EXPECT_EQ(At(1), c.lands ? level->points[1]->localPosition() : start);
  EXPECT_EQ(Errors(), c.lands ? 0 : 1);
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));
}

// Half a unit either side of the edge: the pointer's conversion is not exact to the last bit.
INSTANTIATE_TEST_SUITE_P(Drops, Level50DropTest,
                         ::testing::Values(DropCase{"on its place", 1, 0, true}, DropCase{"29.5 off", 1, 29.5f, true},
                                           DropCase{"30.5 off", 1, 30.5f, false},
                                           DropCase{"on another flower's place", 0, 0, false}),
                         mv::test::CaseName{});

TEST_F(Level50Test, APlacedFlowerIsFixedAndDroppingItAgainChangesNothing) {
  Drop(0, 0, 10);
  mv::Vec3 placed = level->points[0]->localPosition();
  ASSERT_EQ(At(0), placed);
  Drop(0, 2);
  EXPECT_EQ(At(0), placed);
  EXPECT_TRUE(level->isSures[0]);
  EXPECT_EQ(Errors(), 0);
}

TEST_F(Level50Test, ThreePlacedDoNotPassAndTheFourthPassesAtOnce) {
  for (int i = 0; i < 3; ++i) Drop(i, i);
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));
  Drop(3, 0);  // a miss in between does not undo the others
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));
  Drop(3, 3);
  EXPECT_TRUE(IsOpen(UIScreenEnum::ResultUI));
  EXPECT_EQ(PassCount(), 50);
}

}  // namespace
