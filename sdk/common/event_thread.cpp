// event_thread.cpp: the thread an SDK raises its events on
#include "sdk/common/event_thread.h"

namespace sdk {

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

}  // namespace sdk
