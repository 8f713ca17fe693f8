// event_thread.h: an SDK's own event thread; listeners and results never arrive on the caller's thread
#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace sdk {

class EventThread {
 public:
  EventThread() = default;
  ~EventThread() { Stop(); }
  EventThread(const EventThread&) = delete;
  EventThread& operator=(const EventThread&) = delete;

  // Queues an event; the thread starts on first use. Dropped once stopped.
  void Post(std::function<void()> event);
  // Blocks until every event posted so far (and any they post) has run. Returns at once when
  // called from an event, which would otherwise wait for itself.
  void WaitIdle();
  // Forgets queued events and waits for a running one to finish (unless called from it).
  void Discard();
  // Discard, then end the thread.
  void Stop();
  bool OnThisThread() const { return std::this_thread::get_id() == workerId_; }

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> queue_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread thread_;
  std::thread::id workerId_;
};

}  // namespace sdk
