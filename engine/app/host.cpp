// host.cpp: options, the window loop, scripted headless runs and screenshots
#include "engine/app/host.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/app/browser_loop.h"
#include "engine/app/display_frames.h"
#include "engine/app/script_runner.h"
#include "engine/audio/audio.h"
#include "engine/core/clone.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "engine/platform/platform.h"
#include "engine/resources/json_text.h"
#include "engine/resources/resources.h"
#include "engine/resources/template.h"
#include "engine/settings/folder_lock.h"
#include "engine/settings/settings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input.h"
#include "engine/ui/ui_system.h"

namespace mv {

const char* HostUsage() {
  return "usage: marivelle [options]\n"
         "  (no options)                 open the game window\n"
         "  --size WxH                   window or display size in pixels\n"
         "  --prefs DIR                  keep the saved game in DIR\n"
         "  --headless --script FILE     play a script without a window (fixed 60 Hz)\n"
         "  --draw                       draw every frame of a script run (renderer checks)\n"
         "  --seed N                     seed the random source\n"
         "  --screenshot OUT.png --open PATH   render one template (UI/..., Level/...) to a PNG\n"
         "  --log FILE                   write the log to FILE\n"
         "  --resources DIR              read the game's resources from DIR (a copy of resources/)\n";
}

bool ParseHostOptions(int argc, char** argv, HostOptions& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = a + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") o.headless = true;
    else if (a == "--draw") o.drawFrames = true;
    else if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--script") { if (!value(o.script)) return false; }
    else if (a == "--prefs") { if (!value(o.prefsDir)) return false; }
    else if (a == "--screenshot") { if (!value(o.screenshotOut)) return false; }
    else if (a == "--open") { if (!value(o.openPath)) return false; }
    else if (a == "--log") { if (!value(o.logFile)) return false; }
    else if (a == "--resources") { if (!value(o.resourceDir)) return false; }
    else if (a == "--seed") {
      if (!value(v)) return false;
      char* end = nullptr;
      o.seed = std::strtoull(v.c_str(), &end, 10);
      if (v.empty() || *end) { error = "--seed needs a number"; return false; }
      o.seedGiven = true;
    } else if (a == "--size") {
      if (!value(v)) return false;
      if (std::sscanf(v.c_str(), "%dx%d", &o.width, &o.height) != 2 || o.width <= 0 || o.height <= 0) {
        error = "--size needs WxH, for example 720x1280";
        return false;
      }
    } else {
      error = "unknown option " + a;
      return false;
    }
  }
  if (!o.screenshotOut.empty() && o.openPath.empty()) {
    error = "--screenshot needs --open PATH";
    return false;
  }
  return true;
}

GameObject* CreateCanvasRoot(Scene& scene, const std::string& name) {
  GameObject* root = scene.CreateObject(name);
  root->AddComponent<Canvas>();
  return root;
}

namespace {

// A frame holds its settings writes from the end of its input to the start of its draw:
// never while the platform is asked for input, where a phone may suspend the game in the
// background, and never while the frame is shown.
struct HoldAfterInput {
  std::function<void()> input;
  void operator()() const {
    // The hook may be empty; the hold begins all the same.
    if (input) input();
    Prefs().BeginFrame();
  }
};

struct CommitThenDraw {
  std::function<void()> draw;
  void operator()() const {
    // A frame that reaches its draw calls EndFrame here and again from FrameEnd, so EndFrame must
    // accept a call when nothing is held.
    Prefs().EndFrame();
    if (draw) draw();
  }
};

// Lets go of the frame's writes however it ends: a frame that throws commits as it unwinds.
struct FrameEnd {
  FrameEnd() = default;
  ~FrameEnd() { Prefs().EndFrame(); }
  // A copy would end the hold a second time, at the end of its own scope.
  FrameEnd(const FrameEnd&) = delete;
  FrameEnd& operator=(const FrameEnd&) = delete;
};

}  // namespace

void RunSavedFrame(Scene& scene, double seconds) {
  // A UI system puts its hooks in place when it is made; the hold goes around them once.
  FrameSystems& systems = scene.systems;
  // target() is non-null only when the hook is already this wrapper. Without the test each frame
  // would wrap it once more and call BeginFrame one time more than the frame before. A hook
  // replaced later is wrapped on the next frame.
  if (!systems.input.target<HoldAfterInput>()) systems.input = HoldAfterInput{std::move(systems.input)};
  if (!systems.draw.target<CommitThenDraw>()) systems.draw = CommitThenDraw{std::move(systems.draw)};
  // Declared before the frame runs, so its destructor comes after it, on a return and on an
  // exception alike.
  FrameEnd end;
  scene.RunFrame(seconds);
}

namespace {

bool DefaultOpen(Scene& scene, const std::string& path) {
  const GameObject* tpl = LoadTemplate(path);
  if (!tpl) return false;
  GameObject* canvas = CreateCanvasRoot(scene);
  GameObject* screen = Instantiate(tpl, canvas);
  // The copy is switched on whatever state the template was stored in, or a hidden template would
  // give an empty picture.
  screen->SetActive(true);
  return true;
}

int RunScript(const HostOptions& o, GameHooks& hooks, Scene& scene, UISystem& ui, Platform& platform) {
  std::ifstream in(o.script, std::ios::binary);
  if (!in) {
    LogError("cannot read the script " + o.script);
    return 1;
  }
  std::stringstream text;
  text << in.rdbuf();
  ScriptRunner runner(scene, ui, platform);
  runner.beforeFrame = hooks.beforeFrame;
  // The runner's constructor has already added the engine's verbs, so a game verb with the same
  // words replaces the engine's.
  if (hooks.addVerbs) hooks.addVerbs(runner);
  ui.SetPresentEveryFrame(o.drawFrames);
  return runner.Run(text.str(), std::filesystem::path(o.script).filename().string());
}

int RunScreenshot(const HostOptions& o, GameHooks& hooks, Scene& scene, UISystem& ui, Platform& platform) {
  // Only the last frame is drawn: the frames that launch and sign in show nothing anyone sees.
  ui.SetPresentEveryFrame(false);
  // The game's hook, when set, replaces DefaultOpen entirely; there is no falling back from one to
  // the other.
  bool opened = hooks.openForScreenshot ? hooks.openForScreenshot(scene, o.openPath) : DefaultOpen(scene, o.openPath);
  if (!opened) {
    LogError("cannot open " + o.openPath + " for a screenshot");
    return 1;
  }
  // Ten frames are about 0.17 seconds of game time, so the picture shows the screen at that moment
  // of any opening animation.
  for (int i = 0; i < 10; ++i) {
    if (hooks.beforeFrame) hooks.beforeFrame();
    RunSavedFrame(scene, 1.0 / 60);
  }
  // Presenting was switched off above, so the frame has to be drawn here before it can be saved.
  ui.PresentNow();
  if (!platform.SaveScreenshot(o.screenshotOut)) return 1;
  std::printf("wrote %s\n", o.screenshotOut.c_str());
  return 0;
}

}  // namespace

WindowLook ReadWindowLook() {
  WindowLook look;
  auto text = resources::ReadText("config/window");
  if (!text) return look;
  nlohmann::json j = ParseJson(*text);
  if (!j.is_object()) {
    LogWarning("config/window is not a JSON object; the window keeps its default title");
    return look;
  }
  if (j.contains("title") && j["title"].is_string()) look.title = j["title"].get<std::string>();
  if (j.contains("icon") && j["icon"].is_string()) look.icon = j["icon"].get<std::string>();
  return look;
}

int RunFrameLoop(GameHooks& hooks, Scene& scene, UISystem& ui, Platform& platform) {
  if (hooks.launch) hooks.launch(scene);
  DisplayFrames frames(scene, ui, platform, hooks.beforeFrame);
  while (!ui.QuitRequested()) frames.Run(platform.Seconds());
  return 0;
}

int RunHost(const HostOptions& o, GameHooks& hooks) {
  std::filesystem::path dataDir = o.prefsDir.empty() ? DefaultSettingsDir() : std::filesystem::path(o.prefsDir);
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  // Two copies on one save folder would overwrite each other's progress. A screenshot only
  // looks, so it may run beside the game on a copy of nothing.
  std::string lockRefused;
  std::unique_ptr<FolderLock> folderLock = FolderLock::Acquire(dataDir, &lockRefused);
  bool lookOnly = !o.screenshotOut.empty();
  if (!folderLock && !lookOnly) {
    std::fprintf(stderr, "%s\n", lockRefused.c_str());
    return 3;
  }
  SetLogFile(o.logFile.empty() ? (dataDir / "marivelle.log").string() : o.logFile);
#ifdef __EMSCRIPTEN__
  // A page's files vanish with a reload; its game is kept in the browser's own storage.
  const bool page = !o.headless && o.script.empty() && !lookOnly;
  InstallPrefs(page ? OpenBrowserSettings("marivelle.prefs") : OpenSqliteSettings(dataDir));
#else
  InstallPrefs(folderLock ? OpenSqliteSettings(dataDir) : MakeMemorySettings());
#endif
  if (!o.resourceDir.empty()) resources::SetRoot(o.resourceDir);
  if (o.seedGiven) Random::Seed(o.seed);
  else if (o.headless) Random::Seed(1);
  if (hooks.configure) hooks.configure(o);

  bool offscreen = o.headless || !o.screenshotOut.empty();
  std::unique_ptr<Platform> platform;
  if (offscreen) {
    platform = CreateHeadlessPlatform(o.width > 0 ? o.width : 720, o.height > 0 ? o.height : 1280);
  } else {
    // It says why when it fails.
    platform = CreateWindowPlatform(o.width, o.height, ReadWindowLook());
    if (!platform) return 1;
  }
  if (!platform) {
    LogError("the off-screen surface could not be made");
    return 1;
  }
  PlatformInput first;
  platform->PollInput(first);
  // A quit asked for while the window was opening (a SIGTERM, the window closed at once) is
  // in this first poll and nowhere else: the run ends before anything is played.
  if (first.quit) return 0;
  Input::displayWidth = first.displayWidth;
  Input::displayHeight = first.displayHeight;
#ifdef __EMSCRIPTEN__
  if (page) return RunBrowserLoop(hooks, std::move(platform));
#endif

  int code = 0;
  {
    Scene scene;
    UISystem ui(scene, *platform);
    auto physics = InstallPhysics(scene);
    audio::SetOutput([&platform](const std::string& clip, float) { platform->PlaySound(clip); });
    if (!o.screenshotOut.empty()) code = RunScreenshot(o, hooks, scene, ui, *platform);
    else if (!o.script.empty()) code = RunScript(o, hooks, scene, ui, *platform);
    else if (o.headless) {
      if (hooks.launch) hooks.launch(scene);
      for (int i = 0; i < 300; ++i) RunSavedFrame(scene, 1.0 / 60);
    } else code = RunFrameLoop(hooks, scene, ui, *platform);
    scene.Clear();
    audio::SetOutput(nullptr);
  }
  ClearTemplateCache();
  return code;
}

}  // namespace mv
