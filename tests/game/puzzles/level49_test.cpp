// level49_test.cpp: level 49: who breaks in a knock, which diamonds are measured, taps against drags
#include <vector>

#include "engine/settings/settings.h"
#include "engine/ui/image.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input.h"
#include "engine/ui/ui_system.h"
#include "game/level/level_ui.h"
#include "game/puzzles/level49.h"
#include "game/shell/music_manager.h"
#include "tests/game/level/level_fixture.h"
#include "tests/param_name.h"

namespace {

class Level49Test : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    mv::Prefs().SetInt("PassLeveKey11", 48);
    screen = Start(Shipped(49));
    ASSERT_NE(screen, nullptr);
    level = dynamic_cast<Level49*>(screen->CurrentLevel());
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->diamonds.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(Broken(i)) << i;
  }
  mv::GameObject* D(int i) { return level->diamonds[i].get(); }
  bool Broken(int i) { return level->breakDias[i]->activeSelf(); }
  bool ImageOn(int i) { return D(i)->GetComponent<mv::Image>()->enabled(); }
  // Diamond `i` is dragged to `at` (local units) and knocks what it touches there.
  void KnockAt(int i, mv::Vec2 at) {
    D(i)->SetLocalPosition({at.x, at.y, 0});
    level->CheckDiamond(D(i), level->breakDias[i].get());
  }
  void Knock(int i, int k) { KnockAt(i, D(k)->localPosition().xy()); }
  LevelUI* screen = nullptr;
  Level49* level = nullptr;
};

TEST_F(Level49Test, TheRealDiamondKnockedAgainstEachFakeBreaksThemAllAndThenATapPasses) {
  level->index = 2;
  for (int k : {0, 1, 3}) Knock(2, k);
  for (int k : {0, 1, 3}) {
    EXPECT_TRUE(Broken(k)) << k;
    EXPECT_FALSE(ImageOn(k)) << k;
  }
  EXPECT_FALSE(Broken(2));
  EXPECT_TRUE(ImageOn(2));
  level->OnClickDiamond();
  EXPECT_TRUE(IsOpen(UIScreenEnum::ResultUI));
  EXPECT_EQ(PassCount(), 49);
}

struct KnockCase {
  int dragged, hit, real, breaks;
};
class Level49Knock : public Level49Test, public ::testing::WithParamInterface<KnockCase> {};

TEST_P(Level49Knock, TheRealOneNeverBreaksAndOtherwiseTheOneHitBreaks) {
  const KnockCase& c = GetParam();
  level->index = c.real;
  Knock(c.dragged, c.hit);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Broken(i), i == c.breaks) << i;
}

INSTANTIATE_TEST_SUITE_P(Knocks, Level49Knock,
                         ::testing::Values(KnockCase{0, 1, 0, 1},   // the real one hits a fake
                                           KnockCase{1, 0, 0, 1},   // a fake hits the real one
                                           KnockCase{3, 2, 0, 2},   // two fakes: the one hit
                                           KnockCase{2, 3, 3, 2}), mv::test::CaseName{});

TEST_F(Level49Test, AnyWholeDiamondCanBeHitAndOneKnockBreaksAtMostOne) {
  level->index = 0;
  // Diamond 1 is whole and far away; diamond 3 is still measured.
  Knock(3, 2);
  EXPECT_TRUE(Broken(2));
  // The real one within reach of 1 and 3 at once: only 1, first in array order, breaks.
  mv::Vec2 p = D(1)->localPosition().xy();
  D(3)->SetLocalPosition({p.x + 20, p.y, 0});
  KnockAt(0, p + mv::Vec2{10, 0});
  EXPECT_TRUE(Broken(1));
  EXPECT_FALSE(Broken(3));
  // A broken diamond is no longer a candidate, and its look stays.
  KnockAt(3, D(2)->localPosition().xy() + mv::Vec2{0, 5});
  EXPECT_FALSE(Broken(3));
  EXPECT_TRUE(Broken(2));
}

TEST_F(Level49Test, ABrokenDiamondCannotBeMoved) {
  level->index = 0;
  Knock(0, 1);
  ASSERT_TRUE(Broken(1));
  mv::Vec3 at = D(1)->localPosition();
  mv::Input::pointerPosition = {100, 900};
  level->MoveDiamond02();
  EXPECT_EQ(D(1)->localPosition().xy(), at.xy());
  EXPECT_EQ(level->moveIndex, 0);
}

TEST_F(Level49Test, ATapIsAClickAfterAtMostOneDragEvent) {
  level->index = 0;
  mv::Input::pointerPosition = {100, 900};
  level->MoveDiamond02();
  level->OnClickDiamond();  // one drag event: still a tap, and the fakes are whole
  EXPECT_EQ(Plays(MusicManager::Instance->ErrorClip), 1);
  level->MoveDiamond02();
  level->MoveDiamond02();
  level->OnClickDiamond();  // the end of a drag: only resets the count
  EXPECT_EQ(level->moveIndex, 0);
  EXPECT_EQ(Plays(MusicManager::Instance->ErrorClip), 1);
  level->OnClickDiamond();
  EXPECT_EQ(Plays(MusicManager::Instance->ErrorClip), 2);
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));
}

// A fake dragged into the real diamond breaks under the finger, so its release makes no click;
// the end of that drag still counts, and the next tap on the real one is judged.
TEST_F(Level49Test, AfterAFakeBreaksOnTheRealOneTheNextTapIsJudged) {
  level->index = 0;
  Knock(0, 2);
  Knock(0, 3);
  ASSERT_TRUE(Broken(2) && Broken(3));
  ui->SetScriptedPointer(true);
  auto pointer = [&](bool down, mv::Vec2 at) {
    ui->SetPointer(down, at);
    Frame();
  };
  mv::Vec2 from = mv::RectScreenCenter(D(1)), to = mv::RectScreenCenter(D(0));
  pointer(true, from);
  for (int s = 1; s <= 10; ++s) pointer(true, from + (to - from) * (s / 10.0f));
  pointer(false, to);
  ASSERT_TRUE(Broken(1));
  pointer(false, to);
  pointer(true, to);
  pointer(false, to);
  Frame();
  EXPECT_TRUE(IsOpen(UIScreenEnum::ResultUI));
}

// Every fake knocked against the real diamond in one spot of the cushion: each broken fake is
// set aside in its own starting place beneath the whole diamonds, so the real one stays in sight
// and can be picked up, and no two captions overlap.
TEST_F(Level49Test, BrokenFakesAreSetAsideBeneathTheRealOneAndTheirCaptionsNeverStack) {
  level->index = 0;
  mv::Vec2 spot{40, -20};
  D(0)->SetLocalPosition({spot.x, spot.y, 0});
  for (int k : {1, 2, 3}) KnockAt(k, spot);
  for (int k : {1, 2, 3}) ASSERT_TRUE(Broken(k)) << k;
  for (int k : {1, 2, 3}) EXPECT_LT(D(k)->GetSiblingIndex(), D(0)->GetSiblingIndex()) << k;
  std::vector<mv::Vec2> lo(4), hi(4);
  for (int k : {1, 2, 3}) ScreenBox(D(k)->Find("Broken/Caption"), lo[k], hi[k]);
  for (int a : {1, 2, 3})
    for (int b : {1, 2, 3}) {
      if (a >= b) continue;
      bool apart = hi[a].x <= lo[b].x || hi[b].x <= lo[a].x || hi[a].y <= lo[b].y || hi[b].y <= lo[a].y;
      EXPECT_TRUE(apart) << a << " and " << b;
    }
  // The real diamond is what a press on it takes: it follows a drag.
  ui->SetScriptedPointer(true);
  mv::Vec2 at = mv::RectScreenCenter(D(0));
  ui->SetPointer(true, at);
  Frame();
  for (int i = 1; i <= 10; ++i) {
    ui->SetPointer(true, at + mv::Vec2{0, -10.0f * i});
    Frame();
  }
  ui->SetPointer(false, at + mv::Vec2{0, -100});
  Frame();
  EXPECT_NEAR(mv::RectScreenCenter(D(0)).y, at.y - 100, 1);
}

}  // namespace
