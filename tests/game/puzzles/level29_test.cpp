// level29_test.cpp: level 29: which contents start the cooker, the drop distance, one pass per attempt
#include <vector>

#include "engine/core/time.h"
#include "engine/settings/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/input.h"
#include "game/level/level_ui.h"
#include "game/puzzles/level29.h"
#include "game/shell/music_manager.h"
#include "tests/game/level/level_fixture.h"
#include "tests/param_name.h"

namespace {

class Level29Test : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    mv::Prefs().SetInt("PassLeveKey11", 28);
    LevelUI* screen = Start(Shipped(29));
    ASSERT_NE(screen, nullptr);
    level = dynamic_cast<Level29*>(screen->CurrentLevel());
    ASSERT_NE(level, nullptr);
  }
  mv::GameObject* Item(int k) {
    mv::GameObject* items[] = {level->itemO1.get(), level->item02.get(), level->item03.get(), level->item04.get()};
    return items[k - 1];
  }
  void Move(int k) {
    void (Level29::*moves[])() = {&Level29::MoveItemO1, &Level29::MoveItemO2, &Level29::MoveItemO3, &Level29::MoveItemO4};
    (level->*moves[k - 1])();
  }
  // Drags ingredient k to a pixel and puts the cooker `offset` away from where it lands.
  void DropWithCookerAt(int k, mv::Vec2 offset) {
    mv::Input::pointerPosition = {200, 700};
    mv::Vec2 keep = level->dfbTrans->anchoredPosition();
    level->dfbTrans->SetAnchoredPosition({-2000, -2000});
    Move(k);
    level->dfbTrans->SetAnchoredPosition(Item(k)->anchoredPosition() + offset);
    Move(k);
    level->dfbTrans->SetAnchoredPosition(keep);
  }
  void RunFor(double seconds) {
    double end = mv::Time::time + seconds;
    while (mv::Time::time < end - 1e-9) Frame();
  }
  // Puts ingredient k into the pot.
  void Drop(int k) { DropWithCookerAt(k, {0, 0}); }

  Level29* level = nullptr;
};

TEST_F(Level29Test, TheLightIsOffAtTheStart) { EXPECT_FALSE(level->dfbLight->activeSelf()); }

struct ContentsCase {
  std::vector<int> dropped;
  bool passes;
};
class Level29Contents : public Level29Test, public ::testing::WithParamInterface<ContentsCase> {};

TEST_P(Level29Contents, OnlyRiceAndWaterAloneStartTheCooker) {
  int errors = Plays(MusicManager::Instance->ErrorClip);
  for (int k : GetParam().dropped) Drop(k);
  EXPECT_EQ(level->items, GetParam().dropped);
  level->dfbBtn->Click();
  EXPECT_EQ(level->dfbLight->activeSelf(), GetParam().passes);
  RunFor(1.1);
  EXPECT_EQ(IsOpen(UIScreenEnum::ResultUI), GetParam().passes);
  EXPECT_EQ(PassCount(), GetParam().passes ? 29 : 28);
  EXPECT_EQ(Plays(MusicManager::Instance->ErrorClip), errors);  // a wrong pot is no error
}

INSTANTIATE_TEST_SUITE_P(Drops, Level29Contents,
                         ::testing::Values(ContentsCase{{2, 3}, true}, ContentsCase{{3, 2}, true},
                                           ContentsCase{{2, 3, 1}, false}, ContentsCase{{4, 2, 3}, false},
                                           ContentsCase{{2}, false}, ContentsCase{{}, false}),
                         mv::test::CaseName{});

TEST_F(Level29Test, APressTooEarlyDoesNotSpoilALaterOne) {
  Drop(2);
  level->dfbBtn->Click();
  RunFor(1.1);
  ASSERT_TRUE(IsOpen(UIScreenEnum::LevelUI));
  Drop(3);
  level->dfbBtn->Click();
  RunFor(0.9);
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));  // the light shows a second first
  RunFor(0.2);
  EXPECT_TRUE(IsOpen(UIScreenEnum::ResultUI));
}

TEST_F(Level29Test, AnIngredientGoesInOnlyCloserThan60) {
  DropWithCookerAt(2, {60, 0});
  EXPECT_TRUE(level->item02->activeSelf());
  DropWithCookerAt(2, {36, -47});  // 59.2 away
  EXPECT_FALSE(level->item02->activeSelf());
  EXPECT_EQ(level->items, std::vector<int>{2});
}

TEST_F(Level29Test, AnIngredientInIsCountedOnceAndStaysIn) {
  Drop(3);
  Move(3);  // a late drag event of the same drag
  EXPECT_EQ(level->items, std::vector<int>{3});
  EXPECT_FALSE(level->item03->activeSelf());
}

// A second press while the light shows would open the result twice and count two levels.
TEST_F(Level29Test, PressingTheSwitchAgainWhileItCooksPassesOnce) {
  Drop(2);
  Drop(3);
  level->dfbBtn->Click();
  Frame();
  level->dfbBtn->Click();
  RunFor(1.5);
  EXPECT_TRUE(IsOpen(UIScreenEnum::ResultUI));
  EXPECT_EQ(PassCount(), 29);
}

}  // namespace
