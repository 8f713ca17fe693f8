// level11_test.cpp: level 11: the taxi passes at once, names match exactly, the traffic and the bus
#include "engine/core/time.h"
#include "engine/settings/settings.h"
#include "engine/ui/button.h"
#include "game/level/level_ui.h"
#include "game/puzzles/level11.h"
#include "game/puzzles/level11_item.h"
#include "tests/game/level/level_fixture.h"

namespace {

// These tests start level 11 with 10 stored as the pass count, then tap cars or place the figure
// at chosen x positions and watch what drives. The figure's x is the switch: past -23 the cars
// move, past 0 the bus leaves, and once the bus is past kBusGone the level screen is replaced.
// Placing the figure directly avoids running it there tap by tap. The last test follows the static
// PassLevel event, which outlives a single level and so must lose its subscriber when a level
// goes.
class Level11Test : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    mv::Prefs().SetInt("PassLeveKey11", 10);
    screen = Start(Shipped(11));
    ASSERT_NE(screen, nullptr);
    level = dynamic_cast<Level11*>(screen->CurrentLevel());
    ASSERT_NE(level, nullptr);
  }
  mv::Button* Car(const mv::Ref<mv::GameObject>& car) { return car->GetComponent<mv::Button>(); }
  mv::GameObject* Taxi() { return level->RightCars[1].get(); }
  LevelUI* screen = nullptr;
  Level11* level = nullptr;
};

// The figure is still where the level put it, so the taxi passes without any run. The stored count
// of 10 then becomes 11.
TEST_F(Level11Test, TappingTheTaxiBeforeTheFigureHasMovedPassesAtOnce) {
  ASSERT_EQ(Taxi()->name, "Taxicar");
  float taxi = Taxi()->position().x;
  Frames(5);
  EXPECT_FLOAT_EQ(Taxi()->position().x, taxi);  // the traffic is still
  Car(Taxi())->Click();
  EXPECT_TRUE(IsOpen(UIScreenEnum::ResultUI));
  EXPECT_EQ(PassCount(), 11);
}

struct NameCase {
  const char* name;
  bool passes;
};
class Level11NameTest : public Level11Test, public ::testing::WithParamInterface<NameCase> {};

TEST_P(Level11NameTest, OnlyTheExactNamePasses) {
  // Renaming the real taxi keeps its button and handler, so the name is the one thing that differs
  // between cases. A change of case or a "(Clone)" suffix is enough to fail.
  Taxi()->name = GetParam().name;
  Car(Taxi())->Click();
  EXPECT_EQ(IsOpen(UIScreenEnum::ResultUI), GetParam().passes);
}

INSTANTIATE_TEST_SUITE_P(Names, Level11NameTest,
                         ::testing::Values(NameCase{"Taxicar", true}, NameCase{"taxicar", false},
                                           NameCase{"TaxiCar", false}, NameCase{"Taxicar(Clone)", false}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(Level11Test, OtherCarsDoNothing) {
  for (const auto& car : level->LeftCars) Car(car)->Click();
  Car(level->RightCars[0])->Click();
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));
}

TEST_F(Level11Test, EachTapIsOneFrameOfRunningAndTheTrafficStartsPastMinus23) {
  float x = level->SelfObj->position().x;
  level->StartRun->Click();
  // No frame runs between the click and this check, so the click itself moves the figure, by one
  // frame's worth at 20 units a second.
  EXPECT_NEAR(level->SelfObj->position().x, x + 20 * mv::Time::deltaTime, 1e-4);
  // Just short of −23 nothing drives; just past it the cars move both ways, the bus waits.
  level->SelfObj->SetPosition({-23.05f, level->SelfObj->position().y, 0});
  // Positions are read before the figure crosses the mark. They still hold as the baseline after
  // the three idle frames, so the one frame past -23 must account for the whole 8 * deltaTime.
  float right = level->RightCars[0]->position().x, left = level->LeftCars[0]->position().x;
  float bus = level->BusObj->position().x;
  Frames(3);
  EXPECT_FLOAT_EQ(level->RightCars[0]->position().x, right);
  level->SelfObj->SetPosition({-22.95f, level->SelfObj->position().y, 0});
  Frame();
  EXPECT_NEAR(level->RightCars[0]->position().x, right - 8 * mv::Time::deltaTime, 1e-4);
  EXPECT_NEAR(level->LeftCars[0]->position().x, left + 8 * mv::Time::deltaTime, 1e-4);
  EXPECT_FLOAT_EQ(level->BusObj->position().x, bus);
}

TEST_F(Level11Test, TheBusLeavesPastZeroAndPastFortyTheLevelStartsAgain) {
  level->SelfObj->SetPosition({0.1f, level->SelfObj->position().y, 0});
  float bus = level->BusObj->position().x;
  Frame();
  EXPECT_NEAR(level->BusObj->position().x, bus + 5 * mv::Time::deltaTime, 1e-4);
  // The Ref turns false when the level is destroyed, so the loop can test it before reading
  // BusObj. The plain pointer in `level` would dangle there.
  mv::Ref<Level11> first = level;
  while (first && first->BusObj->position().x <= Level11::kBusGone && IsOpen(UIScreenEnum::LevelUI)) Frame();
  Frame();
  auto* again = Screen<LevelUI>(UIScreenEnum::LevelUI);
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, screen);
  EXPECT_FALSE(first);
  // The clock is near its full length although the bus took seconds to cross, so the new screen
  // began its own count.
  EXPECT_EQ(again->curTime, LevelUI::kLevelSeconds - 1);
  ASSERT_NE(dynamic_cast<Level11*>(again->CurrentLevel()), nullptr);
}

TEST_F(Level11Test, OnlyTheShownLevelIsSubscribed) {
  EXPECT_EQ(Level11Item::PassLevel.Count(), 1);
  screen->RestartEvent();
  Frame();
  // A restart swaps the level inside the same screen. A count of 2 would mean the old level was
  // still subscribed.
  EXPECT_EQ(Level11Item::PassLevel.Count(), 1);
  auto* fresh = dynamic_cast<Level11*>(screen->CurrentLevel());
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(Level11Item::PassLevel.IsSubscribed(fresh));
  screen->ReturnEvent();
  Frame();
  EXPECT_EQ(Level11Item::PassLevel.Count(), 0);
}

}  // namespace
