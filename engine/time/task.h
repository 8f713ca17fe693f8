// task.h: asynchronous operations as awaitable tasks that always continue on the main thread
//
//   mv::Task<bool> SignIn() {
//     mv::Completion<int> done;
//     sdk.Login([done](int code) mutable { done.Complete(code); });  // any thread
//     int code = co_await done;                                     // resumes on the main thread
//     co_return code == 0;
//   }
// A Task starts at once and may be dropped: it then finishes on its own and frees itself.
#pragma once
#include <coroutine>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "engine/core/dispatcher.h"
#include "engine/core/log.h"

namespace mv {

// A value produced later, possibly on another thread. Awaiting it always resumes in the main
// thread's next drain, even when the value is already there, so what runs when does not depend
// on how fast another thread answered.
template <class T>
class Completion {
 public:
  Completion() : state_(std::make_shared<State>()) {}

  // Thread-safe; the first completion wins.
  void Complete(T value) const {
    std::coroutine_handle<> waiter;
    {
      std::lock_guard lock(state_->mutex);
      if (state_->value) return;
      state_->value = std::move(value);
      waiter = std::exchange(state_->waiter, nullptr);
    }
    if (waiter) PostToMainThread([waiter] { waiter.resume(); });
  }
  bool IsComplete() const {
    std::lock_guard lock(state_->mutex);
    return state_->value.has_value();
  }

  auto operator co_await() const {
    struct Awaiter {
      std::shared_ptr<typename Completion::State> s;
      bool await_ready() const { return false; }
      void await_suspend(std::coroutine_handle<> h) const {
        {
          std::lock_guard lock(s->mutex);
          if (!s->value) {
            s->waiter = h;
            return;
          }
        }
        PostToMainThread([h] { h.resume(); });
      }
      T await_resume() const { return *s->value; }
    };
    return Awaiter{state_};
  }

 private:
  struct State {
    std::mutex mutex;
    std::optional<T> value;
    std::coroutine_handle<> waiter;
  };
  std::shared_ptr<State> state_;
};

template <class T>
class Task {
 public:
  struct promise_type {
    std::optional<T> value;
    std::coroutine_handle<> continuation;
    bool detached = false;

    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    struct Final {
      bool await_ready() noexcept { return false; }
      // The awaiting coroutine is resumed with a plain call rather than by symmetric
      // transfer, which needs guaranteed tail calls (wasm has them only with -mtail-call).
      // Awaits nest a few deep at most, and nothing here touches the frame after the call:
      // the awaiter may destroy it.
      void await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        promise_type& p = h.promise();
        if (std::coroutine_handle<> next = p.continuation) {
          next.resume();
          return;
        }
        if (p.detached) h.destroy();
      }
      void await_resume() noexcept {}
    };
    Final final_suspend() noexcept { return {}; }
    void return_value(T v) { value = std::move(v); }
    void unhandled_exception() {
      LogError("an asynchronous task threw");
      value = T{};
    }
  };

  Task(Task&& o) noexcept : h_(std::exchange(o.h_, nullptr)) {}
  Task& operator=(Task&&) = delete;
  ~Task() {
    if (!h_) return;
    if (h_.done()) h_.destroy();
    else h_.promise().detached = true;
  }

  bool IsDone() const { return !h_ || h_.done(); }
  // The result once done.
  const std::optional<T>& Result() const { return h_.promise().value; }

  bool await_ready() const { return h_.done(); }
  void await_suspend(std::coroutine_handle<> c) { h_.promise().continuation = c; }
  T await_resume() { return std::move(*h_.promise().value); }

 private:
  explicit Task(std::coroutine_handle<promise_type> h) : h_(h) {}
  std::coroutine_handle<promise_type> h_;
};

}  // namespace mv
