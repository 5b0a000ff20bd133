#pragma once
// Tweens, sequences and delayed calls, composed as values and owned by the
// manager of their context. A tween with a target dies with it; killing never
// runs the completion, completing does. Tweens are indexed by target, so a
// target's tweens are paused, resumed and killed together without a scan.
// A callback may also be bound to an owner, as an event handler is: once the
// owner is destroyed it is skipped, while the tween itself plays on with its
// target. Bind a callback that uses an object other than the tween's target.
//
//   DOMove(transform, {0, 2, 0}, 0.5f).SetEase(Ease::OutBack).OnComplete([] { ... });
//   Sequence s = tweens.CreateSequence();
//   s.Append(DOScale(t, 1.2f, 0.1f)).Append(DOScale(t, 1.f, 0.1f)).AppendCallback([] { ... });
//   DOScale(plate, 1.1f, 0.2f).OnComplete(*this, [this] { ... });  // skipped once `this` is gone

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/fwd.h"
#include "engine/tween/ease.h"

namespace engine {

enum class LoopType { Restart, Yoyo };

namespace detail {
struct TweenData;
/// The tweens of one target and whether the target holds them.
struct TargetTweens {
  std::vector<TweenData*> tweens;
  bool paused = false;
};
}  // namespace detail

/// A handle to a tween or sequence; stays safe after the tween is gone.
class Tween {
 public:
  Tween() = default;

  Tween& SetEase(Ease ease);
  Tween& SetEase(EaseFunction ease);
  Tween& SetEase(const AnimationCurve& curve);
  /// Waits this many seconds before starting.
  Tween& SetDelay(float seconds);
  /// Plays `count` times (-1 for ever), restarting or going back and forth.
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  /// True: runs on real time, unaffected by the time scale.
  Tween& SetUpdate(bool realTime);
  /// Dies when this object is destroyed; KillTarget, PauseTarget and ResumeTarget find it by this object.
  Tween& SetTarget(const Object& target);
  /// The end value is an offset from the start value.
  Tween& SetRelative(bool relative = true);
  /// Runs once when it starts, after its delay.
  Tween& OnStart(std::function<void()> callback);
  /// Runs after every update of its value.
  Tween& OnUpdate(std::function<void()> callback);
  /// Runs at the end of every loop but the last.
  Tween& OnStepComplete(std::function<void()> callback);
  /// Runs when it reaches its end, or is killed with `complete`.
  Tween& OnComplete(std::function<void()> callback);
  /// Runs when it dies by completing or being killed (not with its target).
  Tween& OnKill(std::function<void()> callback);
  // The same callbacks bound to `owner`: skipped once the owner is destroyed.
  Tween& OnStart(const Object& owner, std::function<void()> callback);
  Tween& OnUpdate(const Object& owner, std::function<void()> callback);
  Tween& OnStepComplete(const Object& owner, std::function<void()> callback);
  Tween& OnComplete(const Object& owner, std::function<void()> callback);
  Tween& OnKill(const Object& owner, std::function<void()> callback);

  void Pause();
  void Play();
  /// Stops it; with `complete` it first jumps to its end and runs its completion.
  void Kill(bool complete = false);
  /// Jumps to the end and completes (an endless tween to the end of its loop).
  void Complete();

  /// Alive (not yet completed or killed).
  bool IsActive() const;
  /// Alive and neither paused itself nor held by a paused target.
  bool IsPlaying() const;
  /// One loop's duration, or all loops' (-1 if endless), delay excluded.
  float Duration(bool includeLoops = true) const;
  /// Seconds played since the start, delay excluded.
  float Elapsed() const;
  std::uint64_t id() const { return id_; }

 protected:
  friend class TweenManager;
  friend class Sequence;
  Tween(TweenManager* manager, std::uint64_t id) : manager_(manager), id_(id) {}
  detail::TweenData* data() const;

  TweenManager* manager_ = nullptr;
  std::uint64_t id_ = 0;
};

/// A tween made of tweens placed on a timeline.
class Sequence : public Tween {
 public:
  Sequence() = default;

  /// Places the tween at the end of the timeline.
  Sequence& Append(Tween tween);
  /// Places the tween at the start of the last appended one.
  Sequence& Join(Tween tween);
  /// Places the tween at a time.
  Sequence& Insert(float atTime, Tween tween);
  /// Adds this much empty time at the end.
  Sequence& AppendInterval(float seconds);
  /// Adds this much empty time at the start, moving everything later.
  Sequence& PrependInterval(float seconds);
  /// Calls `callback` when the timeline reaches its current end.
  Sequence& AppendCallback(std::function<void()> callback);
  /// Calls `callback` when the timeline reaches `atTime`.
  Sequence& InsertCallback(float atTime, std::function<void()> callback);
  // The same callbacks bound to `owner`: skipped once the owner is destroyed.
  Sequence& AppendCallback(const Object& owner, std::function<void()> callback);
  Sequence& InsertCallback(const Object& owner, float atTime, std::function<void()> callback);

 private:
  friend class TweenManager;
  Sequence(TweenManager* manager, std::uint64_t id) : Tween(manager, id) {}
};

class TweenManager {
 public:
  explicit TweenManager(Context& context);
  ~TweenManager();

  /// Tweens a value from what `get` reads to `end`.
  template <class T>
  Tween To(std::function<T()> get, std::function<void(T)> set, T end, float duration);
  /// Tweens from `from` to `to`, calling `onValue` with each value.
  Tween Float(float from, float to, float duration, std::function<void(float)> onValue);
  /// Calls `callback` after `delay` seconds; real time unless `realTime` is false.
  Tween DelayedCall(float delay, std::function<void()> callback, bool realTime = true);
  /// The same, bound to `owner`: the call is skipped once the owner is destroyed.
  Tween DelayedCall(const Object& owner, float delay, std::function<void()> callback, bool realTime = true);
  Sequence CreateSequence();

  // Per target. Tweens inside a sequence follow their sequence and are not counted.
  /// Kills every tween with this target; returns how many.
  int KillTarget(const Object& target, bool complete = false);
  int KillTarget(ObjectId target, bool complete = false);
  /// Holds every tween of the target, also those it gets while held; returns how many it has.
  int PauseTarget(const Object& target);
  /// Lets the target's tweens play again (a tween paused on its own stays paused); returns how many.
  int ResumeTarget(const Object& target);
  /// Kills every tween.
  int KillAll(bool complete = false);
  /// Tweens alive (sequences count once).
  std::size_t ActiveCount() const;
  bool IsTweening(const Object& target) const;

  /// Frame loop: advances every tween by the frame's scaled or real time.
  void Update(float deltaTime, float unscaledDeltaTime);

  /// The building block of every tween: `capture` runs when the tween starts
  /// (after its delay) and reads start values; `apply` sets the value for an
  /// eased progress (0 to 1, beyond for overshooting eases).
  Tween Create(std::function<void(bool relative)> capture, std::function<void(float)> apply, float duration);

 private:
  friend class Tween;
  friend class Sequence;

  detail::TweenData* Find(std::uint64_t id) const;
  std::unique_ptr<detail::TweenData> TakeRoot(std::uint64_t id);
  void Forget(detail::TweenData& data);
  void Kill(detail::TweenData& data, bool complete);
  void Compact();
  void Index(detail::TweenData& data, ObjectId target);
  void Unindex(detail::TweenData& data);
  // The live top-level tweens of a target, taken as a list so callbacks may change the index.
  std::vector<detail::TweenData*> RootsOf(ObjectId target) const;

  Context& context_;
  std::vector<std::unique_ptr<detail::TweenData>> roots_;
  std::unordered_map<std::uint64_t, detail::TweenData*> byId_;
  // Node-based: a tween keeps a pointer to its target's entry.
  std::unordered_map<ObjectId, detail::TargetTweens> byTarget_;
  std::uint64_t lastId_ = 0;
  int updating_ = 0;
};

/// How a tweened type interpolates and adds (for relative tweens).
template <class T>
struct TweenTraits {
  static T Lerp(const T& a, const T& b, float t) { return a + (b - a) * t; }
  static T Add(const T& a, const T& b) { return a + b; }
};
template <>
struct TweenTraits<Color> {
  static Color Lerp(const Color& a, const Color& b, float t) { return Color::Lerp(a, b, t); }
  static Color Add(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
};

template <class T>
Tween TweenManager::To(std::function<T()> get, std::function<void(T)> set, T end, float duration) {
  struct State {
    T start{}, end{};
  };
  auto state = std::make_shared<State>();
  return Create(
      [state, get = std::move(get), end](bool relative) {
        state->start = get();
        state->end = relative ? TweenTraits<T>::Add(state->start, end) : end;
      },
      [state, set = std::move(set)](float e) { set(TweenTraits<T>::Lerp(state->start, state->end, e)); }, duration);
}

}  // namespace engine
