// level15_test.cpp: level 15: the per-frame flight, the scrolling street, what each overlap means
#include <algorithm>

#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "engine/physics/physics.h"
#include "engine/ui/button.h"
#include "game/puzzles/crash_panel.h"
#include "game/puzzles/level15.h"
#include "game/puzzles/level15_item.h"
#include "game/shell/music_manager.h"
#include "tests/game/puzzles/level15_fixture.h"
#include "tests/param_name.h"

namespace {

// The helicopter's world height, read before and after single frames, gives the flight tests their
// per-frame lift and fall. The other tests cover the street, which scrolls during a run, and the
// overlaps, where the other object's name decides between a pass and a crash. A crash clears
// IsStart, which ends the fall test's loop and keeps later taps from moving anything.
float Height(Level15* level) { return level->levelItem->gameObject()->position().y; }

TEST_F(Level15Test, BeforeTheStartTapsMoveNothingAndTheStreetStandsStill) {
  mv::Vec3 street = level->streetObj->position();
  float y = Height(level);
  // Alternating press and release makes ten separate taps; a held pointer would count as one.
  for (int i = 0; i < 20; ++i) Pointer(i % 2 == 0);
  EXPECT_FLOAT_EQ(level->streetObj->position().x, street.x);
  EXPECT_FLOAT_EQ(Height(level), y);
  EXPECT_FALSE(level->IsStart);
  EXPECT_TRUE(level->startObj->activeSelf());
}

TEST_F(Level15Test, ATapLiftsHalfAUnitAtOnceAndTheLiftSlowsBy004PerFrame) {
  level->StartLevel->Click();
  EXPECT_TRUE(level->IsStart);
  EXPECT_FALSE(level->startObj->activeSelf());
  float street = level->streetObj->position().x;
  float y = Height(level);
  Pointer(true);
  EXPECT_NEAR(Height(level) - y, 0.5f, 1e-4);
  y = Height(level);
  Pointer(true);  // held: no new tap
  EXPECT_NEAR(Height(level) - y, 0.46f, 1e-4);
  // The street scrolls left at 6 world units a second.
  EXPECT_NEAR(level->streetObj->position().x - street, -6.0f * 2 / 60, 1e-4);
}

TEST_F(Level15Test, TheFallGrowsToAboutOneAndAHalfUnitsPerFrameAndNoFurther) {
  level->StartLevelGame();
  float y = Height(level);
  float fastest = 0;
  while (level->IsStart) {  // until it hits the ground
    Frame();
    // Falling lowers the height, so the old height minus the new one is positive. The largest
    // value is kept because the fall speeds up from frame to frame and the landing frame need not
    // be the fastest.
    fastest = std::max(fastest, y - Height(level));
    y = Height(level);
  }
  // The fall per frame is half of index, so 3.04 gives 1.52.
  EXPECT_NEAR(fastest, 1.52f, 1e-3);  // index stops at 3.04, the first value past 3
}

struct OverlapCase {
  const char* name;
  bool passes;
};
class Level15Overlap : public Level15Test, public ::testing::WithParamInterface<OverlapCase> {};

// Before the start, as the rules act on overlaps whether or not a run is on.
TEST_P(Level15Overlap, TheOtherObjectsNameDecides) {
  auto* thing = scene.CreateObject(GetParam().name);
  thing->SetParent(level->levelItem->gameObject()->parent());
  // An anchored position is relative to the parent, so the object must share the helicopter's
  // parent before it can copy its place.
  thing->SetAnchoredPosition(level->levelItem->gameObject()->anchoredPosition());
  thing->SetSizeDelta({40, 40});
  thing->AddComponent<mv::BoxCollider2D>();
  // Nothing is tapped or started; these frames let physics find the overlap and the level act on
  // it.
  Frames(2);
  if (GetParam().passes) {
    EXPECT_TRUE(IsOpen(UIScreenEnum::ResultUI));
    EXPECT_EQ(PassCount(), 15);
  } else {
    EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));
    EXPECT_TRUE(level->crashPanel->gameObject()->activeInHierarchy());
    EXPECT_FALSE(level->StartLevel->gameObject()->activeSelf());
    EXPECT_FALSE(level->IsStart);
    EXPECT_EQ(Plays(MusicManager::Instance->ErrorClip), 0);  // a crash is not an error
  }
}

// "homes" crashes, so a name that merely begins with "home" does not pass.
INSTANTIATE_TEST_SUITE_P(Names, Level15Overlap,
                         ::testing::Values(OverlapCase{"home", true}, OverlapCase{"wall", false},
                                           OverlapCase{"cone", false}, OverlapCase{"homes", false}),
                         mv::test::CaseName{});

TEST_F(Level15Test, ACrashStopsTheStreetAndTheHelicopter) {
  Crash();
  // The baseline is taken after the crash, so any later movement would come from the five taps or
  // from a street still scrolling.
  mv::Vec3 street = level->streetObj->position();
  float y = Height(level);
  for (int i = 0; i < 10; ++i) Pointer(i % 2 == 0);
  EXPECT_FLOAT_EQ(level->streetObj->position().x, street.x);
  EXPECT_FLOAT_EQ(Height(level), y);
}

}  // namespace
