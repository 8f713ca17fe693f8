// level52_test.cpp: level 52: the hit counts only in flight, each flight is judged 1.5 s on, the arrow's growth
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/settings/settings.h"
#include "game/level/level_ui.h"
#include "game/puzzles/level52.h"
#include "game/shell/music_manager.h"
#include "tests/game/level/level_fixture.h"

namespace {

// Shoots and grows the arrow through direct calls of OnClickShoot() and DownJian(), and lets real
// frames run the flight and the growth. With its animator off the star stays where a test puts it
// while the tip moves on, so StarOnTip() has to come right before the frame that should see the
// hit. A hit sets isOver in that frame, but the pass or the error comes only when the flight ends,
// so the tests time it from the moment of the shot.
class Level52Test : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    mv::Prefs().SetInt("PassLeveKey11", 51);
    screen = Start(Shipped(52));
    ASSERT_NE(screen, nullptr);
    level = dynamic_cast<Level52*>(screen->CurrentLevel());
    ASSERT_NE(level, nullptr);
    // The star is held still and moved by hand.
    starAnim = level->star->GetComponent<mv::Animator>();
    ASSERT_NE(starAnim, nullptr);
    starAnim->SetEnabled(false);
  }
  void StarOnTip() { level->star->SetPosition(level->point->position()); }
  // Runs frames until `seconds` of game time have passed since `from`.
  void RunUntil(double from, double seconds) {
    while (mv::Time::time - from < seconds) Frame();
  }
  float Height() { return level->jianObj->gameObject()->sizeDelta().y; }
  int Errors() { return Plays(MusicManager::Instance->ErrorClip); }
  LevelUI* screen = nullptr;
  Level52* level = nullptr;
  mv::Animator* starAnim = nullptr;
};

TEST_F(Level52Test, TheStarOnTheTipCountsOnlyDuringAFlight) {
  StarOnTip();
  Frames(3);
  EXPECT_FALSE(level->isOver);
  level->OnClickShoot();
  StarOnTip();
  Frame();
  EXPECT_TRUE(level->isOver);
  EXPECT_FALSE(level->jianObj->enabled());
  EXPECT_FALSE(starAnim->enabled());
}

TEST_F(Level52Test, AMissIsAnErrorWhenTheFlightEndsAndASecondClickInFlightIsIgnored) {
  mv::Vec3 rest = level->jianObj->gameObject()->localPosition();
  double shot = mv::Time::time;
  level->OnClickShoot();
  Frames(10);
  level->OnClickShoot();
  EXPECT_NE(level->jianObj->gameObject()->localPosition(), rest);  // in the air
  // RunUntil() can overshoot by up to a frame, so the 0.05 s left on either side of the flight's
  // end works only while frames are shorter than that.
  RunUntil(shot, Level52::kFlightSeconds - 0.05);
  EXPECT_EQ(Errors(), 0);
  RunUntil(shot, Level52::kFlightSeconds + 0.05);
  EXPECT_EQ(Errors(), 1);
  EXPECT_FALSE(level->isShoot);
  EXPECT_EQ(level->jianObj->gameObject()->localPosition(), rest);
  // A flight begun by the second click, 10 frames after the first, would end within this half
  // second and add another error.
  RunUntil(shot, Level52::kFlightSeconds + 0.5);
  EXPECT_EQ(Errors(), 1);  // the ignored click started no flight of its own
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));
}

TEST_F(Level52Test, AHitPassesWhenTheFlightEndsAndAnyClickMeanwhileIsIgnored) {
  mv::LogCapture log;
  double shot = mv::Time::time;
  level->OnClickShoot();
  Frames(5);
  StarOnTip();
  Frame();
  ASSERT_TRUE(level->isOver);
  level->OnClickShoot();
  level->DownJian();
  RunUntil(shot, Level52::kFlightSeconds - 0.05);
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));
  EXPECT_FLOAT_EQ(Height(), Level52::kShortLength);  // no growth after the hit
  RunUntil(shot, Level52::kFlightSeconds + 0.05);
  EXPECT_TRUE(IsOpen(UIScreenEnum::ResultUI));
  EXPECT_EQ(PassCount(), 52);
  EXPECT_EQ(Errors(), 0);
  EXPECT_TRUE(log.Contains("------游戏结束--------"));
}

TEST_F(Level52Test, APressGrowsTheArrowFrom233To827AndAnotherStartsOverFrom227) {
  level->DownJian();
  EXPECT_FLOAT_EQ(Height(), 233);
  Frames(50);
  // Growth is 6 a frame and the press itself makes the first step: 227 + 6 = 233, then 50 * 6 more
  // give 533.
  EXPECT_FLOAT_EQ(Height(), 533);
  level->DownJian();  // the running growth goes on, but the newer one writes last
  EXPECT_FLOAT_EQ(Height(), 233);
  Frames(49);
  // The older growth makes its 100th step in this frame and writes 827, so reading 233 + 49 * 6 =
  // 527 shows that the newer one wrote after it.
  EXPECT_FLOAT_EQ(Height(), 527);
  Frames(60);
  EXPECT_FLOAT_EQ(Height(), 827);
  Frames(5);
  EXPECT_FLOAT_EQ(Height(), 827);
}

TEST_F(Level52Test, TheLongArrowInFlightStopsAtTheHeightOfTheStarsPathAndTheShortOneFarBelow) {
  auto tipAtTop = [&] {
    level->OnClickShoot();
    RunUntil(mv::Time::time, 0.8);
    float gap = level->star->position().y - level->point->position().y;
    // Waits a whole flight length on top of the 0.8 s, so this shot is over and the next click is
    // not ignored.
    RunUntil(mv::Time::time, Level52::kFlightSeconds);
    return gap;
  };
  EXPECT_GT(tipAtTop(), 10 * Level52::kHitDistance);
  level->DownJian();
  Frames(Level52::kGrowFrames + 1);
  EXPECT_LT(std::abs(tipAtTop()), Level52::kHitDistance / 2);
}

}  // namespace
