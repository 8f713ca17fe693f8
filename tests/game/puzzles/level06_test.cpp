// level06_test.cpp: level 6: dragging puts the tree's centre under the pointer, within the level area, and bares the key
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"
#include "game/level/level_ui.h"
#include "game/puzzles/level06.h"
#include "tests/game/level/level_fixture.h"
#include "tests/param_name.h"

namespace {

// A display size, where on it the drag ends (fractions of the display), and whether the
// whole tree fits in the level area there.
struct DragCase {
  int w, h;
  mv::Vec2 end;
  bool fits;
};

class Level6Test : public LevelTest {
 protected:
  void OpenLevel(int w = 720, int h = 1280) {
    ASSERT_NE(LaunchWithUI(w, h), nullptr);
    LevelUI* screen = Start(Shipped(6));
    ASSERT_NE(screen, nullptr);
    level = dynamic_cast<Level6*>(screen->CurrentLevel());
    ASSERT_NE(level, nullptr);
    ui->SetScriptedPointer(true);
  }
  void Pointer(bool down, mv::Vec2 at) {
    ui->SetPointer(down, at);
    Frame();
  }
  // Presses on the tree's centre and moves to `to` in small steps.
  void DragTreeTo(mv::Vec2 to) {
    mv::Vec2 from = mv::RectScreenCenter(level->TreeObj.get());
    Pointer(true, from);
    for (int i = 1; i <= 20; ++i) Pointer(true, from + (to - from) * (i / 20.0f));
  }
  Level6* level = nullptr;
};

class Level6Drag : public Level6Test, public ::testing::WithParamInterface<DragCase> {};

TEST_P(Level6Drag, TheTreeFollowsThePointerAndStaysInTheLevelArea) {
  const DragCase& c = GetParam();
  OpenLevel(c.w, c.h);
  mv::Vec2 to{c.w * c.end.x, c.h * c.end.y};
  DragTreeTo(to);
  Pointer(false, to);
  mv::Vec2 centre = mv::RectScreenCenter(level->TreeObj.get());
  if (c.fits) {
    EXPECT_NEAR(centre.x, to.x, 1);
    EXPECT_NEAR(centre.y, to.y, 1);
  }
  EXPECT_TRUE(InLevelArea(level->TreeObj.get()));
}

// Inside the park, over the bottom bar and past the top corner of the level screen, on
// displays of three shapes (the canvas is as tall as the display's aspect makes it).
INSTANTIATE_TEST_SUITE_P(Targets, Level6Drag,
                         ::testing::Values(DragCase{720, 1280, {0.5f, 0.55f}, true}, DragCase{720, 1280, {0.5f, 0.8f}, false},
                                           DragCase{1080, 2340, {0.2f, 0.95f}, false},
                                           DragCase{1536, 2048, {0.97f, 0.1f}, false}, DragCase{1536, 2048, {1.2f, 1.1f}, false}),
                         mv::test::CaseName{});

TEST_F(Level6Test, TheKeyUnderTheTreePassesOnceTheTreeIsMoved) {
  OpenLevel();
  mv::Vec2 key = mv::RectScreenCenter(level->button05->gameObject());
  Pointer(true, key);
  Pointer(false, key);  // a tap on the tree
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));
  DragTreeTo({key.x, key.y + 400});
  Pointer(false, {key.x, key.y + 400});
  Pointer(true, key);
  Pointer(false, key);
  EXPECT_TRUE(IsOpen(UIScreenEnum::ResultUI));
}

}  // namespace
