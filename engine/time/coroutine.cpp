// coroutine.cpp: the scheduler of timed sequences
#include "engine/time/coroutine.h"

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace mv {
namespace {

struct Running {
  unsigned long id;
  Ref<Component> owner;
  const Component* ownerRaw;
  Coroutine::Handle handle;
  double seen = 0;  // the game time of the last resume pass
  bool ended = false;
};

struct Scheduler {
  std::vector<Running> list;  // in start order
  unsigned long nextId = 1;
  int depth = 0;  // > 0 while resuming, so ended entries are swept afterwards
};

Scheduler& S() {
  static Scheduler s;
  return s;
}

// Runs the sequence until its next wait; false when it is finished.
bool Step(Coroutine::Handle h) {
  h.resume();
  return !h.done();
}

// A wait made in frame 10 is refused until frame 11, even WaitForSeconds{0}. At time 5 a
// one-second wait sets until to 6; the 1e-9 margin accepts a clock sum that lands a hair below it.
bool Due(const WaitState& w) {
  if (Time::frameCount <= w.afterFrame) return false;
  switch (w.kind) {
    case WaitState::Kind::None:
    case WaitState::Kind::Frame: return true;
    case WaitState::Kind::Seconds: return Time::time + 1e-9 >= w.until;
  }
  return true;
}

void Sweep() {
  auto& list = S().list;
  for (auto& r : list)
    if (r.ended && r.handle) {
      r.handle.destroy();
      r.handle = nullptr;
    }
  std::erase_if(list, [](const Running& r) { return r.ended; });
}

}  // namespace

void Coroutine::promise_type::unhandled_exception() {
  // The rethrow recovers the exception's type; nothing escapes, so the coroutine reaches its final
  // suspend and Step reports it finished.
  try {
    throw;
  } catch (const std::exception& e) {
    LogError(std::string("a timed sequence threw: ") + e.what());
  } catch (...) {
    LogError("a timed sequence threw");
  }
}

std::suspend_always Coroutine::promise_type::await_transform(WaitForSeconds w) {
  wait = {WaitState::Kind::Seconds, Time::frameCount, Time::time + w.seconds};
  return {};
}

std::suspend_always Coroutine::promise_type::await_transform(NextFrame) {
  wait = {WaitState::Kind::Frame, Time::frameCount, 0};
  return {};
}

Coroutine& Coroutine::operator=(Coroutine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = nullptr;
  }
  return *this;
}

Coroutine::~Coroutine() {
  if (handle_) handle_.destroy();
}

CoroutineId StartCoroutine(Component* owner, Coroutine routine) {
  sequenceHooks = {&ResumeCoroutines, &EndCoroutinesOf};
  Coroutine::Handle h = routine.Release();
  if (!h) return {};
  if (!owner || !owner->isActiveAndEnabled()) {
    // As in the usual engines: a hidden object cannot start a sequence.
    LogWarning("a timed sequence was started on a hidden or missing component; it does not run");
    h.destroy();
    return {};
  }
  Scheduler& s = S();
  unsigned long id = s.nextId++;
  ++s.depth;
  bool alive = Step(h);
  --s.depth;
  if (!alive) {
    h.destroy();
    return {id};
  }
  s.list.push_back({id, Ref<Component>(owner), owner, h, Time::time});
  return {id};
}

void StopCoroutine(CoroutineId id) {
  for (auto& r : S().list)
    if (r.id == id.value) r.ended = true;
  if (S().depth == 0) Sweep();
}

bool CoroutineRunning(CoroutineId id) {
  for (const auto& r : S().list)
    if (r.id == id.value) return !r.ended && r.owner;
  return false;
}

void StopAllCoroutines(Component* owner) { EndCoroutinesOf(owner); }

void EndCoroutinesOf(const Component* owner) {
  for (auto& r : S().list)
    if (r.ownerRaw == owner) r.ended = true;
  if (S().depth == 0) Sweep();
}

void ResumeCoroutines() {
  Scheduler& s = S();
  ++s.depth;
  // Sequences started while resuming wait for the next frame.
  size_t count = s.list.size();
  for (size_t i = 0; i < count; ++i) {
    Running& r = s.list[i];
    if (r.ended) continue;
    Component* owner = r.owner.get();
    if (!owner || !owner->gameObject()->activeInHierarchy()) {
      r.ended = true;
      continue;
    }
    WaitState& wait = r.handle.promise().wait;
    if (owner->timeHeld()) {
      // The time since the last look does not count toward its wait; taken from the clock
      // itself, so the float frame time does not push a wait a frame late.
      wait.until += Time::time - r.seen;
      r.seen = Time::time;
      continue;
    }
    r.seen = Time::time;
    if (!Due(wait)) continue;
    Coroutine::Handle h = r.handle;
    bool alive = Step(h);
    // The list may have grown while the step ran.
    if (!alive) s.list[i].ended = true;
  }
  --s.depth;
  Sweep();
}

int RunningCoroutineCount() {
  int n = 0;
  for (auto& r : S().list) n += r.ended ? 0 : 1;
  return n;
}

void ResetCoroutines() {
  for (auto& r : S().list) r.ended = true;
  Sweep();
}

}  // namespace mv
