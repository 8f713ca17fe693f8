// layout.cpp: the registry of layout controllers and the layout phase
#include "engine/ui/layout.h"

#include <algorithm>
#include <vector>

namespace mv {
namespace {
struct Entry {
  LayoutController* controller;
  int depth;
};
std::vector<Entry>& Registry() {
  static std::vector<Entry> list;
  return list;
}
bool g_sorted = true;

int DepthOf(const GameObject* o) {
  int d = 0;
  for (; o; o = o->parent()) ++d;
  return d;
}
}  // namespace

void LayoutController::OnEnable() {
  Registry().push_back({this, DepthOf(gameObject())});
  g_sorted = false;
  dirty_ = true;
}

void LayoutController::OnDisable() {
  std::erase_if(Registry(), [this](const Entry& e) { return e.controller == this; });
}

void RunLayout() {
  auto& list = Registry();
  if (!g_sorted) {
    for (auto& e : list) e.depth = DepthOf(e.controller->gameObject());
    std::stable_sort(list.begin(), list.end(), [](const Entry& a, const Entry& b) { return a.depth > b.depth; });
    g_sorted = true;
  }
  // A controller may show or hide others while it runs: walk a copy.
  static std::vector<Entry> snapshot;
  snapshot.assign(list.begin(), list.end());
  for (const Entry& e : snapshot)
    if (std::find_if(list.begin(), list.end(), [&](const Entry& x) { return x.controller == e.controller; }) != list.end())
      e.controller->DoLayout();
}

}  // namespace mv
