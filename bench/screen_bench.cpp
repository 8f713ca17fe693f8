// screen_bench.cpp: the game's screens on the headless backend at 720 × 1280: drawn frames,
// the frame that opens a screen, a screen's first drawn frame, template parse and clone
//
// Every figure comes from the game as it runs: the scene is launched through the game's own
// hooks with the SQLite store in a scratch folder, signed in by the stand-ins, and a screen
// opened through the screen manager. Each frame runs as the window's and the page's do, with
// its settings writes committed before it is drawn.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/host.h"
#include "engine/backends/headless/headless_platform.h"
#include "engine/core/clone.h"
#include "engine/physics/physics.h"
#include "engine/render/sdl_renderer.h"
#include "engine/resources/template.h"
#include "engine/settings/settings.h"
#include "engine/ui/input.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_system.h"
#include "game/game_hooks.h"
#include "game/level/level_ui.h"
#include "game/shell/data_manager.h"
#include "game/shell/data_table.h"
#include "game/shell/ui_manager.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// The game launched and signed in, on a headless display of its own.
struct Game {
  // A save folder of its own, gone with the game.
  struct ScratchFolder {
    std::filesystem::path path;
    ScratchFolder() {
      std::string name = (std::filesystem::temp_directory_path() / "marivelle-bench-XXXXXX").string();
      if (mkdtemp(name.data())) path = name;
    }
    ~ScratchFolder() {
      std::error_code ec;
      if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
  } folder;
  mv::Scene scene;
  std::unique_ptr<mv::Platform> platform;
  std::unique_ptr<mv::UISystem> ui;
  std::shared_ptr<mv::PhysicsWorld> physics;
  mv::GameHooks hooks = MakeGameHooks();

  Game() {
    static bool configured = false;
    mv::InstallPrefs(folder.path.empty() ? mv::MakeMemorySettings() : mv::OpenSqliteSettings(folder.path));
    // A returning player: no real-name panel, the first visit's bonus already taken.
    mv::Prefs().SetInt("realNameKey", 10000);
    mv::Prefs().SetInt("FirstLunch", 1000);
    mv::Prefs().SetInt("PassLeveKey11", 20);
    if (!configured) {
      mv::HostOptions options;
      options.headless = true;
      hooks.configure(options);
      configured = true;
    }
    mv::Input::displayWidth = 720;
    mv::Input::displayHeight = 1280;
    platform = mv::CreateHeadlessPlatform(720, 1280);
    ui = std::make_unique<mv::UISystem>(scene, *platform);
    ui->SetScriptedPointer(true);
    physics = mv::InstallPhysics(scene);
    ui->SetPresentEveryFrame(false);
    hooks.openForScreenshot(scene, "Scene/Main");
  }
  ~Game() {
    scene.Clear();
    mv::InstallPrefs(mv::MakeMemorySettings());  // closes the store before its folder goes
  }

  void Frame() {
    hooks.beforeFrame();
    mv::RunSavedFrame(scene, kFrame);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void SetDrawn(bool on) { ui->SetPresentEveryFrame(on); }
  mv::SdlRenderer& Renderer() { return *static_cast<mv::HeadlessPlatform&>(*platform).Renderer(); }

  // Opens a screen ("TeaUI") or a level ("Level1", on the level screen).
  bool Open(const std::string& what) {
    if (what.rfind("Level", 0) == 0 && what != "LevelUI") {
      auto* level = dynamic_cast<LevelUI*>(UIManager::Instance->OpenUI(UIScreenEnum::LevelUI));
      if (!level) return false;
      DataManager::Instance();  // loads the tables
      for (const auto& [id, record] : Framework::Data::DataTable::level)
        if (record && record->prefab == what) level->InitLevel(record);
      return true;
    }
    auto screen = UIScreen::FromName(what);
    return screen && UIManager::Instance && UIManager::Instance->OpenUI(*screen);
  }
};

// The list of the story screen, scrolled a little further every frame (back and forth).
void ScrollStory(mv::Scene& scene, int frame) {
  mv::GameObject* list = scene.FindBySuffix("StoryUI/List");
  auto* view = list ? list->GetComponent<mv::ScrollView>() : nullptr;
  if (!view) return;
  float t = static_cast<float>(frame % 240) / 120.0f;
  view->SetVerticalNormalizedPosition(t <= 1 ? 1 - t : t - 1);
}

// Frames of a screen that has been open for a while (customers in the tea shop, behind the
// talk panel and its dim), each drawn whole or, `damaged`, only where it changed.
void ScreenFrames(benchmark::State& state, const std::string& screen, int settleFrames, bool damaged) {
  Game game;
  if (!game.Open(screen)) {
    state.SkipWithError("the screen did not open");
    return;
  }
  game.Frames(settleFrames);
  game.SetDrawn(true);
  game.Frames(3);
  int frame = 0;
  double drawnPixels = 0;
  for (auto _ : state) {
    if (screen == "StoryUI") ScrollStory(game.scene, ++frame);
    if (!damaged) game.Renderer().PictureLost();
    game.Frame();
    drawnPixels += static_cast<double>(game.Renderer().Stats().drawnPixels);
  }
  state.counters["commands"] = static_cast<double>(game.ui->LastDrawList().Count());
  // The share of the display drawn again, on average.
  state.counters["drawn"] = drawnPixels / (720.0 * 1280.0) / static_cast<double>(state.iterations());
}

// One frame drawn whole.
void BM_ScreenFrameDrawn(benchmark::State& state, std::string screen, int settleFrames) {
  ScreenFrames(state, screen, settleFrames, false);
}
BENCHMARK_CAPTURE(BM_ScreenFrameDrawn, TeaUI, std::string("TeaUI"), 600)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScreenFrameDrawn, ChooseLevelUI, std::string("ChooseLevelUI"), 10)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScreenFrameDrawn, StoryUI_scrolling, std::string("StoryUI"), 10)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScreenFrameDrawn, StartUI, std::string("StartUI"), 10)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScreenFrameDrawn, Level1, std::string("Level1"), 10)->Unit(benchmark::kMillisecond);

// One frame drawn where it differs from the last: customers moving in the tea shop.
void BM_ScreenFrameDamaged(benchmark::State& state, std::string screen, int settleFrames) {
  ScreenFrames(state, screen, settleFrames, true);
}
BENCHMARK_CAPTURE(BM_ScreenFrameDamaged, TeaUI, std::string("TeaUI"), 600)->Unit(benchmark::kMillisecond);

// The frame that opens a screen from another: its template read and parsed (the cache
// emptied first), cloned, started and laid out; not drawn.
void BM_ScreenOpenFrame(benchmark::State& state, std::string screen) {
  Game game;
  game.Open("MainUI");
  game.Frames(3);
  for (auto _ : state) {
    state.PauseTiming();
    game.Open("MainUI");
    game.Frames(2);
    mv::ClearTemplateCache();
    state.ResumeTiming();
    game.Open(screen);
    game.Frame();
  }
}
BENCHMARK_CAPTURE(BM_ScreenOpenFrame, TeaUI, std::string("TeaUI"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScreenOpenFrame, DiaryUI, std::string("DiaryUI"))->Unit(benchmark::kMillisecond);

// A screen's first drawn frame with nothing cached by the renderer: every text, emoji and
// plate it shows is rasterised.
void BM_ScreenFirstDrawn(benchmark::State& state, std::string screen) {
  Game game;
  game.Open("MainUI");
  game.Frames(3);
  for (auto _ : state) {
    state.PauseTiming();
    game.Open("MainUI");
    game.Frames(2);
    game.Open(screen);
    game.Frame();
    game.Renderer().ClearCaches();
    game.SetDrawn(true);
    state.ResumeTiming();
    game.Frame();
    state.PauseTiming();
    game.SetDrawn(false);
    state.ResumeTiming();
  }
}
BENCHMARK_CAPTURE(BM_ScreenFirstDrawn, TeaUI, std::string("TeaUI"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScreenFirstDrawn, DiaryUI, std::string("DiaryUI"))->Unit(benchmark::kMillisecond);

// Reading and parsing one template from its file, includes and all.
void BM_TemplateParse(benchmark::State& state, std::string path) {
  for (auto _ : state) {
    mv::ClearTemplateCache();
    benchmark::DoNotOptimize(mv::LoadTemplate(path));
  }
}
// Cloning a parsed template (what every open of a screen does).
void BM_TemplateClone(benchmark::State& state, std::string path) {
  mv::Scene scene;
  mv::GameObject* canvas = mv::CreateCanvasRoot(scene);
  const mv::GameObject* tpl = mv::LoadTemplate(path);
  if (!tpl) {
    state.SkipWithError("the template did not load");
    return;
  }
  for (auto _ : state) {
    mv::GameObject* copy = mv::Instantiate(tpl, canvas);
    state.PauseTiming();
    mv::GameObject::Destroy(copy);
    scene.FlushDestroys();
    state.ResumeTiming();
  }
}
#define MV_TEMPLATE_BENCH(name, path)                                                       \
  BENCHMARK_CAPTURE(BM_TemplateParse, name, std::string(path))->Unit(benchmark::kMicrosecond); \
  BENCHMARK_CAPTURE(BM_TemplateClone, name, std::string(path))->Unit(benchmark::kMicrosecond)
MV_TEMPLATE_BENCH(TeaUI, "UI/TeaUI");
MV_TEMPLATE_BENCH(StoryUI, "UI/StoryUI");
MV_TEMPLATE_BENCH(DiaryUI, "UI/DiaryUI");
MV_TEMPLATE_BENCH(ChooseLevelUI, "UI/ChooseLevelUI");
MV_TEMPLATE_BENCH(StartUI, "UI/StartUI");
MV_TEMPLATE_BENCH(Level1, "Level/Level1");
MV_TEMPLATE_BENCH(Main, "Scene/Main");

}  // namespace
