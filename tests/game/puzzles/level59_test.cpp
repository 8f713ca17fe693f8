// level59_test.cpp: level 59: any star lights the dark one closer than 30; a tap is wrong, a drag's own click is not
#include "engine/audio/audio.h"
#include "engine/settings/settings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/ui_system.h"
#include "game/level/level_ui.h"
#include "game/puzzles/level59.h"
#include "game/shell/music_manager.h"
#include "tests/game/level/level_fixture.h"
#include "tests/param_name.h"

namespace {

class Level59Test : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    mv::Prefs().SetInt("PassLeveKey11", 58);
    mv::audio::ClearPlayed();
    screen = Start(Shipped(59));
    ASSERT_NE(screen, nullptr);
    level = dynamic_cast<Level59*>(screen->CurrentLevel());
    ASSERT_NE(level, nullptr);
  }
  // Real input: press at `from`, move to `to` in `steps` frames, release there.
  void Gesture(mv::Vec2 from, mv::Vec2 to, int steps) {
    ui->SetScriptedPointer(true);
    ui->SetPointer(true, from);
    Frame();
    for (int i = 1; i <= steps; ++i) {
      ui->SetPointer(true, from + (to - from) * (static_cast<float>(i) / steps));
      Frame();
    }
    ui->SetPointer(false, to);
    Frame();
  }
  mv::Ref<mv::GameObject>& Star(int i) {
    mv::Ref<mv::GameObject>* stars[] = {&level->moveTrans01, &level->moveTrans02, &level->moveTrans03,
                                        &level->moveTrans04, &level->moveTrans05};
    return *stars[i];
  }
  int Errors() { return Plays(MusicManager::Instance->ErrorClip); }
  bool Lit() { return level->isLightStar && level->point->GetComponent<mv::Image>()->color == mv::Color{1, 1, 1, 1}; }
  LevelUI* screen = nullptr;
  Level59* level = nullptr;
};

class Level59StarTest : public Level59Test, public ::testing::WithParamInterface<int> {};

TEST_P(Level59StarTest, EachStarDroppedOnTheDarkOneLightsItAndIsUsedUp) {
  mv::GameObject* star = Star(GetParam()).get();
  Gesture(mv::RectScreenCenter(star), mv::RectScreenCenter(level->point.get()), 12);
  EXPECT_FALSE(star->activeSelf());
  EXPECT_TRUE(Lit());
  EXPECT_EQ(Errors(), 0);
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));
}

INSTANTIATE_TEST_SUITE_P(Stars, Level59StarTest, ::testing::Range(0, 5), mv::test::CaseName{});

TEST_F(Level59Test, TheStarLightsOnlyCloserThan30) {
  mv::GameObject* star = level->moveTrans01.get();
  mv::Vec2 at = level->point->localPosition().xy();
  // Half a unit either side of the edge: the pointer's conversion is not exact to the last bit.
  for (float off : {30.5f, 29.5f}) {
    mv::Input::pointerPosition = mv::RectScreenCenter(level->point.get()) + mv::Vec2{off, 0};
    level->MoveTrans01();
    EXPECT_NEAR(mv::Distance(star->localPosition().xy(), at), off, 1e-3);
    EXPECT_EQ(star->activeSelf(), off > 30) << off;
    EXPECT_EQ(level->isLightStar, off < 30) << off;
  }
}

TEST_F(Level59Test, ATapIsWrongButADragThatMissesEndsWithoutAnError) {
  mv::GameObject* star = level->moveTrans03.get();
  mv::Vec2 from = mv::RectScreenCenter(star);
  Gesture(from, from, 0);
  EXPECT_EQ(Errors(), 1);
  // Into empty sky, away from the dark star, and let go: the drag's own click only resets the
  // counter.
  Gesture(from, from + mv::Vec2{-130, -150}, 10);
  EXPECT_TRUE(star->activeSelf());
  EXPECT_EQ(level->index, 0);
  EXPECT_EQ(Errors(), 1);
  // So the next tap is wrong again.
  Gesture(mv::RectScreenCenter(star), mv::RectScreenCenter(star), 0);
  EXPECT_EQ(Errors(), 2);
  EXPECT_FALSE(level->isLightStar);
}

TEST_F(Level59Test, TheDarkStarPassesOnlyOnceLitAndStaysLit) {
  level->OnClickSureBtn();
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));
  Gesture(mv::RectScreenCenter(level->moveTrans05.get()), mv::RectScreenCenter(level->point.get()), 12);
  Frames(30);
  EXPECT_TRUE(Lit());
  mv::Vec2 point = mv::RectScreenCenter(level->point.get());
  Gesture(point, point, 0);
  EXPECT_TRUE(IsOpen(UIScreenEnum::ResultUI));
  EXPECT_EQ(PassCount(), 59);
  EXPECT_EQ(Errors(), 0);
}

}  // namespace
