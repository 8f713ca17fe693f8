// platform_input_test.cpp: what a backend reports reaches the game: taps within a frame, the wheel, back key, focus
#include <gtest/gtest.h>

#include "engine/backends/headless/headless_platform.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/ui/ui_test_util.h"

namespace mv {
namespace {

// The UI system over the headless backend, fed by its synthetic events (no scripted pointer).
class PlatformInputTest : public ::testing::Test {
 protected:
  PlatformInputTest() {
    Time::Reset();
    testing_ui::ResetInput(720, 1280);
    canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
  }
  ~PlatformInputTest() override { Time::appPaused = false; }
  GameObject* Box(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size) {
    GameObject* o = scene.CreateObject(name, parent ? parent : canvas);
    o->SetAnchoredPosition(pos);
    o->SetSizeDelta(size);
    o->AddComponent<Image>();
    return o;
  }
  Button* Counting(GameObject* o, int& clicks) {
    auto* b = o->AddComponent<Button>();
    b->AddListener(b, [&clicks] { ++clicks; });
    return b;
  }
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) scene.RunFrame(1.0 / 60);
  }
  // A press and its release between two polls: a click shorter than a frame.
  void QuickTap(Vec2 px) {
    platform.QueuePointer(true, px);
    platform.QueuePointer(false, px);
  }

  testing_ui::InputRestore restore;
  Scene scene;
  HeadlessPlatform platform{720, 1280};
  UISystem ui{scene, platform};
  GameObject* canvas = nullptr;
};

TEST_F(PlatformInputTest, APressAndReleaseInOneFrameClick) {
  int clicks = 0;
  GameObject* b = Box("B", nullptr, {0, 0}, {200, 100});
  Counting(b, clicks);
  Frame();
  QuickTap(RectScreenCenter(b));
  Frame();
  EXPECT_TRUE(Input::pointerWentDown) << "the press is seen on its own";
  Frame();
  EXPECT_TRUE(Input::pointerReleased);
  EXPECT_EQ(clicks, 1);
  // Two whole taps within one poll are two clicks, in order.
  QuickTap(RectScreenCenter(b));
  QuickTap(RectScreenCenter(b));
  Frame(5);
  EXPECT_EQ(clicks, 3);
}

TEST_F(PlatformInputTest, ReleaseAwayFromTheButtonInTheSameFrameIsNoClick) {
  int clicks = 0;
  GameObject* b = Box("B", nullptr, {0, 0}, {200, 100});
  Counting(b, clicks);
  Frame();
  platform.QueuePointer(true, RectScreenCenter(b));
  platform.QueuePointer(false, RectScreenCenter(b) + Vec2{0, 400});
  Frame(3);
  EXPECT_EQ(clicks, 0);
}

TEST_F(PlatformInputTest, WheelScrollsTheViewUnderThePointerOnly) {
  GameObject* view = Box("View", nullptr, {0, 200}, {400, 300});
  view->AddComponent<RectMask>();
  auto* sv = view->AddComponent<ScrollView>();
  GameObject* content = scene.CreateObject("Content", view);
  content->SetAnchors({0, 1}, {1, 1});
  content->SetPivot({0.5f, 1});
  content->SetSizeDelta({0, 1000});
  Box("Row", content, {0, 0}, {400, 100});  // a button-less row still passes the wheel up
  sv->content = content;
  GameObject* other = Box("Other", nullptr, {0, -400}, {400, 200});
  Frame();
  platform.QueuePointer(false, RectScreenCenter(other));
  platform.QueueWheel(-2);
  Frame(2);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0) << "not over the view";
  platform.QueuePointer(false, RectScreenCenter(view));
  platform.QueueWheel(-2);  // towards the player: shows what is further down
  Frame(2);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 2 * sv->scrollSensitivity);
  platform.QueueWheel(5);
  Frame();
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0) << "clamped at the top";
}

TEST_F(PlatformInputTest, BackKeyTapsTheTopmostReachableBackControl) {
  int screenBack = 0, dialogBack = 0, other = 0;
  GameObject* screen = Box("Screen", nullptr, {0, 0}, {720, 1280});
  Counting(Box("Return", screen, {-250, 550}, {120, 80}), screenBack)->backKey = true;
  Counting(Box("Start", screen, {0, 0}, {200, 100}), other);
  Frame();
  platform.QueueBack();
  Frame();
  EXPECT_EQ(screenBack, 1);
  // A dialogue with its own close control: that one answers.
  GameObject* dialog = Box("Dialog", nullptr, {0, 0}, {720, 1280});
  Button* close = Counting(Box("Close", dialog, {250, 300}, {80, 80}), dialogBack);
  close->backKey = true;
  Frame();
  platform.QueueBack();
  Frame();
  EXPECT_EQ(dialogBack, 1);
  // A dialogue without one covers the screen's: nothing happens.
  close->gameObject()->SetActive(false);
  Frame();
  platform.QueueBack();
  Frame();
  EXPECT_EQ(screenBack, 1);
  EXPECT_EQ(dialogBack, 1);
  EXPECT_EQ(other, 0);
}

TEST_F(PlatformInputTest, PressesDuringALockAreDroppedWithTheirRelease) {
  int clicks = 0;
  GameObject* b = Box("B", nullptr, {0, 0}, {200, 100});
  Counting(b, clicks);
  Frame();
  Input::LockPresses(0.25f);
  QuickTap(RectScreenCenter(b));
  Frame(3);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(Input::pointerWentDown || Input::pointerHeld || Input::pointerReleased);
  Frame(15);  // the lock runs out
  QuickTap(RectScreenCenter(b));
  Frame(3);
  EXPECT_EQ(clicks, 1);
}

TEST_F(PlatformInputTest, NoTimePassesWhileTheWindowIsAway) {
  Frame(6);
  double before = Time::time;
  platform.SetFocused(false);
  Frame();  // the frame that reads the loss still counts
  double away = Time::time;
  Frame(120);
  EXPECT_DOUBLE_EQ(Time::time, away);
  EXPECT_LE(away - before, 1.0 / 60 + 1e-9);
  platform.SetFocused(true);
  Frame();
  Frame(60);
  EXPECT_NEAR(Time::time, away + 1.0, 1.0 / 60 + 1e-9);
}

}  // namespace
}  // namespace mv
