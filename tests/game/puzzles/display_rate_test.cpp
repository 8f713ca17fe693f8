// display_rate_test.cpp: frame-counted rules take the same game time at every display rate
#include <cmath>
#include <functional>

#include "engine/app/display_frames.h"
#include "game/platform/platform_verbs.h"
#include "game/puzzles/level58.h"
#include "tests/game/puzzles/level15_fixture.h"

namespace {

// Runs the level's scene as the window and the page do, on a display drawing at `hz` with a
// clock of our own, until `done` holds before a step or `seconds` of clock have passed. The
// game time from the first step to the one after which `done` first held; -1 if it never did.
double GameTimeUntil(mv::Scene& scene, mv::UISystem& ui, mv::Platform& platform, double hz, double seconds,
                     const std::function<bool()>& done) {
  double start = mv::Time::time, at = -1;
  mv::DisplayFrames frames(scene, ui, platform, [&] {
    PlatformBeforeFrame();
    if (at < 0 && done()) at = mv::Time::time - start;
  });
  for (int frame = 0; frame < hz * seconds && at < 0; ++frame) frames.Run(frame / hz);
  return at;
}

class AtRate : public ::testing::WithParamInterface<double> {};
const auto kRates = ::testing::Values(30.0, 60.0, 90.0, 120.0, 144.0);

class Level15AtRate : public Level15Test, public AtRate {};

// The flight from the take-off to the ground without a tap, in frames of 60 a second.
constexpr int kFlightFrames = 43;

TEST_P(Level15AtRate, TheFallTakesTheSameGameTime) {
  level->StartLevelGame();
  double flight = GameTimeUntil(scene, *ui, *platform, GetParam(), 10,
                                [&] { return level->crashPanel->gameObject()->activeSelf(); });
  EXPECT_NEAR(flight, kFlightFrames / 60.0, 1e-6) << GetParam() << " Hz";
}
INSTANTIATE_TEST_SUITE_P(Rates, Level15AtRate, kRates);

class Level58AtRate : public LevelTest, public AtRate {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    mv::Prefs().SetInt("PassLeveKey11", 57);
    screen = Start(Shipped(58));
    ASSERT_NE(screen, nullptr);
    level = dynamic_cast<Level58*>(screen->CurrentLevel());
    ASSERT_NE(level, nullptr);
  }
  LevelUI* screen = nullptr;
  Level58* level = nullptr;
};

// The chicks show once the hen is held through 102 frames: 1.7 s whatever the display.
TEST_P(Level58AtRate, TheHoldTakesTheSameGameTime) {
  level->OnClickDown();
  double hold = GameTimeUntil(scene, *ui, *platform, GetParam(), 10,
                              [&] { return level->xiaoJi01->activeSelf() && level->xiaoJi02->activeSelf(); });
  EXPECT_NEAR(hold, 102 / 60.0, 1e-6) << GetParam() << " Hz";
}
INSTANTIATE_TEST_SUITE_P(Rates, Level58AtRate, kRates);

class CountdownAtRate : public LevelTest, public AtRate {};

// Ten seconds of the display's clock tick the countdown ten times, each in the step that
// crosses a whole second of game time.
TEST_P(CountdownAtRate, TicksOnceASecond) {
  LevelUI* screen = Start(Shipped(1));
  ASSERT_NE(screen, nullptr);
  std::string shown = screen->timeText->text;
  int ticks = 0, late = 0;
  GameTimeUntil(scene, *ui, *platform, GetParam(), 10, [&] {
    if (screen->timeText->text == shown) return false;
    shown = screen->timeText->text;
    ++ticks;
    double sinceWhole = mv::Time::time - std::floor(mv::Time::time + 1e-9);
    late += sinceWhole > mv::FixedSteps::kStep + 1e-6;
    return false;
  });
  EXPECT_EQ(ticks, 10) << GetParam() << " Hz";
  EXPECT_EQ(late, 0) << GetParam() << " Hz";
}
INSTANTIATE_TEST_SUITE_P(Rates, CountdownAtRate, kRates);

}  // namespace
