// event_manager.cpp: notifications that survive subscribers leaving in the middle of a fire
#include "game/shell/event_manager.h"

#include <algorithm>

#include "engine/core/registration.h"
#include "engine/core/scene.h"

// Keeps lists of callbacks keyed by owner and runs them on request, and hands out the one scene
// object that holds the game's notifications. Every subscription takes a fresh id, which a fire
// uses to check that the entry it copied is still in the list. The instance pointer is filled on
// the first request and emptied when that component is destroyed.
MV_COMPONENT(EventManager, Component) {}

void Notification::Subscribe(const void* owner, Handler handler) {
  entries_.push_back({nextId_++, owner, std::move(handler)});
}

void Notification::Unsubscribe(const void* owner) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [owner](const Entry& e) { return e.owner == owner; });
  if (it != entries_.end()) entries_.erase(it);
}

bool Notification::IsSubscribed(const void* owner) const {
  return std::any_of(entries_.begin(), entries_.end(), [owner](const Entry& e) { return e.owner == owner; });
}

void Notification::Fire() {
  // Handlers may subscribe or unsubscribe (themselves or others) while they run.
  std::vector<Entry> snapshot = entries_;
  for (Entry& e : snapshot) {
    // Compared by id, not owner: an owner that leaves and subscribes again during the fire gets a
    // new id, so its old handler is skipped.
    bool still = std::any_of(entries_.begin(), entries_.end(), [&e](const Entry& x) { return x.id == e.id; });
    if (still && e.handler) e.handler();
  }
}

namespace {
EventManager* g_instance = nullptr;
}

EventManager* EventManager::Instance() {
  if (!g_instance) g_instance = mv::Scene::Current().CreateObject("EventManager")->AddComponent<EventManager>();
  return g_instance;
}

EventManager* EventManager::Existing() { return g_instance; }

void EventManager::OnDestroy() {
  if (g_instance == this) g_instance = nullptr;
}
