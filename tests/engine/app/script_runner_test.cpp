// script_runner_test.cpp: the scripted runner's steps against a small test screen
#include <gtest/gtest.h>

#include "engine/app/host.h"
#include "engine/app/script_runner.h"
#include "engine/backends/headless/headless_platform.h"
#include "engine/core/clone.h"
#include "engine/core/registration.h"
#include "engine/resources/template.h"
#include "engine/settings/settings.h"
#include "engine/core/time.h"
#include "engine/ui/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/ui_system.h"

namespace mv {
namespace {

// Plays short scripts through ScriptRunner against a headless 720x1280 screen built from a JSON
// template, then checks the exit code, the printed lines and what the screen received. Counter
// sits on the screen's root, where the template's buttons and pointer bindings call it, so its
// totals show which events arrived. SetUp builds platform, UI, screen and runner in that order;
// Run plays a script and keeps its output for the test to search. Several Run calls in one test
// act on the same screen, so the totals add up.
class Counter : public Component {
 public:
  int taps = 0, drags = 0, downs = 0, ups = 0, backs = 0;
  void Tap() { ++taps; }
  void Back() { ++backs; }
  void Drag() { ++drags; }
  void Down() { ++downs; }
  void Up() { ++ups; }
};
// The template's "method" entries give these names as text, so renaming a method means changing
// kScreen too.
MV_COMPONENT(Counter, Component) {
  MV_METHOD(Tap);
  MV_METHOD(Back);
  MV_METHOD(Drag);
  MV_METHOD(Down);
  MV_METHOD(Up);
}

// Destroys its object after a number of frames, as a game destroys what leaves the play.
class Doomed : public Component {
 public:
  int frames = 0;
  void Update() override {
    // The count drops before it is compared: frames = 10 destroys the object in its tenth Update.
    // Left at 0 it goes to -1 and on down, so the object stays.
    if (--frames == 0) GameObject::Destroy(gameObject());
  }
};
MV_COMPONENT(Doomed, Component) {
  MV_FIELD(frames);
}

// Positions are offsets from the centre with y up, and half the width is 360. Beyond, centred at
// 600 and 100 wide, starts at 550 and so lies outside. Cover shares Under's centre, is larger and
// comes later, so it lies over it. Far sits 2800 units down a content of which List shows 300, so
// it must be scrolled to. Moving any of these changes what the tests below prove.
const char* kScreen = R"({
  "name": "Screen", "rect": {"anchor": "stretch"},
  "components": [{"type": "Counter"}],
  "children": [
    {"name": "Ok", "rect": {"pos": [0, 300], "size": [200, 100]},
     "components": [{"type": "Image"}, {"type": "Button", "onClick": [{"target": "@:Counter", "method": "Tap"}]}],
     "children": [{"name": "Caption", "rect": {"anchor": "stretch"}, "components": [{"type": "Label", "text": "开始"}]}]},
    {"name": "Hidden", "active": false, "rect": {"pos": [0, 0]}, "components": [{"type": "Image"}, {"type": "Button"}]},
    {"name": "Pad", "rect": {"pos": [0, -200], "size": [300, 300]},
     "components": [{"type": "Image"}, {"type": "EventBinding",
        "drag": [{"target": "@:Counter", "method": "Drag"}], "down": [{"target": "@:Counter", "method": "Down"}],
        "up": [{"target": "@:Counter", "method": "Up"}]}]},
    {"name": "Under", "rect": {"pos": [0, -500], "size": [100, 100]}, "components": [{"type": "Image"}, {"type": "Button"}]},
    {"name": "Cover", "rect": {"pos": [0, -500], "size": [160, 160]}, "components": [{"type": "Image"}]},
    {"name": "Answer", "rect": {"pos": [250, 0], "size": [160, 80]},
     "components": [{"type": "Image"}, {"type": "InputField", "text": "old"}]},
    {"name": "Row", "children": [{"name": "Item"}, {"name": "Item", "components": [{"type": "Label", "text": "第二"}]}]},
    {"name": "Back", "rect": {"pos": [-250, 550], "size": [120, 80]},
     "components": [{"type": "Image"}, {"type": "Button", "backKey": true, "onClick": [{"target": "@:Counter", "method": "Back"}]}]},
    {"name": "Beyond", "rect": {"pos": [600, -200], "size": [100, 100]},
     "components": [{"type": "Image"}, {"type": "EventBinding", "drag": [{"target": "@:Counter", "method": "Drag"}]}]},
    {"name": "List", "rect": {"pos": [-250, 0], "size": [200, 300]},
     "components": [{"type": "Image"}, {"type": "RectMask"}, {"type": "ScrollView", "content": "@List/Content", "inertia": false}],
     "children": [{"name": "Content", "rect": {"anchor": "top", "pivot": [0.5, 1], "size": [200, 3000]},
       "children": [{"name": "Far", "rect": {"anchor": "top", "pos": [0, -2800], "size": [100, 100]},
                     "components": [{"type": "Image"}, {"type": "Button"}]}]}]}
  ]
})";

class ScriptRunnerTest : public ::testing::Test {
 protected:
  // Time and Input hold global state, so it is set anew here. The UI system is given the scene and
  // platform by reference and the runner is given all three, which fixes the order of
  // construction.
  void SetUp() override {
    Time::Reset();
    InstallPrefs(MakeMemorySettings());
    platform = std::make_unique<HeadlessPlatform>(720, 1280);
    Input::displayWidth = 720;
    Input::displayHeight = 1280;
    ui = std::make_unique<UISystem>(scene, *platform);
    ui->SetPresentEveryFrame(false);
    GameObject* canvas = CreateCanvasRoot(scene);
    screen = Instantiate(RegisterTemplate("Test/Screen", kScreen), canvas);
    runner = std::make_unique<ScriptRunner>(scene, *ui, *platform);
  }
  // The UI goes while the scene and platform it was built on still exist. A test that calls SetUp
  // again must call this first, because SetUp replaces the platform.
  void TearDown() override { ui.reset(); }
  // Returns the runner's code: 0 when the whole script passes, 1 when a step fails. The name
  // "test" is what appears in lines such as "FAIL test:2:". Output holds the latest run only.
  int Run(const std::string& script) {
    testing::internal::CaptureStdout();
    int code = runner->Run(script, "test");
    output = testing::internal::GetCapturedStdout();
    return code;
  }
  Counter* counter() { return screen->GetComponent<Counter>(); }

  // Declared first so that it is destroyed last, after the objects built on it.
  Scene scene;
  std::unique_ptr<HeadlessPlatform> platform;
  std::unique_ptr<UISystem> ui;
  std::unique_ptr<ScriptRunner> runner;
  GameObject* screen = nullptr;
  std::string output;
};

TEST_F(ScriptRunnerTest, TapsAndTextTapsArePointerEvents) {
  // Three ways to name one button: its name, the caption text of its child, and a path from the
  // instantiated root, whose name gained "(Clone)". The comment line is no step and adds no tap.
  EXPECT_EQ(Run("tap Ok\ntapText 开始\n# a comment\ntap Screen(Clone)/Ok\n"), 0) << output;
  EXPECT_EQ(counter()->taps, 3);
  EXPECT_NE(output.find("ok   test:1: tap Ok"), std::string::npos);
  EXPECT_NE(output.find("PASS test"), std::string::npos);
}

TEST_F(ScriptRunnerTest, ATapWaitsOutAPressLockAsAPlayerWould) {
  Input::LockPresses(0.25f);
  EXPECT_EQ(Run("tap Ok\n"), 0) << output;
  EXPECT_EQ(counter()->taps, 1);
  // The clock started at 0 in SetUp, so reaching 0.25 shows that the runner ran frames until the
  // lock ended. The slack absorbs rounding in the summed frame times.
  EXPECT_GE(Time::time, 0.25 - 1e-9);
}

TEST_F(ScriptRunnerTest, HiddenCoveredAndMissingTargetsFailWithTheLine) {
  struct Case { const char* step; const char* says; };
  // "expect hidden" needs an object that exists, so the misspelt Hiden fails instead of passing as
  // hidden; "expect absent" fails for an object that is there but hidden.
  for (Case c : {Case{"tap Hidden", "found it hidden"}, Case{"tap Under", "covered by"},
                 Case{"tap Nowhere", "found none"}, Case{"jump Ok", "unknown step"},
                 Case{"expect text Caption 结束", "found '开始'"}, Case{"expect hidden Ok", "found it shown"},
                 Case{"expect hidden Hiden", "no such object"}, Case{"expect absent Hidden", "found it hidden"},
                 Case{"type Ok hello", "expected an input field"}}) {
    EXPECT_EQ(Run(std::string("frames 1\n") + c.step + "\ntap Ok\n"), 1) << c.step;
    EXPECT_NE(output.find(std::string("FAIL test:2: ") + c.step), std::string::npos) << output;
    EXPECT_NE(output.find(c.says), std::string::npos) << output;
  }
  EXPECT_EQ(counter()->taps, 0);  // nothing after a failed step runs
}

TEST_F(ScriptRunnerTest, ATargetDestroyedWhileTheRunnerReachesItFailsTheStep) {
  struct Case { const char* target; const char* step; bool lock; };
  for (Case c : {Case{"Ok", "tap Ok", true}, Case{"Pad", "drag Pad Ok", true}, Case{"Pad", "hold Pad 5", true},
                 Case{"Far", "tap Far", false}}) {
    // The fixture has already been set up once, and each case destroys an object, so the screen is
    // rebuilt. Clearing the scene keeps the old screen out of the lookups by name.
    TearDown();
    scene.Clear();
    SetUp();
    // Gone in the frames the runner spends waiting out a press lock, or scrolling the list.
    runner->Find(c.target)->AddComponent<Doomed>()->frames = 10;
    // At the runner's 60 frames a second the lock lasts about 30 frames, so the destroy in the
    // tenth falls well inside it.
    if (c.lock) Input::LockPresses(0.5f);
    EXPECT_EQ(Run(std::string(c.step) + "\n"), 1) << c.step;
    EXPECT_NE(output.find("was destroyed while the runner reached for it"), std::string::npos) << output;
  }
}

TEST_F(ScriptRunnerTest, ATargetOffScreenCannotBeTappedOrDragged) {
  for (const char* step : {"drag Beyond Ok", "tap Beyond", "hold Beyond 3", "rub Beyond 4"}) {
    EXPECT_EQ(Run(std::string(step) + "\n"), 1) << step;
    EXPECT_NE(output.find("off screen"), std::string::npos) << output;
  }
  // A drag's starting point is checked for cover just as a tap's is.
  EXPECT_EQ(Run("drag Under Ok\n"), 1);
  EXPECT_NE(output.find("covered by"), std::string::npos) << output;
  EXPECT_EQ(counter()->drags, 0);
}

TEST_F(ScriptRunnerTest, AMalformedNumberFailsTheStep) {
  // Covers decimal commas, words, signs, trailing letters, fractions where whole frames are
  // needed, a zero hold, and sizes that are incomplete or too large.
  for (const char* step : {"wait 1,5", "wait soon", "wait -1", "frames two", "frames 2.5", "frames -3", "hold Pad y",
                           "hold Pad 0", "rub Pad lots", "drag Pad Ok 8x", "press 1,5 300", "move 360 y",
                           "resize 720", "resize 0x1280", "resize 9000x1280", "resize axb"}) {
    EXPECT_EQ(Run(std::string("frames 1\n") + step + "\n"), 1) << step;
    EXPECT_NE(output.find(std::string("FAIL test:2: ") + step), std::string::npos) << output;
    EXPECT_NE(output.find("expected"), std::string::npos) << output;
  }
  // The hold, rub, drag and press cases would show here if a press went out before its numbers had
  // been checked.
  EXPECT_EQ(counter()->drags + counter()->downs, 0);
}

TEST_F(ScriptRunnerTest, BackPressesTheBackKeyAndResizeRefitsTheDisplay) {
  ASSERT_EQ(Run("key back\n"), 0) << output;
  EXPECT_EQ(counter()->backs, 1);
  ASSERT_EQ(Run("resize 1080x2340\ntap Ok\n"), 0) << output;
  EXPECT_EQ(platform->Width(), 1080);
  EXPECT_EQ(Input::displayHeight, 2340);
  // 1080 / 720 = 1.5, the ratio of the widths; the heights would give 2340 / 1280, about 1.83.
  // Ok's centre moves from pixel (360, 340) to (540, 720), so a tap using the old layout would
  // miss.
  EXPECT_FLOAT_EQ(Canvas::Main()->PixelsPerUnit(), 1.5f);
  EXPECT_EQ(counter()->taps, 1) << "taps land where the refitted screen shows the button";
}

TEST_F(ScriptRunnerTest, DragRubHoldAndRawPointer) {
  ASSERT_EQ(Run("rub Pad 25\n"), 0) << output;
  EXPECT_EQ(counter()->drags, 25);
  ASSERT_EQ(Run("drag Pad Ok 8\n"), 0) << output;
  EXPECT_EQ(counter()->drags, 25 + 8);
  // Raw positions are display pixels with y down: Pad's centre is at 640 + 200 = 840 and its top
  // edge at 690. The move to 600 leaves the pad yet still counts as a drag, and the release out
  // there still reaches it.
  ASSERT_EQ(Run("hold Pad 30\npress 360 840\nmove 360 700\nmove 360 600\nrelease\n"), 0) << output;
  // One press each from rub, drag, hold and the raw press; the hold adds no drags.
  EXPECT_EQ(counter()->downs, 4);
  EXPECT_EQ(counter()->ups, 4);
  EXPECT_EQ(counter()->drags, 25 + 8 + 2);
}

TEST_F(ScriptRunnerTest, ExpectationsPrefsAndTime) {
  const char* script =
      "expect shown Row/Item#2\n"
      "expect text Row/Item#2 第二  # the second one\n"
      "expect hidden Hidden\n"
      "expect absent Nowhere\n"
      "pref set moneyKey int 1500\n"
      "pref set CurTimeKey str 2026/12/22 9:05:00\n"
      "expect pref moneyKey 1500\n"
      "expect pref moneyKey >= 1500\n"
      "expect pref moneyKey < 2000\n"
      "expect pref CurTimeKey 2026/12/22 9:05:00\n"
      "wait 1.5\n"
      "frames 3\n";
  ASSERT_EQ(Run(script), 0) << output;
  // 1.5 s at 60 frames a second is 90, plus 3. The exact count also shows that the expect and pref
  // steps run no frames.
  EXPECT_EQ(Time::frameCount, 93);
  // A comparison with a missing key fails as "found nothing" and does not read the key as 0.
  EXPECT_EQ(Run("prefs clear\nexpect pref moneyKey > 0\n"), 1);
  EXPECT_NE(output.find("found nothing"), std::string::npos) << output;
}

TEST_F(ScriptRunnerTest, TypeReplacesTheFieldsTextExactly) {
  struct Case { const char* step; const char* text; };
  auto* field = screen->Find("Answer")->GetComponent<InputField>();
  // Unquoted text loses its outer spaces and a trailing comment; quotes keep both spaces and a #
  // and allow an empty text.
  for (Case c : {Case{"type Answer new", "new"}, Case{"type Answer \"a b \"", "a b "},
                 Case{"type Answer   two words  ", "two words"}, Case{"type Answer \"\"", ""},
                 Case{"clear Answer", ""}, Case{"type Answer 答案 # a comment", "答案"},
                 Case{"type Answer \" #1 \"", " #1 "}}) {
    // Starting from "old" exposes a step that passes without changing the field.
    field->SetText("old");
    ASSERT_EQ(Run(std::string(c.step) + "\n"), 0) << output;
    EXPECT_EQ(field->text, c.text) << c.step;
  }
}

TEST_F(ScriptRunnerTest, ScreenshotWritesAPicture) {
  std::string file = ::testing::TempDir() + "runner_shot.png";
  ASSERT_EQ(Run("screenshot " + file + "\n"), 0) << output;
  // Only the file's existence is checked, not the picture in it.
  FILE* f = std::fopen(file.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
}

}  // namespace
}  // namespace mv
