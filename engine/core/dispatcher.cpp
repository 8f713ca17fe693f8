// dispatcher.cpp: the main-thread work queue
#include "engine/core/dispatcher.h"

#include <mutex>
#include <vector>

namespace mv {
namespace {

// Keeps posted work in one vector behind a mutex, filled by PostToMainThread and emptied by
// DrainMainThreadQueue.
std::mutex& QueueMutex() {
  static std::mutex mutex;
  return mutex;
}

std::vector<std::function<void()>>& Queue() {
  static std::vector<std::function<void()>> queue;
  return queue;
}

}  // namespace

void PostToMainThread(std::function<void()> work) {
  std::lock_guard lock(QueueMutex());
  Queue().push_back(std::move(work));
}

void DrainMainThreadQueue() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(QueueMutex());
    // Running the batch after unlocking lets work post more without deadlock; such additions wait
    // for the next drain.
    batch.swap(Queue());
  }
  for (auto& work : batch) work();
}

}  // namespace mv
