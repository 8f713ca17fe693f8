// shell_verbs_test.cpp: the script steps that read the open screen and the toast
#include "engine/app/script_runner.h"
#include "engine/platform/platform.h"
#include "engine/ui/ui_system.h"
#include "game/shell/shell_verbs.h"
#include "game/shell/ui_manager.h"
#include "tests/game/shell/shell_fixture.h"

namespace {

// Runs script lines through a ScriptRunner extended by AddShellVerbs and checks them against the
// screen and toast the game shows. Step returns whether the line passed and hands back the
// runner's message in error. The runner is built on the UI system, and that on the scene and
// platform, so SetUp creates them in that order and TearDown drops the runner first.
class ShellVerbsTest : public ShellTest {
 protected:
  bool Step(const std::string& line, std::string& error) { return runner->RunLine(line, 1, error); }
  void SetUp() override {
    ShellTest::SetUp();
    platform = mv::CreateHeadlessPlatform(720, 1280);
    ui = std::make_unique<mv::UISystem>(scene, *platform);
    runner = std::make_unique<mv::ScriptRunner>(scene, *ui, *platform);
    AddShellVerbs(*runner);
  }
  void TearDown() override {
    runner.reset();
    // Cleared here, ahead of the base TearDown, so the objects go while the UI system still
    // exists.
    scene.Clear();
    ui.reset();
    ShellTest::TearDown();
  }
  std::unique_ptr<mv::Platform> platform;
  std::unique_ptr<mv::UISystem> ui;
  std::unique_ptr<mv::ScriptRunner> runner;
};

TEST_F(ShellVerbsTest, ScreenAndToastSteps) {
  std::string e;
  EXPECT_FALSE(Step("expect screen StartUI", e));  // not launched yet
  ASSERT_NE(Launch(), nullptr);
  EXPECT_TRUE(Step("expect screen StartUI", e)) << e;
  EXPECT_FALSE(Step("expect screen MainUI", e));
  // A failed expectation names the screen that was open instead.
  EXPECT_NE(e.find("found StartUI"), std::string::npos) << e;
  EXPECT_FALSE(Step("expect screen Nowhere", e));
  EXPECT_TRUE(Step("open screen MainUI", e)) << e;
  EXPECT_TRUE(Step("expect screen MainUI", e)) << e;

  EXPECT_FALSE(Step("expect toast 钱不够呀!", e));
  UIManager::Instance->ShowError("钱不够呀!");
  EXPECT_TRUE(Step("expect toast 钱不够呀!", e)) << e;
  EXPECT_FALSE(Step("expect toast 再想想。", e));
  EXPECT_NE(e.find("found '钱不够呀!'"), std::string::npos) << e;
}

}  // namespace
