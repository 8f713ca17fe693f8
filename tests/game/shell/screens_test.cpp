// screens_test.cpp: where the start button leads, the main menu's count and the click sounds
#include <string>

#include "engine/audio/audio.h"
#include "engine/settings/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/input.h"
#include "engine/ui/label.h"
#include "game/level/level_manager.h"
#include "game/menu/main_ui.h"
#include "game/shell/music_manager.h"
#include "game/shell/ui_manager.h"
#include "tests/game/shell/shell_fixture.h"
#include "game/menu/start_ui.h"
#include "tests/param_name.h"

namespace {

// Launches the game and checks what its buttons and presses lead to: the screen opened, the text
// on the menu and the sounds played. Start cases write their settings before Launch, then run one
// more frame so that the button is bound before it is clicked. The sound test counts player
// objects under MusicManager and reads the log of played clips.
struct StartCase {
  int firstLunch;  // < 0: key absent
  int passed;      // < 0: key absent
  UIScreenEnum target;
  bool fromLast = false;  // `passed` is added to the level table's last level
};

class StartTest : public ShellTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartTest, StartButtonOpensTheTargetAndMarksTheLaunch) {
  const StartCase& c = GetParam();
  if (c.firstLunch >= 0) mv::Prefs().SetInt("FirstLunch", c.firstLunch);
  // With fromLast, passed is an offset and the key is written even when it is negative: -1 stores
  // one level below the last. Without it, -1 leaves the key absent.
  if (c.fromLast || c.passed >= 0) mv::Prefs().SetInt("PassLeveKey11", (c.fromLast ? LevelManager::LastLevel() : 0) + c.passed);
  UIManager* m = Launch();
  ASSERT_NE(m, nullptr);
  Frame();  // the start screen binds its button
  auto* start = static_cast<StartUI*>(m->UIList.at(UIScreenEnum::StartUI).get());
  start->StartBtn->Click();
  EXPECT_EQ(m->CurrentUI, c.target);
  EXPECT_EQ(m->UIList.size(), 1u);
  EXPECT_EQ(mv::Prefs().GetInt("FirstLunch", 0), 1000);
}

// FirstLunch absent or 0 leads to TeaUI, even with 30 levels passed. At 1000 the passed count
// decides: none or one short of the last level gives StoryUI, the last level itself gives TeaUI.
INSTANTIATE_TEST_SUITE_P(Launches, StartTest,
                         ::testing::Values(StartCase{-1, -1, UIScreenEnum::TeaUI},
                                           StartCase{0, 30, UIScreenEnum::TeaUI},
                                           StartCase{1000, -1, UIScreenEnum::StoryUI},
                                           StartCase{1000, -1, UIScreenEnum::StoryUI, true},
                                           StartCase{1000, 0, UIScreenEnum::TeaUI, true}),
                         mv::test::CaseName{});

TEST_F(ShellTest, MainMenuShowsThePassedLevelCount) {
  UIManager* m = Launch();
  ASSERT_NE(m, nullptr);
  auto* menu = static_cast<MainUI*>(m->OpenUI(UIScreenEnum::MainUI));
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->CurrentLevel->text, "已过：0关");
  mv::Prefs().SetInt("PassLeveKey11", 17);
  // The menu is opened again to show the new count, and the pointer is taken afresh from OpenUI.
  menu = static_cast<MainUI*>(m->OpenUI(UIScreenEnum::MainUI));
  EXPECT_EQ(menu->CurrentLevel->text, "已过：17关");
  // GameUI's one button leads back here.
  auto* game = static_cast<UIBase*>(m->OpenUI(UIScreenEnum::GameUI));
  ASSERT_NE(game, nullptr);
  Frame();
  game->gameObject()->Find("button")->GetComponent<mv::Button>()->Click();
  EXPECT_EQ(m->CurrentUI, UIScreenEnum::MainUI);
}

int SoundPlayers() {
  int n = 0;
  for (mv::GameObject* c : MusicManager::Instance->gameObject()->children()) n += c->name == "OnClickObj(Clone)";
  return n;
}

TEST_F(ShellTest, EveryPressClicksInItsOwnPlayerForOneSecond) {
  ASSERT_NE(Launch(), nullptr);
  ASSERT_NE(MusicManager::Instance, nullptr);
  mv::audio::ClearPlayed();
  for (int press = 0; press < 3; ++press) {
    // The flag is set by hand and held for one frame, so each round is one press in ten frames:
    // presses fall on frames 1, 11 and 21.
    mv::Input::pointerWentDown = true;
    Frame();
    mv::Input::pointerWentDown = false;
    Frames(9);
  }
  EXPECT_EQ(SoundPlayers(), 3);  // 30 frames: all three still alive
  ASSERT_EQ(mv::audio::Played().size(), 3u);
  EXPECT_EQ(mv::audio::Played()[0].clip, "Audio/click");
  // At frame 62 the press from frame 1 is 61 frames old and its player is gone, while the one from
  // frame 11 is only 51. Twenty frames later the last, from frame 21, has also passed 60.
  Frames(32);  // the first is a second old
  EXPECT_EQ(SoundPlayers(), 2);
  Frames(20);
  EXPECT_EQ(SoundPlayers(), 0);
  MusicManager::Instance->PlayErrorMusic();
  MusicManager::Instance->PlayRightMusic();
  // Entries 0 to 2 are the clicks, which stay in the log after their players are gone.
  EXPECT_EQ(mv::audio::Played()[3].clip, "Audio/error");
  EXPECT_EQ(mv::audio::Played()[4].clip, "Audio/success");
}

}  // namespace
