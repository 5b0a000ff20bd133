#pragma once
// Routines: C++20 coroutines that wait across frames, owned by a component.
//
//   Routine Blink(SpriteRenderer& r) {
//     for (;;) { r.SetVisible(!r.visible()); co_await WaitSeconds{0.5f}; }
//   }
//   StartRoutine(Blink(renderer));
//
// A routine can co_await: NextFrame, EndOfFrame, NextFixedStep, WaitSeconds
// (scaled game time), WaitRealSeconds (unaffected by the time scale),
// WaitUntil / WaitWhile (checked once a frame after Update), another Routine
// (run nested, to its end), a RoutineHandle (another running routine), or an
// AsyncOperation.
//
// g++ 12 destroys some temporaries of a co_await expression twice. The wait
// types here are trivial or tolerate it; for anything else, name the object
// first and co_await the name. Conditions given to WaitUntil as temporaries
// must capture by reference (checked at compile time).

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/util/async_operation.h"

namespace engine {

/// Names one started routine; empty when the routine ended at once or was refused.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

/// Resume in the next frame, after Update.
struct NextFrame {};
/// Resume after this frame has been drawn.
struct EndOfFrame {};
/// Resume after the next physics step.
struct NextFixedStep {};
/// Resume once this many seconds of scaled game time have passed.
struct WaitSeconds {
  float seconds = 0;
};
/// Resume once this many real seconds have passed, whatever the time scale.
struct WaitRealSeconds {
  float seconds = 0;
};
/// Resume on the first frame on which the condition holds.
template <class F>
struct WaitUntil {
  F condition;
};
template <class F>
WaitUntil(F) -> WaitUntil<F>;
/// Resume on the first frame on which the condition no longer holds.
template <class F>
struct WaitWhile {
  F condition;
};
template <class F>
WaitWhile(F) -> WaitWhile<F>;

namespace detail {

enum class WaitKind : std::uint8_t {
  Ready,       // resume at once
  NextFrame,
  EndOfFrame,
  FixedStep,
  ScaledTime,
  RealTime,
  Condition,
  OtherRoutine,
  Child,       // run the nested routine in `child`
};

struct WaitState {
  WaitKind kind = WaitKind::Ready;
  float seconds = 0;
  double until = 0;
  std::int64_t suspendFrame = 0;
  bool suspendedAtEndOfFrame = false;
  std::uint64_t otherRoutine = 0;
  std::function<bool()> condition;
};

struct SuspendAlways {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<>) const noexcept {}
  void await_resume() const noexcept {}
};

}  // namespace detail

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    detail::WaitState wait;
    Handle child;
    Handle parent;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    detail::SuspendAlways await_transform(NextFrame) { return Set(detail::WaitKind::NextFrame); }
    detail::SuspendAlways await_transform(EndOfFrame) { return Set(detail::WaitKind::EndOfFrame); }
    detail::SuspendAlways await_transform(NextFixedStep) { return Set(detail::WaitKind::FixedStep); }
    detail::SuspendAlways await_transform(WaitSeconds w) {
      wait.seconds = w.seconds;
      return Set(detail::WaitKind::ScaledTime);
    }
    detail::SuspendAlways await_transform(WaitRealSeconds w) {
      wait.seconds = w.seconds;
      return Set(detail::WaitKind::RealTime);
    }
    template <class F>
    detail::SuspendAlways await_transform(WaitUntil<F>&& w) {
      static_assert(std::is_trivially_destructible_v<F>,
                    "a temporary WaitUntil must capture by reference; name it first to capture by value");
      wait.condition = std::move(w.condition);
      return Set(detail::WaitKind::Condition);
    }
    template <class F>
    detail::SuspendAlways await_transform(WaitUntil<F>& w) {
      wait.condition = w.condition;
      return Set(detail::WaitKind::Condition);
    }
    template <class F>
    detail::SuspendAlways await_transform(WaitWhile<F>&& w) {
      static_assert(std::is_trivially_destructible_v<F>,
                    "a temporary WaitWhile must capture by reference; name it first to capture by value");
      wait.condition = [c = std::move(w.condition)]() mutable { return !c(); };
      return Set(detail::WaitKind::Condition);
    }
    template <class F>
    detail::SuspendAlways await_transform(WaitWhile<F>& w) {
      wait.condition = [c = w.condition]() mutable { return !c(); };
      return Set(detail::WaitKind::Condition);
    }
    detail::SuspendAlways await_transform(Routine&& nested) {
      child = std::exchange(nested.handle_, {});
      return Set(detail::WaitKind::Child);
    }
    detail::SuspendAlways await_transform(RoutineHandle other) {
      wait.otherRoutine = other.id;
      return Set(detail::WaitKind::OtherRoutine);
    }
    detail::SuspendAlways await_transform(const AsyncOperation& op) {
      wait.condition = [&op] { return op.isDone(); };
      return Set(detail::WaitKind::Condition);
    }
    template <class T>
      requires std::is_base_of_v<AsyncOperation, T>
    detail::SuspendAlways await_transform(const std::shared_ptr<T>& op) {
      wait.condition = [keep = std::shared_ptr<const AsyncOperation>(op)] { return !keep || keep->isDone(); };
      return Set(detail::WaitKind::Condition);
    }

   private:
    detail::SuspendAlways Set(detail::WaitKind kind) {
      wait.kind = kind;
      return {};
    }
  };

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  // Idempotent on purpose: see the note on g++ 12 above.
  ~Routine() { Reset(); }

  /// Hands the coroutine over to the scheduler.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  void Reset() {
    if (handle_) {
      Handle h = std::exchange(handle_, {});
      h.destroy();
    }
  }
  Handle handle_;
};

}  // namespace engine
