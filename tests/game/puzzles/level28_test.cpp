// level28_test.cpp: level 28: an ingredient is in only closer than 30 to the cup; either order passes
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "game/level/level_ui.h"
#include "game/puzzles/level28.h"
#include "tests/game/level/level_fixture.h"
#include "tests/param_name.h"

namespace {

class Level28Test : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    screen = Start(Shipped(28));
    ASSERT_NE(screen, nullptr);
    level = dynamic_cast<Level28*>(screen->CurrentLevel());
    ASSERT_NE(level, nullptr);
  }
  // One drag step with the pointer `dx` units right of the cup's centre (1 unit = 1 pixel here).
  void DragTo(void (Level28::*move)(), float dx) {
    mv::Input::pointerPosition = mv::RectScreenCenter(level->RectPot.get()) + mv::Vec2{dx, 0};
    (level->*move)();
  }
  mv::Image& Drink() { return *level->WaterImage; }
  LevelUI* screen = nullptr;
  Level28* level = nullptr;
};

TEST_F(Level28Test, AnIngredientIsInOnlyCloserThan30ToTheCup) {
  // Half a unit either side of the edge: the pointer's conversion is not exact to the last bit.
  DragTo(&Level28::MoveWater, 30.5f);
  EXPECT_NEAR(mv::Distance(level->RectWater->anchoredPosition(), level->RectPot->anchoredPosition()), 30.5f, 1e-3);
  EXPECT_FALSE(level->haveWater);
  EXPECT_TRUE(level->RectWater->activeSelf());
  DragTo(&Level28::MoveWater, 29.5f);
  EXPECT_TRUE(level->haveWater);
  EXPECT_FALSE(level->RectWater->activeSelf());
}

struct OrderCase {
  const char* what;
  void (Level28::*first)();
  void (Level28::*second)();
  bool granulesFirst;
};
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.what; }
class Level28OrderTest : public Level28Test, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(Level28OrderTest, TheFirstColoursOrFillsTheDrinkAndTheSecondPasses) {
  const OrderCase& c = GetParam();
  EXPECT_FLOAT_EQ(Drink().fillAmount, 0);  // an empty cup
  DragTo(c.first, 0);
  EXPECT_EQ(Drink().color, c.granulesFirst ? level->Color999 : level->WaterColor);
  EXPECT_FLOAT_EQ(Drink().fillAmount, c.granulesFirst ? Level28::kFillWithout : 1.0f);
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));
  DragTo(c.second, 10);
  EXPECT_EQ(Drink().color, level->Color999);
  EXPECT_FLOAT_EQ(Drink().fillAmount, 1.0f);
  EXPECT_TRUE(IsOpen(UIScreenEnum::ResultUI));
}

INSTANTIATE_TEST_SUITE_P(Orders, Level28OrderTest,
                         ::testing::Values(OrderCase{"granules first", &Level28::Move999, &Level28::MoveWater, true},
                                           OrderCase{"water first", &Level28::MoveWater, &Level28::Move999, false}),
                         mv::test::CaseName{});

}  // namespace
