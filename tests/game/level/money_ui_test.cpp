// money_ui_test.cpp: the brick-moving screen: pushes, the video push and the line test in world units
#include <string>

#include "engine/backends/headless/headless_platform.h"
#include "engine/settings/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/level/level_manager.h"
#include "game/level/money_ui.h"
#include "game/shell/ui_manager.h"
#include "tests/game/story/story_fixture.h"
#include "tests/param_name.h"

namespace {

int Bricks() { return mv::Prefs().GetInt("Z_Key", 0); }

struct PushCase {
  int width, height;
  int presses;  // presses until the brick crosses the line
};

class MoneyPushTest : public ScreenTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(MoneyPushTest, TheFirstPressPastWorldXTwentyCountsABrickAndResetsIt) {
  mv::Prefs().SetInt("Z_Key", 4);
  ASSERT_NE(LaunchWithUI(GetParam().width, GetParam().height), nullptr);
  auto* money = Open<MoneyUI>(UIScreenEnum::MoneyUI);
  ASSERT_NE(money, nullptr);
  EXPECT_EQ(money->zNumText->text, "砖数：4");
  mv::Vec3 start = money->f_pos;
  EXPECT_FLOAT_EQ(start.x, money->zTrans->position().x);
  // The finish line is drawn where the test is made, whatever the display's scale.
  EXPECT_NEAR(money->lineTrans->position().x, 20, 1e-3);
  for (int i = 1; i < GetParam().presses; ++i) money->dsBtn->Click();
  EXPECT_EQ(Bricks(), 4);
  EXPECT_NEAR(money->zTrans->position().x, start.x + 0.2f * (GetParam().presses - 1), 1e-3);
  EXPECT_LE(money->zTrans->position().x, 20);
  money->dsBtn->Click();
  EXPECT_EQ(Bricks(), 5);
  EXPECT_EQ(money->zNumText->text, "砖数：5");
  EXPECT_FLOAT_EQ(money->zTrans->position().x, start.x);
}

// The brick starts 205 units left of the centre: world x −20.5, or −15.375 on a root shrunk to 0.75.
INSTANTIATE_TEST_SUITE_P(Displays, MoneyPushTest,
                         ::testing::Values(PushCase{720, 1280, 203}, PushCase{1536, 2048, 177}),
                         mv::test::CaseName{});

struct RefitCase {
  int fromW, fromH, toW, toH;
  float start;  // the brick's start in world units on the new display
  int presses;  // presses a brick takes there
};

class MoneyRefitTest : public ScreenTest, public ::testing::WithParamInterface<RefitCase> {};

TEST_P(MoneyRefitTest, AfterAResizeTheLineAndTheStartFollowTheNewLayout) {
  const RefitCase& c = GetParam();
  ASSERT_NE(LaunchWithUI(c.fromW, c.fromH), nullptr);
  auto* money = Open<MoneyUI>(UIScreenEnum::MoneyUI);
  ASSERT_NE(money, nullptr);
  for (int i = 0; i < 10; ++i) money->dsBtn->Click();
  platform->Resize(c.toW, c.toH);
  Frames(2);
  EXPECT_NEAR(money->lineTrans->position().x, 20, 1e-3) << "the line is drawn where the test is made";
  // The brick pushed before the resize finishes its trip, then starts again from the new layout.
  while (Bricks() == 0 && money->zTrans->position().x < 40) money->dsBtn->Click();
  ASSERT_EQ(Bricks(), 1);
  EXPECT_NEAR(money->zTrans->position().x, c.start, 1e-3);
  EXPECT_NEAR(money->f_pos.x, c.start, 1e-3);
  int presses = 0;
  while (Bricks() == 1 && presses < 400) {
    money->dsBtn->Click();
    ++presses;
  }
  EXPECT_EQ(presses, c.presses);
}

INSTANTIATE_TEST_SUITE_P(Displays, MoneyRefitTest,
                         ::testing::Values(RefitCase{720, 1280, 1536, 2048, -15.375f, 177},
                                           RefitCase{1536, 2048, 720, 1280, -20.5f, 203}));

struct LineCase {
  float x;
  bool counts;
};

class MoneyLineTest : public ScreenTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(MoneyLineTest, OnlyABrickBeyondTheLineCounts) {
  ASSERT_NE(LaunchWithUI(), nullptr);
  auto* money = Open<MoneyUI>(UIScreenEnum::MoneyUI);
  ASSERT_NE(money, nullptr);
  mv::Vec3 p = money->zTrans->position();
  money->zTrans->SetPosition({GetParam().x, p.y, p.z});
  money->CheckZPos();
  EXPECT_EQ(Bricks(), GetParam().counts ? 1 : 0);
  EXPECT_NEAR(money->zTrans->position().x, GetParam().counts ? money->f_pos.x : GetParam().x, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Positions, MoneyLineTest,
                         ::testing::Values(LineCase{19.9f, false}, LineCase{20, false}, LineCase{20.1f, true},
                                           LineCase{45, true}), mv::test::CaseName{});

TEST_F(ScreenTest, VideoPushCarriesTheBrickAcrossAndCountsOnceAtTheEnd) {
  ASSERT_NE(LaunchWithUI(), nullptr);
  auto* money = Open<MoneyUI>(UIScreenEnum::MoneyUI);
  ASSERT_NE(money, nullptr);
  money->gfsBtn->Click();
  mv::Vec3 start = money->f_pos;
  WatchVideo();
  // Halfway the brick is past the line, but the test waits for the last step.
  for (int i = 0; i < 120 && money->zTrans->position().x <= 20; ++i) Frame();
  EXPECT_GT(money->zTrans->position().x, 20);
  EXPECT_EQ(Bricks(), 0);
  Frames(90);
  EXPECT_EQ(Bricks(), 1);
  EXPECT_FLOAT_EQ(money->zTrans->position().x, start.x);
  EXPECT_EQ(money->zNumText->text, "砖数：1");
}

TEST_F(ScreenTest, ReturningDuringTheVideoPushCountsNoBrick) {
  UIManager* m = LaunchWithUI();
  ASSERT_NE(m, nullptr);
  auto* money = Open<MoneyUI>(UIScreenEnum::MoneyUI);
  ASSERT_NE(money, nullptr);
  money->gfsBtn->Click();
  WatchVideo();
  Frames(20);
  EXPECT_NE(money->zTrans->position().x, money->f_pos.x);  // the push is under way
  money->returnBtn->Click();
  EXPECT_EQ(m->CurrentUI, UIScreenEnum::MainUI);
  Frames(120);
  EXPECT_EQ(Bricks(), 0);
}

}  // namespace
