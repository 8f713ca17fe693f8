// coroutine.h: timed sequences as C++20 coroutines, started on a component
//
//   mv::Coroutine Blink() { Hide(); co_await mv::WaitForSeconds{1}; Show(); }
//   StartCoroutine(this, Blink());
//
// Starting one runs it at once up to its first wait. A sequence ends when its component is
// destroyed or its object becomes hidden; WaitForSeconds counts scaled game time from the wait
// and resumes in the first frame whose time reaches it; NextFrame resumes in the next frame.
// The sequences of a held component (Component::SetTimeHeld) wait, the time held left out.
#pragma once
#include <coroutine>
#include <exception>
#include <memory>

namespace mv {

class Component;

struct WaitForSeconds {
  double seconds;
};
struct NextFrame {};

// What a suspended sequence waits for.
struct WaitState {
  enum class Kind { None, Frame, Seconds } kind = Kind::None;
  long afterFrame = 0;  // resumes only in a frame later than this
  double until = 0;
};

class Coroutine {
 public:
  struct promise_type {
    WaitState wait;
    Coroutine get_return_object() {
      return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    std::suspend_always await_transform(WaitForSeconds w);
    std::suspend_always await_transform(NextFrame);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Coroutine() = default;
  explicit Coroutine(Handle h) : handle_(h) {}
  Coroutine(Coroutine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
  Coroutine& operator=(Coroutine&& o) noexcept;
  ~Coroutine();
  Handle Release() { Handle h = handle_; handle_ = nullptr; return h; }

 private:
  Handle handle_;
};

// A handle to a running sequence, for StopCoroutine.
struct CoroutineId {
  unsigned long value = 0;
  explicit operator bool() const { return value != 0; }
};

CoroutineId StartCoroutine(Component* owner, Coroutine routine);
void StopCoroutine(CoroutineId id);
// Whether the sequence started with `id` is still waiting to go on.
bool CoroutineRunning(CoroutineId id);
void StopAllCoroutines(Component* owner);
// Resumes what is due (phase 5 of a frame).
void ResumeCoroutines();
// Ends every sequence of a component (its object was hidden or destroyed).
void EndCoroutinesOf(const Component* owner);
int RunningCoroutineCount();
void ResetCoroutines();

}  // namespace mv
