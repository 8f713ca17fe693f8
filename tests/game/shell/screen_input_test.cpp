// screen_input_test.cpp: the back key on each screen, a double tap across a screen change, refitting on resize
#include <cmath>

#include "engine/backends/headless/headless_platform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input.h"
#include "engine/ui/ui_system.h"
#include "game/level/help_ui.h"
#include "game/level/level_ui.h"
#include "game/shell/ui_manager.h"
#include "tests/game/level/level_fixture.h"
#include "tests/param_name.h"

namespace {

class ScreenInputTest : public LevelTest {
 protected:
  // Opens `screen` and waits until it takes presses, as a player would.
  void OpenAndSettle(UIScreenEnum screen) {
    UIManager::Instance->OpenUI(screen);
    Frames(2);
    while (mv::Input::pressLock > 0) Frame();
  }
  void Back() {
    platform->QueueBack();
    Frames(2);
  }
  void TapAt(mv::Vec2 px) {
    platform->QueuePointer(true, px);
    platform->QueuePointer(false, px);
  }
};

struct BackCase {
  UIScreenEnum open, after;  // after == open: the screen has no back control
};
class BackKeyTest : public ScreenInputTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackKeyTest, DoesWhatTheScreensBackControlDoes) {
  ASSERT_NE(LaunchWithUI(), nullptr);
  OpenAndSettle(GetParam().open);
  Back();
  EXPECT_EQ(UIManager::Instance->CurrentUI, GetParam().after);
  EXPECT_EQ(UIManager::Instance->UIList.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Screens, BackKeyTest,
                         ::testing::Values(BackCase{UIScreenEnum::StoryUI, UIScreenEnum::TeaUI},
                                           BackCase{UIScreenEnum::ChooseLevelUI, UIScreenEnum::MainUI},
                                           BackCase{UIScreenEnum::MoneyUI, UIScreenEnum::MainUI},
                                           // its back control only says to finish first
                                           BackCase{UIScreenEnum::ProposeUI, UIScreenEnum::ProposeUI},
                                           BackCase{UIScreenEnum::MainUI, UIScreenEnum::MainUI},
                                           BackCase{UIScreenEnum::TeaUI, UIScreenEnum::TeaUI},
                                           BackCase{UIScreenEnum::StartUI, UIScreenEnum::StartUI}),
                         mv::test::CaseName{});

TEST_F(ScreenInputTest, BackKeyClosesTheHintPanelBeforeLeavingTheLevel) {
  LevelUI* screen = Start(Record(4, 5));
  ASSERT_NE(screen, nullptr);
  screen->HintButton->Click();
  WatchVideo();
  ASSERT_TRUE(screen->helpUi->gameObject()->activeSelf());
  Back();
  EXPECT_FALSE(screen->helpUi->gameObject()->activeSelf());
  EXPECT_TRUE(screen->isRun);
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));
  Back();
  EXPECT_TRUE(IsOpen(UIScreenEnum::StoryUI));
}

TEST_F(ScreenInputTest, TheSecondTapOfADoubleTapStaysOnTheScreenItWasAimedAt) {
  LevelUI* level = Start(Record(4, 5));
  ASSERT_NE(level, nullptr);
  mv::Vec2 at = mv::RectScreenCenter(level->ReturnButton->gameObject());
  TapAt(at);
  Frames(2);
  ASSERT_TRUE(IsOpen(UIScreenEnum::StoryUI));
  // The story screen has its own back control under the same spot: what the fault would hit.
  Frame();
  mv::GameObject* story = UIManager::Instance->UIList[UIScreenEnum::StoryUI]->gameObject();
  mv::GameObject* owner = nullptr;
  mv::FindHandler(mv::RaycastTopmost(scene, at), mv::PointerKind::Click, &owner);
  ASSERT_TRUE(owner && IsUnder(owner, story));
  Frames(5);  // about a tenth of a second after the first tap
  TapAt(at);
  Frames(4);
  EXPECT_TRUE(IsOpen(UIScreenEnum::StoryUI));
  // A tap once the screen has settled counts.
  while (mv::Input::pressLock > 0) Frame();
  TapAt(at);
  Frames(3);
  EXPECT_FALSE(IsOpen(UIScreenEnum::StoryUI));
}

TEST_F(ScreenInputTest, ResizingRefitsTheOpenScreenAtEverySize) {
  ASSERT_NE(LaunchWithUI(), nullptr);
  OpenAndSettle(UIScreenEnum::MainUI);
  UIManager* m = UIManager::Instance;
  mv::Ref<UIBase> screen = m->UIList[UIScreenEnum::MainUI];
  struct Size {
    int w, h;
    bool wide;
    float scale;
  } sizes[] = {{1536, 2048, true, 0.75f}, {1080, 1920, false, 1}, {900, 800, true, 800.0f * 720 / 1280 / 900}};
  for (const Size& s : sizes) {
    platform->Resize(s.w, s.h);
    Frames(2);
    mv::GameObject* root = s.wide ? m->ContentObj1.get() : m->ContentObj.get();
    mv::GameObject* other = s.wide ? m->ContentObj.get() : m->ContentObj1.get();
    ASSERT_TRUE(screen) << s.w << "x" << s.h << ": the screen is kept, not reopened";
    EXPECT_EQ(m->curRoot.get(), root) << s.w << "x" << s.h;
    EXPECT_EQ(screen->gameObject()->parent(), root) << s.w << "x" << s.h;
    EXPECT_TRUE(root->activeSelf());
    EXPECT_FALSE(other->activeSelf());
    if (s.wide) {
      EXPECT_NEAR(root->localScale().x, s.scale, 1e-5f) << s.w << "x" << s.h;
    }
    // Centred, and as tall as the display (wide) or as wide as it (narrow).
    mv::Vec2 corners[4];
    mv::RectScreenCorners(screen->gameObject(), corners);
    EXPECT_NEAR((corners[0].x + corners[2].x) / 2, s.w / 2.0f, 1) << s.w << "x" << s.h;
    EXPECT_NEAR((corners[0].y + corners[2].y) / 2, s.h / 2.0f, 1) << s.w << "x" << s.h;
    if (s.wide) EXPECT_NEAR(std::fabs(corners[0].y - corners[2].y), s.h, 1) << s.w << "x" << s.h;
    else EXPECT_NEAR(std::fabs(corners[2].x - corners[0].x), s.w, 1) << s.w << "x" << s.h;
  }
  EXPECT_EQ(m->UIList.size(), 1u);
}

}  // namespace
