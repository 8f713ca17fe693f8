// display_rate_test.cpp: frame-counted rules take the same game time at every display rate
#include <cmath>
#include <functional>
#include <ostream>

#include "engine/app/display_frames.h"
#include "engine/backends/headless/headless_platform.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/settings/settings.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_system.h"
#include "game/level/level_ui.h"
#include "game/platform/platform_verbs.h"
#include "game/puzzles/crash_panel.h"
#include "game/puzzles/level15.h"
#include "game/puzzles/level58.h"
#include "tests/game/puzzles/level15_fixture.h"

namespace {

// A display: its rate, and how much longer than a period every 25th frame takes (a slow frame).
struct Display {
  double hz, slow;
};
std::ostream& operator<<(std::ostream& out, const Display& d) { return out << d.hz << " Hz, slow frames +" << d.slow << " s"; }

// Runs the level's scene as the window and the page do, on `display` with a clock of our own,
// until `done` holds before a step or `seconds` of clock have passed. The game time from the
// first step to the one after which `done` first held; -1 if it never did.
double GameTimeUntil(mv::Scene& scene, mv::UISystem& ui, mv::Platform& platform, Display display, double seconds,
                     const std::function<bool()>& done) {
  double start = mv::Time::time, at = -1;
  mv::DisplayFrames frames(scene, ui, platform, [&] {
    PlatformBeforeFrame();
    if (at < 0 && done()) at = mv::Time::time - start;
  });
  double now = 0;
  for (int frame = 1; now < seconds && at < 0; ++frame) {
    frames.Run(now);
    now += 1 / display.hz + (frame % 25 == 0 ? display.slow : 0);
  }
  return at;
}

class AtRate : public ::testing::WithParamInterface<Display> {};
// Slow frames of 50 ms are made up in full; those of 250 ms lose time past the catch-up cap,
// which the game never sees.
const auto kRates = ::testing::Values(Display{30, 0}, Display{60, 0}, Display{90, 0}, Display{120, 0},
                                      Display{144, 0}, Display{60, 0.05}, Display{144, 0.05}, Display{120, 0.25});

class Level15AtRate : public Level15Test, public AtRate {};

// The flight from the take-off to the ground without a tap, in frames of 60 a second.
constexpr int kFlightFrames = 43;

TEST_P(Level15AtRate, TheFallTakesTheSameGameTime) {
  level->StartLevelGame();
  double flight = GameTimeUntil(scene, *ui, *platform, GetParam(), 10,
                                [&] { return level->crashPanel->gameObject()->activeSelf(); });
  EXPECT_NEAR(flight, kFlightFrames / 60.0, 1e-6) << GetParam();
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
  EXPECT_NEAR(hold, 102 / 60.0, 1e-6) << GetParam();
}
INSTANTIATE_TEST_SUITE_P(Rates, Level58AtRate, kRates);

class CountdownAtRate : public LevelTest, public AtRate {};

// The countdown ticks once for each whole second of game time, in the step that crosses it:
// ten in ten seconds of the display's clock, fewer only for time lost to stalls.
TEST_P(CountdownAtRate, TicksOnceASecond) {
  LevelUI* screen = Start(Shipped(1));
  ASSERT_NE(screen, nullptr);
  std::string shown = screen->timeText->text;
  int ticks = 0, late = 0;
  double start = mv::Time::time;
  GameTimeUntil(scene, *ui, *platform, GetParam(), 10, [&] {
    if (screen->timeText->text == shown) return false;
    shown = screen->timeText->text;
    ++ticks;
    double sinceWhole = mv::Time::time - std::floor(mv::Time::time + 1e-9);
    late += sinceWhole > mv::FixedSteps::kStep + 1e-6;
    return false;
  });
  int seconds = static_cast<int>(std::floor(mv::Time::time + 1e-9) - std::floor(start + 1e-9));
  EXPECT_EQ(ticks, seconds) << GetParam();
  EXPECT_EQ(late, 0) << GetParam();
  if (GetParam().slow < 0.1) {
    EXPECT_EQ(ticks, 10) << GetParam();
  }
}
INSTANTIATE_TEST_SUITE_P(Rates, CountdownAtRate, kRates);

}  // namespace
