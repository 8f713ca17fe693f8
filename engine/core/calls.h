// calls.h: operations a template binds to pointer events and clicks, and the events they get
#pragma once
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace mv {

// What a pointer event tells its handler.
struct PointerEvent {
  Vec2 position;        // display pixels, origin top-left
  Vec2 delta;           // movement since the last event, pixels
  Vec2 pressPosition;
  Vec2 scroll;          // wheel steps of a Scroll event; +y shows what is further up
  GameObject* target = nullptr;      // the object whose binding or button took the event
  GameObject* pressTarget = nullptr;
};

// The argument a template gives a bound operation.
struct CallArg {
  enum class Kind { None, Int, Float, String, Bool, Object } kind = Kind::None;
  int i = 0;
  float f = 0;
  bool b = false;
  std::string s;
  Ref<GameObject> object;
};

// One entry of a click list or an event binding: call `method` on `target`.
struct PersistentCall {
  Ref<Component> target;
  std::string method;
  CallArg arg;
};
using CallList = std::vector<PersistentCall>;
// Runs every call of the list, passing the event to operations that take one.
void InvokeCalls(const CallList& calls, const PointerEvent* event = nullptr);

}  // namespace mv
