// template_memory_bench.cpp: the heap a template takes to load and clone, and what stays cached
//
// The figures are bytes of the C++ heap (operator new), counted by a replacement of the global
// operator new that is idle outside the measured stretch: `load_peak_KB` is the most held at
// once above the start while a template is read, built and cloned from cold (no parsed part
// kept from before), `cached_KB` what is still held once the clone is destroyed, and
// `clone_KB` the clone itself.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/app/host.h"
#include "engine/core/clone.h"
#include "engine/core/scene.h"
#include "engine/resources/resources.h"
#include "engine/resources/template.h"

namespace {

// Counting is on only inside a measured stretch, and costs nothing outside it; one thread
// loads templates, so plain counters do. A block counts as the allocator's usable size of it.
bool g_counting = false;
long long g_held = 0;
long long g_peak = 0;

void* Allocate(std::size_t size) {
  void* p = std::malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  if (g_counting) {
    g_held += static_cast<long long>(malloc_usable_size(p));
    g_peak = std::max(g_peak, g_held);
  }
  return p;
}

void Release(void* p) {
  if (g_counting && p) g_held -= static_cast<long long>(malloc_usable_size(p));
  std::free(p);
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }

namespace {

void BM_TemplateHeap(benchmark::State& state, std::string path) {
  mv::Scene scene;
  mv::GameObject* canvas = mv::CreateCanvasRoot(scene);
  long long peak = 0, cached = 0, clone = 0;
  for (auto _ : state) {
    // A new resource folder generation drops every parsed part, so each load starts cold.
    mv::resources::SetRoot(mv::resources::Root());
    mv::ClearTemplateCache();
    g_held = g_peak = 0;
    g_counting = true;
    const mv::GameObject* tpl = mv::LoadTemplate(path);
    long long afterLoad = g_held;
    mv::GameObject* copy = tpl ? mv::Instantiate(tpl, canvas) : nullptr;
    long long afterClone = g_held;
    if (copy) mv::GameObject::Destroy(copy);
    scene.FlushDestroys();
    g_counting = false;
    if (!tpl) {
      state.SkipWithError("the template did not load");
      return;
    }
    peak = g_peak;
    cached = g_held;
    clone = afterClone - afterLoad;
  }
  state.counters["load_peak_KB"] = static_cast<double>(peak) / 1024;
  state.counters["cached_KB"] = static_cast<double>(cached) / 1024;
  state.counters["clone_KB"] = static_cast<double>(clone) / 1024;
}
BENCHMARK_CAPTURE(BM_TemplateHeap, TeaUI, std::string("UI/TeaUI"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TemplateHeap, ShopUI, std::string("UI/ShopUI"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TemplateHeap, StoryUI, std::string("UI/StoryUI"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TemplateHeap, Level38, std::string("Level/Level38"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TemplateHeap, Main, std::string("Scene/Main"))->Unit(benchmark::kMillisecond);

}  // namespace
