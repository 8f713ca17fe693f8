// grid_bench.cpp: a synthetic level-select-like grid, one frame: update, layout and draw list, then drawn too
//
// The reference scene: a canvas; a scroll view over a 4-column grid of 62 level items (each
// a 160 × 160 plate with a number label and a lock label, the lock shown on items 12 on);
// BM_SyntheticGridFrame/N holds N items, of which the same first rows are in view;
// 20 labels that each move 3 units right (wrapping at 720) and turn 2° every frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/backends/headless/headless_platform.h"
#include "engine/core/registration.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_system.h"

namespace mv {

// Moves and turns its label every frame.
class Drifter : public Component {
 public:
  void Update() override {
    GameObject* o = gameObject();
    Vec2 p = o->anchoredPosition();
    p.x += 3;
    if (p.x > Canvas::kReferenceWidth / 2) p.x -= Canvas::kReferenceWidth;
    o->SetAnchoredPosition(p);
    o->Rotate({0, 0, 2});
  }
};
MV_COMPONENT(Drifter, Component) {}

namespace {

struct GridScene {
  Scene scene;
  std::unique_ptr<Platform> platform;
  std::unique_ptr<UISystem> ui;
  DrawList list;

  GridScene(bool drawn, int items) {
    Time::Reset();
    Input::displayWidth = 720;
    Input::displayHeight = 1280;
    platform = CreateHeadlessPlatform(720, 1280);
    ui = std::make_unique<UISystem>(scene, *platform);
    ui->SetScriptedPointer(true);
    if (!drawn) {
      // Everything but the rasterising: the draw list is still built every frame.
      ui->SetPresentEveryFrame(false);
      scene.systems.draw = [this] { BuildDrawList(scene, list); };
    }
    GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<Canvas>()->clearColor = Color::Hex(0xFFF4E6);

    GameObject* view = scene.CreateObject("Scroll", canvas);
    view->SetAnchors({0, 0}, {1, 1});
    view->SetSizeDelta({-40, -200});
    view->AddComponent<Image>()->color = Color::Hex(0xF6D7B0);
    view->AddComponent<RectMask>();
    auto* sv = view->AddComponent<ScrollView>();
    GameObject* content = scene.CreateObject("Content", view);
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 0});
    auto* grid = content->AddComponent<GridLayoutGroup>();
    grid->cellSize = {160, 160};
    grid->spacing = {10, 10};
    grid->constraint = GridLayoutGroup::FixedColumnCount;
    grid->constraintCount = 4;
    grid->childAlignment = static_cast<int>(TextAlign::UpperCenter);
    grid->padding = {0, 0, 10, 10};
    content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::PreferredSize;
    sv->content = content;
    for (int n = 1; n <= items; ++n) {
      GameObject* item = scene.CreateObject("Level" + std::to_string(n), content);
      auto* plate = item->AddComponent<Image>();
      plate->color = Color::Hex(0x8B5E3C);
      plate->cornerRadius = 24;
      GameObject* number = scene.CreateObject("Number", item);
      number->SetAnchors({0, 0}, {1, 1});
      number->SetSizeDelta({0, 0});
      auto* label = number->AddComponent<Label>();
      label->text = std::to_string(n);
      label->fontSize = 56;
      label->color = Color::Hex(0xFFF4E6);
      GameObject* lock = scene.CreateObject("Lock", item);
      lock->SetAnchors({1, 0}, {1, 0});
      lock->SetPivot({1, 0});
      lock->SetSizeDelta({60, 60});
      lock->AddComponent<Label>()->text = "🔒";
      lock->SetActive(n >= 12);
    }
    for (int i = 0; i < 20; ++i) {
      GameObject* o = scene.CreateObject("Drift" + std::to_string(i), canvas);
      o->SetAnchoredPosition({-360.0f + 36 * i, -600.0f + 60 * i});
      o->SetSizeDelta({200, 50});
      auto* label = o->AddComponent<Label>();
      label->text = "奶茶 " + std::to_string(i);
      label->fontSize = 30;
      o->AddComponent<Drifter>();
    }
    // Settle the first layout and the Starts outside the measured frames.
    for (int i = 0; i < 3; ++i) scene.RunFrame(1.0 / 60);
  }
};

void BM_SyntheticGridFrame(benchmark::State& state) {
  GridScene s(false, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    s.scene.RunFrame(1.0 / 60);
    benchmark::DoNotOptimize(s.list.commands.data());
  }
  state.counters["commands"] = static_cast<double>(s.list.Count());
}
BENCHMARK(BM_SyntheticGridFrame)->Arg(62)->Arg(620)->Arg(6200)->Unit(benchmark::kMicrosecond);

void BM_SyntheticGridFrameDrawn(benchmark::State& state) {
  GridScene s(true, 62);
  for (auto _ : state) s.scene.RunFrame(1.0 / 60);
  state.counters["commands"] = static_cast<double>(s.ui->LastDrawList().Count());
}
BENCHMARK(BM_SyntheticGridFrameDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mv

BENCHMARK_MAIN();
