// level35_test.cpp: level 35: lanes by screen half, seeded waves, the pass at 24 s, the crash overlay
#include <vector>

#include "engine/core/clone.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/settings/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "game/level/help_ui.h"
#include "game/level/level_ui.h"
#include "game/puzzles/crash_panel.h"
#include "game/puzzles/level35.h"
#include "game/puzzles/level35_car.h"
#include "game/shell/music_manager.h"
#include "sdk/ads/ad_sdk.h"
#include "tests/game/level/level_fixture.h"
#include "tests/param_name.h"

namespace {

class Level35Test : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    mv::InstallPhysics(scene);
    mv::Prefs().SetInt("PassLeveKey11", 34);
    screen = Start(Shipped(35));
    ASSERT_NE(screen, nullptr);
    level = dynamic_cast<Level35*>(screen->CurrentLevel());
    ASSERT_NE(level, nullptr);
    startTime = mv::Time::time;  // its Start ran in the frame just run
    ui->SetScriptedPointer(true);
  }
  // A press and a release at display x, over the road's lower half.
  void Press(float x) {
    ui->SetPointer(true, {x, 1000});
    Frame();
    ui->SetPointer(false, {x, 1000});
    Frame();
  }
  float CarX() { return level->MyCar->anchoredPosition().x; }
  // The oncoming cars now on the road (the hidden templates left out).
  std::vector<mv::GameObject*> Cars() {
    std::vector<mv::GameObject*> cars;
    for (mv::GameObject* c : level->enemyMove->children())
      if (c->activeSelf() && c->GetComponent<Level35Car>()) cars.push_back(c);
    return cars;
  }
  // Drives an oncoming car straight into the player's car.
  void Crash() {
    mv::GameObject* car = mv::Instantiate(level->enemyCars[0].get(), level->enemyMove.get());
    car->SetAnchoredPosition(level->MyCar->anchoredPosition() + mv::Vec2{0, 60});
    car->SetActive(true);
    for (int i = 0; i < 30 && !level->gameOver; ++i) Frame();
    ASSERT_TRUE(level->gameOver);
  }
  void RunUntil(double t) {
    while (mv::Time::time < t - 1e-9) Frame();
  }
  Level35* Current() {
    auto* s = Screen<LevelUI>(UIScreenEnum::LevelUI);
    return s ? dynamic_cast<Level35*>(s->CurrentLevel()) : nullptr;
  }

  LevelUI* screen = nullptr;
  Level35* level = nullptr;
  double startTime = 0;
};

struct LaneCase {
  std::vector<float> presses;  // display x of each press; the display is 720 wide
  int lane;
};
class Level35Lanes : public Level35Test, public ::testing::WithParamInterface<LaneCase> {};

TEST_P(Level35Lanes, EachPressJumpsOneLaneTowardsItsHalfOfTheScreen) {
  EXPECT_EQ(level->index, 2);
  EXPECT_FLOAT_EQ(CarX(), 80);
  for (float x : GetParam().presses) Press(x);
  EXPECT_EQ(level->index, GetParam().lane);
  EXPECT_FLOAT_EQ(CarX(), level->ItemLength[GetParam().lane]);
}

INSTANTIATE_TEST_SUITE_P(Presses, Level35Lanes,
                         ::testing::Values(LaneCase{{600}, 3}, LaneCase{{600, 600, 700}, 3},
                                           LaneCase{{360}, 1},  // the middle counts as left
                                           LaneCase{{361}, 3}, LaneCase{{100, 100}, 0},
                                           LaneCase{{100, 100, 0, 10}, 0}, LaneCase{{100, 100, 600}, 1}),
                         mv::test::CaseName{});

TEST_F(Level35Test, AHeldPointerMovesTheCarOnlyOnceAndTheArrowButtonsActByTheirHalf) {
  ui->SetPointer(true, {600, 1000});
  Frames(5);
  ui->SetPointer(false, {600, 1000});
  Frame();
  EXPECT_EQ(level->index, 3);
  level->leftBtn->Click();  // a click alone is no press: the arrows do nothing of their own
  EXPECT_EQ(level->index, 3);
}

// Every template draws in [0, 99); a draw up to 50 places its car, the fourth such draw of a
// wave places nothing. The same seed replayed gives the cars each wave should have.
TEST_F(Level35Test, SeededWavesPlaceTheFirstThreeHitsOfTheFourDraws) {
  const std::vector<float> lanes = {-240, -80, 80, 240};
  for (uint64_t seed : {3u, 11u, 2024u}) {
    mv::Random::Seed(seed);
    std::vector<std::vector<float>> expected(40);
    bool sawFour = false;
    for (auto& wave : expected) {
      int hits = 0;
      for (float x : lanes)
        if (mv::Random::Range(0, 99) <= 50 && ++hits <= 3) wave.push_back(x);
      sawFour |= hits == 4;
    }
    EXPECT_TRUE(sawFour) << "seed " << seed << " never drew four hits; pick another";
    mv::Random::Seed(seed);
    for (const auto& wave : expected) {
      int before = level->enemyMove->childCount();
      level->CreatEnemy();
      std::vector<float> placed;
      for (int i = before; i < level->enemyMove->childCount(); ++i) {
        mv::GameObject* car = level->enemyMove->GetChild(i);
        EXPECT_TRUE(car->activeSelf());
        EXPECT_FLOAT_EQ(car->anchoredPosition().y, 420);
        EXPECT_EQ(car->localScale().x, 1);
        placed.push_back(car->anchoredPosition().x);
      }
      EXPECT_EQ(placed, wave);
    }
  }
}

TEST_F(Level35Test, ACarShowsOneLookAndDrivesDownAtThirtyWorldUnitsASecond) {
  level->CreatEnemy();
  level->CreatEnemy();
  Frame();
  std::vector<mv::GameObject*> cars = Cars();
  ASSERT_FALSE(cars.empty());
  mv::GameObject* car = cars[0];
  int shown = 0;
  for (const auto& look : car->GetComponent<Level35Car>()->objs) shown += look->activeSelf();
  EXPECT_EQ(shown, 1);
  float y = car->position().y;
  Frame();
  EXPECT_NEAR(y - car->position().y, 30 * mv::Time::deltaTime, 1e-4);
}

TEST_F(Level35Test, WithoutACrashTheLevelPassesTwentyFourSecondsAfterItStarts) {
  // The player's car takes no contacts, so no wave can end the run.
  level->MyCar->Find("car")->GetComponent<mv::BoxCollider2D>()->SetEnabled(false);
  mv::Ref<mv::GameObject> firstCar;
  RunUntil(startTime + 1.2 + 1e-6);
  while (!firstCar && mv::Time::time < startTime + 24) {
    if (!Cars().empty()) firstCar = Cars()[0];
    Frame();
  }
  RunUntil(startTime + 24 - 0.02);
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));
  RunUntil(startTime + 24 + 1e-6);
  Frame();
  EXPECT_TRUE(IsOpen(UIScreenEnum::ResultUI));
  EXPECT_EQ(PassCount(), 35);
  EXPECT_FALSE(firstCar);  // an early car was gone long before, below the road
}

TEST_F(Level35Test, ACrashStopsCarsAndPressesAndTheTwentiethWaveDoesNotPass) {
  int errors = Plays(MusicManager::Instance->ErrorClip);
  Crash();
  EXPECT_TRUE(level->loseWindow->activeSelf());
  EXPECT_TRUE(level->crashPanel->gameObject()->activeSelf());
  EXPECT_EQ(Plays(MusicManager::Instance->ErrorClip), errors);  // a crash is not an error
  int seconds = screen->curTime;
  mv::GameObject* car = Cars()[0];
  float y = car->position().y;
  Press(600);
  Press(100);
  EXPECT_EQ(level->index, 2);
  EXPECT_FLOAT_EQ(car->position().y, y);
  // The waves go on being cloned and stand still, and the twentieth wave does not pass.
  size_t cars = Cars().size();
  RunUntil(startTime + 25);
  EXPECT_LT(screen->curTime, seconds);
  EXPECT_GT(Cars().size(), cars);
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));
  EXPECT_EQ(Current(), level);
  EXPECT_EQ(PassCount(), 34);
}

TEST_F(Level35Test, AfterACrashOnlyThePlayerRestartsAndSittingStillMeetsTheFailScreen) {
  Crash();
  EXPECT_FALSE(level->crashPanel->gameObject()->Find("Card/Clock")->activeSelf());
  int seconds = screen->curTime;
  RunUntil(mv::Time::time + 6);
  EXPECT_EQ(Current(), level);  // no restart of its own
  EXPECT_TRUE(level->loseWindow->activeSelf());
  EXPECT_LT(screen->curTime, seconds - 5);  // the countdown runs on
  FailUI* fail = RunOut(screen);
  ASSERT_NE(fail, nullptr);
  EXPECT_EQ(PassCount(), 34);
}

TEST_F(Level35Test, TheRestartButtonStartsAFreshRun) {
  Crash();
  mv::Ref<Level35> before = level;
  level->restBtn->Click();
  Frame();
  EXPECT_FALSE(before);
  level = Current();
  ASSERT_NE(level, nullptr);
  EXPECT_FALSE(level->gameOver);
  EXPECT_FALSE(level->loseWindow->activeSelf());
  EXPECT_EQ(level->index, 2);
}

// The hint's video and panel freeze the run: cars stand where they were, no wave comes, and
// after the panel is closed everything goes on from there.
TEST_F(Level35Test, TheHintFreezesTheCarsAndTheWavesAndTheyGoOnAfterIt) {
  level->MyCar->Find("car")->GetComponent<mv::BoxCollider2D>()->SetEnabled(false);
  while (Cars().empty()) Frame();
  mv::Ref<mv::GameObject> car = Cars()[0];
  screen->HintButton->Click();
  float y = car->position().y;
  size_t cars = Cars().size();
  WatchVideo();
  RunUntil(mv::Time::time + 3);  // reading the hint
  ASSERT_TRUE(car);
  EXPECT_FLOAT_EQ(car->position().y, y);
  EXPECT_EQ(Cars().size(), cars);
  screen->helpUi->backBtn->Click();
  Frame();
  Frame();
  EXPECT_LT(car->position().y, y);
  // The twentieth wave, and the pass, come 24 s of play after the start, the hint left out.
  double held = mv::Time::time - screen->LevelTime();
  EXPECT_GT(held, 8 - 0.1);  // five seconds of video, three of reading
  while (IsOpen(UIScreenEnum::LevelUI) && mv::Time::time < startTime + 40) Frame();
  EXPECT_TRUE(IsOpen(UIScreenEnum::ResultUI));
  EXPECT_NEAR(mv::Time::time - startTime, 24 + held, 0.05);
}

TEST_F(Level35Test, AGrantedVideoPassesAndAFailedOneLeavesTheCrashCard) {
  Crash();
  sdk::ads::AdSdk::Default().ScriptOutcomes({sdk::ads::Outcome::Fail});
  level->crashPanel->videoBtn->Click();
  WatchVideo();
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));
  EXPECT_TRUE(level->loseWindow->activeSelf());
  sdk::ads::AdSdk::Default().ScriptOutcomes({sdk::ads::Outcome::Grant});
  level->crashPanel->videoBtn->Click();
  WatchVideo();
  EXPECT_TRUE(IsOpen(UIScreenEnum::ResultUI));
  EXPECT_EQ(PassCount(), 35);
}

// A crash late in the run: the video outlasts the level screen's 31 s only if its countdown ran on.
TEST_F(Level35Test, AVideoWatchedLateInTheRunStillPasses) {
  level->MyCar->Find("car")->GetComponent<mv::BoxCollider2D>()->SetEnabled(false);
  RunUntil(startTime + 23.5);
  level->MyCar->Find("car")->GetComponent<mv::BoxCollider2D>()->SetEnabled(true);
  Crash();
  RunUntil(mv::Time::time + 4);
  level->crashPanel->videoBtn->Click();
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));
  EXPECT_TRUE(sdk::ads::AdSdk::Default().Screen().showing);
  WatchVideo();
  EXPECT_TRUE(IsOpen(UIScreenEnum::ResultUI));
  EXPECT_EQ(PassCount(), 35);
}

TEST_F(Level35Test, AVideoAnsweringAfterARestartLeavesTheNewLevelAlone) {
  Crash();
  level->crashPanel->videoBtn->Click();
  level->restBtn->Click();
  Frame();
  Level35* fresh = Current();
  ASSERT_NE(fresh, nullptr);
  WatchVideo();
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));
  EXPECT_EQ(Current(), fresh);
  EXPECT_EQ(PassCount(), 34);
}

}  // namespace
