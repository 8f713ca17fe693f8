// event_thread.cpp: the thread an SDK raises its events on
#include "sdk/common/event_thread.h"

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#include <emscripten.h>

#include <set>
#endif

namespace sdk {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
// A page without threads (they need cross-origin isolation headers) runs the events from a
// zero timeout of the browser's own loop, or at once when someone waits for them. They still
// never run inside the call that posted them.
namespace {
std::set<EventThread*>& Live() {
  static std::set<EventThread*> live;
  return live;
}
}  // namespace

void EventThread::Post(std::function<void()> event) {
  if (stopping_) return;
  bool first = queue_.empty();
  queue_.push_back(std::move(event));
  Live().insert(this);
  if (first) {
    emscripten_async_call([](void* self) {
      auto* events = static_cast<EventThread*>(self);
      if (Live().count(events)) events->WaitIdle();
    }, this, 0);
  }
}

void EventThread::WaitIdle() {
  if (busy_) return;
  busy_ = true;
  while (!queue_.empty() && !stopping_) {
    std::function<void()> event = std::move(queue_.front());
    queue_.pop_front();
    event();
  }
  busy_ = false;
}

void EventThread::Discard() { queue_.clear(); }

void EventThread::Stop() {
  stopping_ = true;
  queue_.clear();
  Live().erase(this);
}

void EventThread::Run() {}

#else

void EventThread::Post(std::function<void()> event) {
  std::lock_guard lock(mutex_);
  if (stopping_) return;
  if (!thread_.joinable()) {
    thread_ = std::thread([this] { Run(); });
    workerId_ = thread_.get_id();
  }
  queue_.push_back(std::move(event));
  wake_.notify_one();
}

void EventThread::WaitIdle() {
  std::unique_lock lock(mutex_);
  if (OnThisThread()) return;
  idle_.wait(lock, [this] { return (queue_.empty() && !busy_) || !thread_.joinable(); });
}

void EventThread::Discard() {
  std::unique_lock lock(mutex_);
  queue_.clear();
  if (OnThisThread()) return;
  idle_.wait(lock, [this] { return !busy_; });
}

void EventThread::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    queue_.clear();
    wake_.notify_all();
  }
  if (thread_.joinable() && !OnThisThread()) thread_.join();
}

void EventThread::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) break;
    std::function<void()> event = std::move(queue_.front());
    queue_.pop_front();
    busy_ = true;
    lock.unlock();
    event();
    event = nullptr;  // captured state dies here, off the lock
    lock.lock();
    busy_ = false;
    if (queue_.empty()) idle_.notify_all();
  }
  busy_ = false;
  idle_.notify_all();
}

#endif

}  // namespace sdk
