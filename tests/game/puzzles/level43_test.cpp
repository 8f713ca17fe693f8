// level43_test.cpp: level 43: each cover wipes on its own count, stays faintly there, and all four pass
#include "engine/settings/settings.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/level/level_ui.h"
#include "game/puzzles/level43.h"
#include "tests/game/level/level_fixture.h"
#include "tests/param_name.h"

namespace {

using WipeOp = void (Level43::*)();
// Indexed by picture number from 0, in the same order as the list in Cover; both must change
// together, or a test would wipe one cover and check another.
constexpr WipeOp kWipes[] = {&Level43::ClearImageO1, &Level43::ClearImageO2, &Level43::ClearImage03,
                             &Level43::ClearImageO4};

class Level43Test : public LevelTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    mv::Prefs().SetInt("PassLeveKey11", 42);
    screen = Start(Shipped(43));
    ASSERT_NE(screen, nullptr);
    level = dynamic_cast<Level43*>(screen->CurrentLevel());
    ASSERT_NE(level, nullptr);
  }
  // Calls the wipe handler directly, one call per wipe, with no pointer or frames involved.
  void Wipe(int picture, int times) {
    for (int i = 0; i < times; ++i) (level->*kWipes[picture])();
  }
  mv::GameObject* Cover(int picture) {
    const mv::Ref<mv::GameObject>* covers[] = {&level->img01, &level->img02, &level->img03, &level->img04};
    return covers[picture]->get();
  }
  LevelUI* screen = nullptr;
  Level43* level = nullptr;
};

// Whichever cover is left for last, the level waits for exactly that one.
TEST_P(Level43Test, PassesOnTheFirstWipeThatLeavesAllFourWiped) {
  // At 5 of 255 a wipe, 45 wipes bring a cover to 30 (255 - 225), yet it counts as wiped only on
  // the 46th. The last cover is held one short to show that the other three are not enough.
  int last = GetParam();
  for (int p = 0; p < 4; ++p) Wipe(p, p == last ? 45 : 46);
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));
  Wipe(last, 1);
  EXPECT_TRUE(IsOpen(UIScreenEnum::ResultUI));
  EXPECT_EQ(PassCount(), 43);
}
INSTANTIATE_TEST_SUITE_P(LastPicture, Level43Test, ::testing::Values(0, 1, 2, 3),
                         mv::test::CaseName{});

// Runs once without a parameter, so it must not call GetParam.
TEST_F(Level43Test, AWipedCoverStaysAt30AndTheOthersAreUntouched) {
  Wipe(2, 1);
  EXPECT_FLOAT_EQ(Cover(2)->GetComponent<mv::Image>()->color.a, 250.0f / 255);
  Wipe(2, 60);
  // The casts give image and label one common type for the list; both must fade to 30 and stop
  // there, although 61 wipes would go far below zero.
  for (auto* g : {static_cast<mv::Graphic*>(Cover(2)->GetComponent<mv::Image>()),
                  static_cast<mv::Graphic*>(Cover(2)->GetComponent<mv::Label>())})
    EXPECT_FLOAT_EQ(g->color.a, 30.0f / 255);
  for (int p : {0, 1, 3}) EXPECT_FLOAT_EQ(Cover(p)->GetComponent<mv::Image>()->color.a, 1.0f);
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));
}

}  // namespace
