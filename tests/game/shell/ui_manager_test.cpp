// ui_manager_test.cpp: aspect fit, the order of a screen's lifecycle, failed opens and the toast
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "engine/core/scene.h"
#include "engine/resources/template.h"
#include "engine/settings/settings.h"
#include "engine/ui/label.h"
#include "game/shell/ui_base.h"
#include "game/shell/ui_manager.h"
#include "game/shell/ui_screen.h"
#include "tests/game/shell/shell_fixture.h"
#include "tests/param_name.h"

namespace {

// Launches the shell and checks the screen manager from outside: which display root it picks, in
// which order a screen's hooks run, what a failed open leaves behind, and when a toast appears and
// goes. JournalScreen appends its hook calls to one shared journal, so the order of entries is the
// order of calls. The journal outlives a test, so it is cleared just before the stretch to
// compare. Tests with a settings store of their own install it before the launch.
std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

// A screen that writes its lifecycle into the journal, each copy under its own serial.
class JournalScreen : public UIBase {
 public:
  std::string id;
  void Awake() override {
    // The counter lives as long as the process and no test resets it, so a test reads the id from
    // the copy it got and does not count on "s1".
    static int serial = 0;
    id = "s" + std::to_string(++serial);
    Log("Awake");
  }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void OpenUI() override { Log("OpenUI"); }
  void CloseUI() override { Log("CloseUI"); }
  void OnDestroy() override { Log("OnDestroy"); }
  void Log(const char* what) { Journal().push_back(id + "." + what); }
};

MV_COMPONENT(JournalScreen, UIBase) {}

const char* kJournalScreen = R"({"name": "J", "rect": {"anchor": "stretch"}, "components": [{"type": "JournalScreen"}]})";

struct FitCase {
  int w, h;
  bool wide;  // ContentObj1 chosen
  float scale;
};

class AspectFitTest : public ShellTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(AspectFitTest, PicksAndScalesTheDisplayRoot) {
  const FitCase& c = GetParam();
  UIManager* m = Launch(c.w, c.h);
  ASSERT_NE(m, nullptr);
  mv::GameObject* narrow = m->ContentObj.get();
  mv::GameObject* wide = m->ContentObj1.get();
  mv::GameObject* chosen = c.wide ? wide : narrow;
  mv::GameObject* other = c.wide ? narrow : wide;
  EXPECT_EQ(m->curRoot.get(), chosen);
  EXPECT_TRUE(chosen->activeSelf());
  EXPECT_FALSE(other->activeSelf());
  EXPECT_FLOAT_EQ(chosen->localScale().x, c.scale);
  EXPECT_FLOAT_EQ(chosen->localScale().y, c.scale);
  EXPECT_FLOAT_EQ(chosen->localScale().z, 1);
  EXPECT_FLOAT_EQ(m->screenWidth, static_cast<float>(c.w));
  EXPECT_FLOAT_EQ(m->screenHeight, static_cast<float>(c.h));
  // The start screen opens under the chosen root.
  ASSERT_EQ(m->UIList.size(), 1u);
  EXPECT_EQ(m->UIList.begin()->second->gameObject()->parent(), chosen);
}

// The choice follows width over height: 1080/1920 and 1440/2560 are both 0.5625 and 1080/2340 is
// about 0.46, all narrow at scale 1, while 1536/2048 and 1200/1600 are both 0.75 and go to the
// wide root.
INSTANTIATE_TEST_SUITE_P(Displays, AspectFitTest,
                         ::testing::Values(FitCase{1080, 1920, false, 1}, FitCase{1536, 2048, true, 0.75f},
                                           FitCase{1440, 2560, false, 1}, FitCase{1080, 2340, false, 1},
                                           FitCase{1200, 1600, true, 0.75f}), mv::test::CaseName{});

TEST_F(ShellTest, SignInOpensTheStartScreen) {
  UIManager* m = Launch();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->CurrentUI, UIScreenEnum::StartUI);
  ASSERT_EQ(m->UIList.size(), 1u);
  EXPECT_EQ(m->UIList.begin()->first, UIScreenEnum::StartUI);
  EXPECT_EQ(m->UIList.begin()->second->uiScreenName, UIScreenEnum::StartUI);
}

TEST_F(ShellTest, OpenUIRunsTheLifecycleInOrderAndReplacesTheOpenScreen) {
  UIManager* m = Launch();
  ASSERT_NE(m, nullptr);
  // Takes the place of the level screen's template, since LevelUI is looked up under this path.
  mv::RegisterTemplate("UI/LevelUI", kJournalScreen);
  // The draw entry marks where in the frame the drawing falls, so that Start is seen to run before
  // it and OnDestroy after it.
  scene.systems.draw = [] { Journal().push_back("draw"); };
  Journal().clear();

  UIBase* first = m->OpenUI(UIScreenEnum::LevelUI);
  ASSERT_NE(first, nullptr);
  Frame();
  std::string a = static_cast<JournalScreen*>(first)->id;
  EXPECT_EQ(Journal(), (std::vector<std::string>{a + ".Awake", a + ".OnEnable", a + ".OpenUI", a + ".Start", "draw"}));

  // Opening the open screen again: a fresh copy; the old one stays valid until the frame ends.
  Journal().clear();
  mv::Ref<UIBase> old = first;
  UIBase* second = m->OpenUI(UIScreenEnum::LevelUI);
  // Entries before this one were made inside OpenUI, entries after it in the frame that follows.
  Journal().push_back("caller");
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_TRUE(old);
  std::string b = static_cast<JournalScreen*>(second)->id;
  EXPECT_EQ(m->UIList.size(), 1u);
  EXPECT_EQ(m->UIList[UIScreenEnum::LevelUI].get(), second);
  EXPECT_EQ(m->CurrentUI, UIScreenEnum::LevelUI);
  EXPECT_EQ(second->gameObject()->sizeDelta().x, 0);
  EXPECT_EQ(second->gameObject()->sizeDelta().y, 0);
  Frame();
  // The old copy closes before the new one wakes, and is destroyed only after the frame has been
  // drawn.
  EXPECT_EQ(Journal(), (std::vector<std::string>{a + ".CloseUI", b + ".Awake", b + ".OnEnable", b + ".OpenUI", "caller",
                                                  b + ".Start", "draw", a + ".OnDestroy"}));
  EXPECT_FALSE(old);
}

TEST_F(ShellTest, CloseUIDestroysWithoutCloseUIAndCloseAllUIEmptiesTheList) {
  UIManager* m = Launch();
  ASSERT_NE(m, nullptr);
  mv::RegisterTemplate("UI/LevelUI", kJournalScreen);
  mv::Ref<UIBase> screen = m->OpenUI(UIScreenEnum::LevelUI);
  Journal().clear();
  m->CloseUI(UIScreenEnum::HelpUI);  // not open: nothing
  EXPECT_EQ(m->UIList.size(), 1u);
  // The screen leaves the list at once, but the object itself goes with the next frame, hence the
  // Frame before the Ref is checked.
  m->CloseUI(UIScreenEnum::LevelUI);
  EXPECT_TRUE(m->UIList.empty());
  Frame();
  EXPECT_FALSE(screen);
  // The CloseUI hook runs when another screen replaces this one, as in the test above, not on this
  // direct close.
  EXPECT_EQ(std::count_if(Journal().begin(), Journal().end(),
                          [](const std::string& s) { return s.ends_with(".CloseUI"); }), 0);

  m->OpenUI(UIScreenEnum::LevelUI);
  m->CloseAllUI();
  EXPECT_TRUE(m->UIList.empty());
}

// A template that cannot become a screen, and a piece of the log line the failed open must leave.
struct BadTemplate {
  const char* text;
  const char* logPart;
};

class BadTemplateTest : public ShellTest, public ::testing::WithParamInterface<BadTemplate> {};

TEST_P(BadTemplateTest, AbandonsTheOpenWithALogLine) {
  UIManager* m = Launch();
  ASSERT_NE(m, nullptr);
  // Keeps the expected errors off the test output; the capture still gets them.
  mv::SetLogToStderr(false);
  mv::LogCapture log;
  mv::RegisterTemplate("UI/HelpUI", GetParam().text);
  mv::Ref<UIBase> start = m->UIList.begin()->second;
  EXPECT_EQ(m->OpenUI(UIScreenEnum::HelpUI), nullptr);
  mv::SetLogToStderr(true);
  EXPECT_TRUE(log.Contains(GetParam().logPart)) << log.Text();
  // The screens were closed before the clone failed: nothing is open.
  EXPECT_TRUE(m->UIList.empty());
  // A failed open does not move CurrentUI, so it still names a screen that is no longer in the
  // list.
  EXPECT_EQ(m->CurrentUI, UIScreenEnum::StartUI);
  Frame();
  EXPECT_FALSE(start);
}

// The first text fails to parse and the log must name the path; the second is valid JSON but has
// no components, so the clone holds no screen.
INSTANTIATE_TEST_SUITE_P(Templates, BadTemplateTest,
                         ::testing::Values(BadTemplate{"not json", "UI/HelpUI"},
                                           BadTemplate{R"({"name": "NoScreen"})", "no screen component"}),
                         mv::test::CaseName{});

// --- the toast ---

std::string ToastText(UIManager* m) {
  mv::GameObject* t = m->CurrentToast();
  if (!t || !t->activeInHierarchy()) return "";
  return t->GetComponentInChildren<mv::Label>(true)->text;
}

// Counts by the clone's name among the manager's direct children, shown or not, so a second toast
// stacked over the first would be noticed.
int ToastCount(UIManager* m) {
  int n = 0;
  for (mv::GameObject* c : m->gameObject()->children()) n += c->name == "ErrorObj(Clone)";
  return n;
}

TEST_F(ShellTest, ToastShowsOneSecondAndSwallowsRequestsMeanwhile) {
  UIManager* m = Launch();
  ASSERT_NE(m, nullptr);
  m->ShowError("钱不够呀!");
  EXPECT_EQ(ToastText(m), "钱不够呀!");
  EXPECT_TRUE(m->isShow);
  // Half a second in, so the next request falls while the first toast is still up and is dropped,
  // not queued.
  Frames(30);
  m->ShowError("再想想别的");
  EXPECT_EQ(ToastText(m), "钱不够呀!");
  EXPECT_EQ(ToastCount(m), 1);
  // The toast lives under the manager, so a screen change leaves it alone.
  m->OpenUI(UIScreenEnum::MainUI);
  EXPECT_EQ(m->CurrentToast()->parent(), m->gameObject());
  Frames(31);  // 61 frames of 1/60 s: past one second
  EXPECT_FALSE(m->isShow);
  EXPECT_EQ(ToastCount(m), 0);
  m->ShowError("又错了");
  EXPECT_EQ(ToastText(m), "又错了");
}

// A store whose saving goes as the test says.
class TroubledStore : public mv::ForwardingSettings {
 public:
  TroubledStore() : ForwardingSettings(mv::MakeMemorySettings()) {}
  bool LosingChanges() const override { return losing; }
  bool SavingDelayed() const override { return delayed; }
  bool losing = false, delayed = false;
};

TEST_F(ShellTest, AStoreThatCannotSaveIsToldOnceWhenTheFirstScreenOpens) {
  auto owned = std::make_unique<TroubledStore>();
  owned->losing = true;
  mv::InstallPrefs(std::move(owned));
  mv::Prefs().SetString("PlayerKELVAN", "shell-test");
  UIManager* m = Launch();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(ToastText(m), UIManager::NOT_SAVING_TEXT);
  // Past the toast's second; the store still loses changes, yet the next screen must not tell it
  // again.
  Frames(61);
  m->OpenUI(UIScreenEnum::MainUI);
  EXPECT_EQ(ToastCount(m), 0);
  mv::InstallPrefs(nullptr);
}

// Saving that goes wrong during play is told in the next frame on whatever screen is open,
// once per run of trouble: delayed and not saving each in their words, and again only after
// saving has worked in between.
TEST_F(ShellTest, SaveTroubleIsToldInTheFrameAfterItStartsOnAnyScreen) {
  auto owned = std::make_unique<TroubledStore>();
  // The settings own the store from the next line on; this pointer serves to flip its flags until
  // the store is replaced at the end.
  TroubledStore* store = owned.get();
  mv::InstallPrefs(std::move(owned));
  mv::Prefs().SetString("PlayerKELVAN", "shell-test");
  UIManager* m = Launch();
  ASSERT_NE(m, nullptr);
  m->OpenUI(UIScreenEnum::MainUI);
  Frames(3);
  EXPECT_EQ(ToastCount(m), 0);
  // Delayed is told once and stays quiet while it lasts; not saving is another trouble with its
  // own words; one good step ends the run, so delayed is told again.
  const struct {
    bool losing, delayed;
    const char* told;  // null: nothing new
  } steps[] = {
      {false, true, UIManager::SAVE_DELAYED_TEXT},
      {false, true, nullptr},
      {true, false, UIManager::NOT_SAVING_TEXT},
      {false, false, nullptr},
      {false, true, UIManager::SAVE_DELAYED_TEXT},
  };
  for (const auto& step : steps) {
    store->losing = step.losing;
    store->delayed = step.delayed;
    Frame();
    EXPECT_EQ(ToastCount(m), step.told ? 1 : 0) << step.losing << step.delayed;
    if (step.told) {
      EXPECT_EQ(ToastText(m), step.told);
    }
    Frames(61);  // the toast has gone
  }
  mv::InstallPrefs(nullptr);
}

TEST_F(ShellTest, EmptyToastTextPicksAStockText) {
  UIManager* m = Launch();
  ASSERT_NE(m, nullptr);
  std::vector<std::string> seen;
  for (int i = 0; i < 12; ++i) {
    m->ShowError("");
    std::string t = ToastText(m);
    EXPECT_NE(std::find(m->errorStr.begin(), m->errorStr.end(), t), m->errorStr.end()) << t;
    seen.push_back(t);
    Frames(61);
  }
  // std::unique drops only neighbouring repeats, so the texts are sorted first. At least two of
  // the twelve must differ; with just two equally likely texts, all twelve would agree about once
  // in 2048 runs.
  std::sort(seen.begin(), seen.end());
  EXPECT_GT(std::unique(seen.begin(), seen.end()) - seen.begin(), 1);
}

}  // namespace
