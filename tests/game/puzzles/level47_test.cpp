// level47_test.cpp: level 47: a drop strictly within 30 of the right ring passes, others return the finger
#include <set>

#include "engine/settings/settings.h"
#include "engine/ui/button.h"
#include "game/level/level_ui.h"
#include "game/puzzles/level47.h"
#include "game/shell/music_manager.h"
#include "tests/game/level/level_fixture.h"
#include "tests/param_name.h"

namespace {

// Drops the finger on and around the rings by setting its position and calling UpPoint() directly,
// then reads the outcome from the open screen, the finger's position and the error sound. The
// level draws the right ring itself, so the tests take it from curRing instead of naming one.
// After a restart the stored screen and level are stale and have to be fetched again through
// Screen() and Current().
class Level47Test : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    mv::Prefs().SetInt("PassLeveKey11", 46);
    screen = Start(Shipped(47));
    ASSERT_NE(screen, nullptr);
    level = Current();
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->rings.size(), 4u);
    ASSERT_TRUE(level->curRing);
  }
  Level47* Current() { return dynamic_cast<Level47*>(screen->CurrentLevel()); }
  // Drops the finger at `at` (local units of the level root).
  void DropAt(mv::Vec2 at) {
    level->yard->SetLocalPosition({at.x, at.y, 0});
    level->UpPoint();
    Frame();
  }
  LevelUI* screen = nullptr;
  Level47* level = nullptr;
};

struct DropCase {
  mv::Vec2 offset;  // from the right ring
  bool passes;
};
class Level47Drop : public Level47Test, public ::testing::WithParamInterface<DropCase> {};

TEST_P(Level47Drop, OnlyADropStrictlyWithin30OfTheRightRingPasses) {
  mv::Vec3 start = level->yard->localPosition();
  DropAt(level->curRing->localPosition().xy() + GetParam().offset);
  EXPECT_EQ(IsOpen(UIScreenEnum::ResultUI), GetParam().passes);
  if (!GetParam().passes) {
    EXPECT_EQ(level->yard->localPosition().xy(), start.xy());
    EXPECT_EQ(Plays(MusicManager::Instance->ErrorClip), 0);  // a miss is silent
  }
}

// {24, 24} is under 30 on each axis but sqrt(1152), about 33.9, away in a straight line, so it
// tells a round reach from a square one. {30, 0} fixes the edge itself as a miss.
INSTANTIATE_TEST_SUITE_P(Offsets, Level47Drop,
                         ::testing::Values(DropCase{{0, 0}, true}, DropCase{{29.9f, 0}, true},
                                           DropCase{{0, -29.9f}, true}, DropCase{{30, 0}, false},
                                           DropCase{{24, 24}, false}), mv::test::CaseName{});

TEST_F(Level47Test, EveryOtherRingSendsTheFingerBack) {
  mv::Vec3 start = level->yard->localPosition();
  for (const auto& ring : level->rings) {
    if (ring == level->curRing) continue;
    DropAt(ring->localPosition().xy());
    EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI)) << ring->name;
    EXPECT_EQ(level->yard->localPosition().xy(), start.xy()) << ring->name;
  }
}

TEST_F(Level47Test, TappingAnyRingIsAWrongMove) {
  // The right ring is clicked too, hence four errors for four rings: a tap on it does not stand in
  // for a drop.
  for (const auto& ring : level->rings) ring->GetComponent<mv::Button>()->Click();
  EXPECT_EQ(Plays(MusicManager::Instance->ErrorClip), 4);
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));
}

TEST_F(Level47Test, EachRestartDrawsTheRightRingAgainFromAllFour) {
  std::set<std::string> drawn;
  // Stops as soon as four names have been seen. With even, independent draws the chance that 40 of
  // them miss some ring is about 4 * 0.75^40, or 1 in 25,000.
  for (int i = 0; i < 40 && drawn.size() < 4; ++i) {
    drawn.insert(level->curRing->name);
    screen->RestartEvent();
    Frame();
    screen = Screen<LevelUI>(UIScreenEnum::LevelUI);
    ASSERT_NE(screen, nullptr);
    level = Current();
    ASSERT_NE(level, nullptr);
  }
  EXPECT_EQ(drawn.size(), 4u);
}

}  // namespace
