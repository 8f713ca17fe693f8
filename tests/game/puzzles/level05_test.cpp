// level05_test.cpp: level 5: 226 lightening steps show the way out; the choices only err
#include "engine/audio/audio.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"
#include "game/level/level_ui.h"
#include "game/puzzles/level05.h"
#include "game/shell/music_manager.h"
#include "tests/game/level/level_fixture.h"

namespace {

// Level 5 is driven two ways here: the first test calls EnterImage directly to count the steps
// down to the pass button, the second sends pointer frames through the UI so the template's own
// drag binding makes the calls. Both rely on colorDark starting at 255 and losing 1 per step.
TEST_F(LevelTest, Level5PassButtonShowsOnThe226thStep) {
  LevelUI* screen = Start(Shipped(5));
  ASSERT_NE(screen, nullptr);
  auto* level = dynamic_cast<Level5*>(screen->CurrentLevel());
  ASSERT_NE(level, nullptr);
  mv::GameObject* pass = level->PassButton->gameObject();
  EXPECT_FALSE(pass->activeSelf());
  level->EnterImage();
  EXPECT_FLOAT_EQ(level->DarkImage->color.a, 1.0f);  // written before the decrement
  // With the call above this makes 225 steps, so colorDark is 255 - 225 = 30 and the button is
  // still hidden. The next step takes it to 29 and shows the button.
  for (int i = 2; i <= 225; ++i) level->EnterImage();
  EXPECT_FLOAT_EQ(level->colorDark, 30);
  EXPECT_FALSE(pass->activeSelf());
  level->EnterImage();
  EXPECT_FLOAT_EQ(level->DarkImage->color.a, 30 / 255.0f);
  EXPECT_FLOAT_EQ(level->colorDark, 29);
  EXPECT_TRUE(pass->activeSelf());
  for (int i = 0; i < 40; ++i) level->EnterImage();
  EXPECT_FLOAT_EQ(level->colorDark, -11);  // no floor
  level->PassButton->Click();
  EXPECT_TRUE(IsOpen(UIScreenEnum::ResultUI));
}

TEST_F(LevelTest, Level5ChoicesOnlyErrAndDraggingOverTheDarkLightensIt) {
  LevelUI* screen = Start(Shipped(5));
  ASSERT_NE(screen, nullptr);
  auto* level = dynamic_cast<Level5*>(screen->CurrentLevel());
  ASSERT_NE(level, nullptr);
  // Earlier sounds are dropped so the count of 3 below comes from these clicks alone.
  mv::audio::ClearPlayed();
  for (mv::Button* b : {level->Button01.get(), level->Button02.get(), level->Button03.get()}) b->Click();
  EXPECT_EQ(Plays(MusicManager::Instance->ErrorClip), 3);
  EXPECT_FLOAT_EQ(level->colorDark, 255);
  // The template binds the drag over the overlay to one step per moving frame.
  ui->SetScriptedPointer(true);
  mv::Vec2 at = mv::RectScreenCenter(level->DarkImage->gameObject());
  ui->SetPointer(true, at);
  // The press gets a frame of its own and lightens nothing: the ten moving frames after it account
  // for the whole drop from 255 to 245.
  Frame();
  for (int i = 0; i < 10; ++i) {
    ui->SetPointer(true, at + mv::Vec2{i % 2 == 0 ? 12.0f : 0.0f, 0});
    Frame();
  }
  ui->SetPointer(false, at);
  Frame();
  EXPECT_FLOAT_EQ(level->colorDark, 245);
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));
}

}  // namespace
