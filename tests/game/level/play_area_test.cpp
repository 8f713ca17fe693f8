// play_area_test.cpp: the level area stays playable: a dragged picture let go over the bottom bar stays in it, and the toast never covers it
#include "engine/core/registration.h"
#include "engine/settings/settings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"
#include "game/level/level_base.h"
#include "game/level/level_ui.h"
#include "game/shell/ui_manager.h"
#include "tests/game/level/level_fixture.h"

namespace {

struct DropCase {
  int id;
  const char* picture;  // the dragged picture, by name
  const char* button;   // the button of the bottom bar it is let go over
};
void PrintTo(const DropCase& c, std::ostream* os) { *os << c.id << " " << c.picture; }

class PlayAreaTest : public LevelTest, public ::testing::WithParamInterface<DropCase> {
 protected:
  void Pointer(bool down, mv::Vec2 at) {
    ui->SetPointer(down, at);
    Frame();
  }
  void Drag(mv::Vec2 from, mv::Vec2 to) {
    Pointer(true, from);
    for (int i = 1; i <= 20; ++i) Pointer(true, from + (to - from) * (i / 20.0f));
    Pointer(false, to);
  }
};

TEST_P(PlayAreaTest, APictureLetGoOverTheBottomBarStaysAboveItAndPressesNothing) {
  const DropCase& c = GetParam();
  mv::Prefs().SetInt("PassLeveKey11", c.id - 1);
  LevelUI* screen = Start(Shipped(c.id));
  ASSERT_NE(screen, nullptr);
  ui->SetScriptedPointer(true);
  mv::Ref<mv::GameObject> level = screen->curLevelObj;
  mv::GameObject* picture = mv::FindDescendant(*screen->CurrentLevel(), c.picture);
  ASSERT_NE(picture, nullptr);
  mv::GameObject* button = screen->gameObject()->Find(std::string("BottomBar/") + c.button);
  ASSERT_NE(button, nullptr);
  int left = screen->curTime;

  Drag(mv::RectScreenCenter(picture), mv::RectScreenCenter(button));
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));
  EXPECT_TRUE(level);  // neither restarted nor left
  EXPECT_EQ(Screen<LevelUI>(UIScreenEnum::LevelUI), screen);
  EXPECT_LE(left - screen->curTime, 1);
  ASSERT_TRUE(picture->activeInHierarchy());
  EXPECT_TRUE(InLevelArea(picture));

  // It can be picked up again where it lies.
  mv::Vec2 at = mv::RectScreenCenter(picture);
  Drag(at, at + mv::Vec2{0, -150});
  EXPECT_NEAR(mv::RectScreenCenter(picture).y, at.y - 150, 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, PlayAreaTest,
                         ::testing::Values(DropCase{28, "RectWater", "LastButton"}, DropCase{29, "item02", "LastButton"},
                                           DropCase{37, "gift1", "RestartButton"}, DropCase{44, "star1", "RestartButton"},
                                           DropCase{49, "Diamond01", "NextButton"}, DropCase{56, "moveTrans01", "RestartButton"},
                                           DropCase{61, "moveTrans", "HintButton"}),
                         [](const auto& info) { return "level" + std::to_string(info.param.id); });

struct ToastCase {
  int w, h;
  int id;
};
class ToastPlaceTest : public LevelTest, public ::testing::WithParamInterface<ToastCase> {};

// A wrong move's toast lies over the bottom bar, clear of the level area with its question,
// answers and result, on displays of three shapes.
TEST_P(ToastPlaceTest, TheToastOfAWrongMoveLeavesTheLevelAreaClear) {
  const ToastCase& c = GetParam();
  ASSERT_NE(LaunchWithUI(c.w, c.h), nullptr);
  mv::Prefs().SetInt("PassLeveKey11", c.id - 1);
  LevelUI* screen = Start(Shipped(c.id));
  ASSERT_NE(screen, nullptr);
  screen->CurrentLevel()->Error("");
  Frame();
  mv::GameObject* toast = UIManager::Instance->CurrentToast();
  ASSERT_NE(toast, nullptr);
  mv::Vec2 lo, hi, areaLo, areaHi, barLo, barHi;
  ScreenBox(toast, lo, hi);
  ScreenBox(screen->CenterLevel.get(), areaLo, areaHi);
  ScreenBox(screen->BottomBar.get(), barLo, barHi);
  EXPECT_GE(lo.y, areaHi.y - 0.5f);  // screen y grows downwards: wholly below the level area
  EXPECT_LE(hi.y, barHi.y + 0.5f);
  EXPECT_GE(lo.x, 0);
  EXPECT_LE(hi.x, c.w);
}

INSTANTIATE_TEST_SUITE_P(Displays, ToastPlaceTest,
                         ::testing::Values(ToastCase{720, 1280, 31}, ToastCase{1536, 2048, 53}, ToastCase{1080, 2340, 47},
                                           ToastCase{720, 1280, 48}));

}  // namespace
