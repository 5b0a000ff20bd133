/*
 * Runs tweens frame by frame and groups them into sequences. The manager owns root tweens; handles
 * carry an id and look the data up again on use, so a handle to a freed tween does nothing. Update
 * advances each running root's clock and passes it to ApplyAt, which works out loop and position
 * and either calls the setter or drives a sequence's children through ApplyTimeline, which calls
 * ApplyAt again. Callbacks may create or kill tweens meanwhile: dead ones are just flagged while
 * updating_ is above zero, and Compact frees them afterwards.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/context.h"
#include "engine/core/ref.h"

namespace engine {
namespace detail {

struct SequenceCallback {
  float at;
  std::function<void()> callback;
};

// State of one tween or sequence. A root sits in the manager's list until it is inserted in a
// sequence, which then owns it; the lookup tables hold raw pointers to it, so Forget must run
// before it is freed.
struct TweenData {
  std::uint64_t id = 0;
  TweenData* parent = nullptr;  // the sequence that owns it, if any

  float duration = 0;  // one loop, without delay
  float delay = 0;
  int loops = 1;       // -1: endless
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  EaseFunction customEase;
  bool realTime = false;
  bool relative = false;
  ObjectId target;
  bool hasTarget = false;
  TargetTweens* targetEntry = nullptr;  // its entry in the manager's index by target

  // Called once, at the start, with the relative flag; apply then gets eased progress, which may
  // leave 0..1.
  std::function<void(bool)> capture;
  std::function<void(float)> apply;
  std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

  // Sequences.
  bool isSequence = false;
  std::vector<std::unique_ptr<TweenData>> children;
  std::vector<float> childAt;
  std::vector<SequenceCallback> callbacks;
  float lastAppendStart = 0;

  // Play state.
  float elapsed = 0;        // since creation, delay included
  // Holds the time last given to ApplyAt, delay and earlier loops included; -1 means none yet.
  float lastPosition = -1;  // last position applied within a loop (sequences: timeline time)
  int lastLoop = 0;
  bool started = false;
  bool paused = false;
  bool killed = false;
  bool completed = false;

  // The delay counts once, not per loop: delay 1, duration 2 and 3 loops give 7.
  float TotalDuration() const {  // delay + all loops; infinite when endless
    if (loops < 0) return std::numeric_limits<float>::infinity();
    return delay + duration * static_cast<float>(loops);
  }
  float Eased(float p) const {
    if (isSequence) return p;
    return customEase ? customEase(p) : Evaluate(ease, p);
  }
};

bool IsRelativeFlag(const TweenData& data) { return data.relative; }

namespace {

// A tween whose target was destroyed dies silently: its setters would touch a freed object.
bool TargetGone(TweenData& d) {
  if (!d.hasTarget || Object::Find(d.target)) return false;
  d.killed = true;
  return true;
}

void Start(TweenData& d) {
  if (d.started) return;
  // Set before the callbacks, so one that leads back here cannot capture twice.
  d.started = true;
  if (d.capture) d.capture(d.relative);
  if (d.onStart) d.onStart();
}

void ApplyAt(TweenData& d, float time);

/// Places a sequence's timeline at `t` (0..duration), moving forward from `from`.
void ApplyTimeline(TweenData& seq, float from, float t) {
  const bool forward = t >= from;
  const std::size_t n = seq.children.size();
  for (std::size_t k = 0; k < n; ++k) {
    // Playing backward visits children last to first, so where two drive the same value the
    // earlier one writes last and wins.
    const std::size_t i = forward ? k : n - 1 - k;
    TweenData& child = *seq.children[i];
    if (child.killed || TargetGone(child)) continue;
    const float local = t - seq.childAt[i];
    if (local < 0 && !child.started) continue;  // not reached yet
    // A frame that jumps past a child's end still applies its final value: start 1, length 0.5 and
    // t = 2 give 1, clamped to 0.5. When playback backs up before a started child, the child is
    // placed at 0.
    const float clamped = std::clamp(local, 0.f, child.TotalDuration());
    if (child.started && clamped == child.lastPosition) continue;  // nothing moved
    ApplyAt(child, clamped);
  }
  // The interval is open at from and closed at t, so successive frames within a loop run a
  // callback once; backward play runs none.
  if (forward)
    for (auto& cb : seq.callbacks)
      if (cb.at > from && cb.at <= t) cb.callback();
}

/// Places a tween at `time` seconds since its creation (delay included).
void ApplyAt(TweenData& d, float time) {
  // Read before it is overwritten: the sequence branch needs the old time to know which callbacks
  // were passed.
  const float previous = d.lastPosition;
  d.lastPosition = time;
  if (time < d.delay) return;
  Start(d);
  const float t = time - d.delay;
  const float dur = d.duration;
  int loop = 0;
  float local = dur;
  if (dur > 0) {
    // Duration 2 with 3 loops: t = 5 gives loop 2, local 1. At t = 6 the quotient is 3, so the
    // branch below holds it at the end of loop 2 rather than the start of a fourth.
    loop = static_cast<int>(std::floor(t / dur));
    local = t - static_cast<float>(loop) * dur;
    if (d.loops >= 0 && loop >= d.loops) {
      loop = d.loops - 1;
      local = dur;
    }
  } else if (d.loops > 0) {
    loop = d.loops - 1;
  }
  const bool backward = d.loopType == LoopType::Yoyo && (loop % 2 == 1);
  float position = local;  // seconds into the loop
  // An odd yoyo loop runs from the end: duration 2 at t = 2.5 gives loop 1, local 0.5, position
  // 1.5.
  if (backward) position = dur - local;

  if (d.isSequence) {
    // Where the timeline was: in this loop, or its start in the play direction
    // (so a restarted loop runs its callbacks again).
    float prevPos = backward ? dur : -1.f;
    // The old time is usable only within the same loop. Otherwise -1 stands in going forward, so
    // callbacks at 0 run too.
    if (previous >= d.delay && loop == d.lastLoop) {
      const float prevLocal = previous - d.delay - static_cast<float>(loop) * dur;
      prevPos = backward ? dur - prevLocal : prevLocal;
    }
    ApplyTimeline(d, prevPos, position);
  } else if (d.apply) {
    // A zero-length tween goes straight to progress 1, avoiding a division by zero.
    d.apply(d.Eased(dur > 0 ? position / dur : 1.f));
  }
  if (d.onUpdate) d.onUpdate();
  if (loop != d.lastLoop && d.onStepComplete) d.onStepComplete();
  d.lastLoop = loop;
}

}  // namespace
}  // namespace detail

using detail::TweenData;

namespace {

// An empty callback stays empty: binding "no callback" must not make one.
std::function<void()> Bound(const Object& owner, std::function<void()> callback) {
  if (!callback) return nullptr;
  return BoundTo(owner, std::move(callback));
}

}  // namespace

// ---------------------------------------------------------------- handles

TweenData* Tween::data() const { return manager_ ? manager_->Find(id_) : nullptr; }

Tween& Tween::SetEase(Ease ease) {
  if (auto* d = data()) {
    d->ease = ease;
    // A custom ease wins in Eased, so it must go for the named one to take effect.
    d->customEase = nullptr;
  }
  return *this;
}
Tween& Tween::SetEase(EaseFunction ease) {
  if (auto* d = data()) d->customEase = std::move(ease);
  return *this;
}
Tween& Tween::SetEase(const AnimationCurve& curve) {
  // The closure copies the curve, so the caller's need not outlive the tween.
  return SetEase(EaseFunction([curve](float t) { return curve.Evaluate(t); }));
}
Tween& Tween::SetDelay(float seconds) {
  // Insert reads a child's total length once, so delay and loops must be set before adding the
  // tween to a sequence.
  if (auto* d = data()) d->delay = std::max(0.f, seconds);
  return *this;
}
Tween& Tween::SetLoops(int count, LoopType type) {
  if (auto* d = data()) {
    d->loops = count < 0 ? -1 : std::max(1, count);
    d->loopType = type;
  }
  return *this;
}
Tween& Tween::SetUpdate(bool realTime) {
  if (auto* d = data()) d->realTime = realTime;
  return *this;
}
Tween& Tween::SetTarget(const Object& target) {
  if (auto* d = data()) manager_->Index(*d, target.id());
  return *this;
}
Tween& Tween::SetRelative(bool relative) {
  if (auto* d = data()) d->relative = relative;
  return *this;
}
Tween& Tween::OnStart(std::function<void()> cb) {
  if (auto* d = data()) d->onStart = std::move(cb);
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> cb) {
  if (auto* d = data()) d->onUpdate = std::move(cb);
  return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> cb) {
  if (auto* d = data()) d->onStepComplete = std::move(cb);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> cb) {
  if (auto* d = data()) d->onComplete = std::move(cb);
  return *this;
}
Tween& Tween::OnKill(std::function<void()> cb) {
  if (auto* d = data()) d->onKill = std::move(cb);
  return *this;
}

Tween& Tween::OnStart(const Object& owner, std::function<void()> cb) { return OnStart(Bound(owner, std::move(cb))); }
Tween& Tween::OnUpdate(const Object& owner, std::function<void()> cb) { return OnUpdate(Bound(owner, std::move(cb))); }
Tween& Tween::OnStepComplete(const Object& owner, std::function<void()> cb) {
  return OnStepComplete(Bound(owner, std::move(cb)));
}
Tween& Tween::OnComplete(const Object& owner, std::function<void()> cb) {
  return OnComplete(Bound(owner, std::move(cb)));
}
Tween& Tween::OnKill(const Object& owner, std::function<void()> cb) { return OnKill(Bound(owner, std::move(cb))); }

void Tween::Pause() {
  if (auto* d = data()) d->paused = true;
}
void Tween::Play() {
  // Clears the tween's own pause only; one set by PauseTarget stays.
  if (auto* d = data()) d->paused = false;
}
void Tween::Kill(bool complete) {
  if (auto* d = data()) {
    manager_->Kill(*d, complete);
    manager_->Compact();
  }
}
void Tween::Complete() { Kill(true); }

bool Tween::IsActive() const {
  const TweenData* d = data();
  return d && !d->killed && !d->completed;
}
bool Tween::IsPlaying() const {
  const TweenData* d = data();
  // A pause on the target holds roots only, since a child is driven by its sequence.
  const bool heldByTarget = d && !d->parent && d->targetEntry && d->targetEntry->paused;
  return d && !d->killed && !d->completed && !d->paused && !heldByTarget;
}
float Tween::Duration(bool includeLoops) const {
  const TweenData* d = data();
  if (!d) return 0;
  if (!includeLoops) return d->duration;
  return d->loops < 0 ? -1.f : d->duration * static_cast<float>(d->loops);
}
float Tween::Elapsed() const {
  const TweenData* d = data();
  return d ? std::max(0.f, d->elapsed - d->delay) : 0.f;
}

// ---------------------------------------------------------------- sequences

Sequence& Sequence::Insert(float atTime, Tween tween) {
  TweenData* seq = data();
  if (!seq || !tween.manager_) return *this;
  // Moves ownership from the root list to the sequence. A tween that has started, ended or joined
  // a sequence gives null here, and this sequence stays as it was.
  std::unique_ptr<TweenData> child = manager_->TakeRoot(tween.id_);
  if (!child) return *this;
  child->parent = seq;
  child->loops = std::max(child->loops, 1);  // an endless child would never let the sequence end
  seq->lastAppendStart = atTime;
  // An insert inside the present length does not shorten it. A 2 s child with 0.5 s delay, placed
  // at 1, ends at 3.5.
  seq->duration = std::max(seq->duration, atTime + child->TotalDuration());
  seq->childAt.push_back(atTime);
  seq->children.push_back(std::move(child));
  return *this;
}

Sequence& Sequence::Append(Tween tween) {
  const TweenData* seq = data();
  return seq ? Insert(seq->duration, tween) : *this;
}

Sequence& Sequence::Join(Tween tween) {
  const TweenData* seq = data();
  return seq ? Insert(seq->lastAppendStart, tween) : *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  // lastAppendStart stays, so a Join after the interval still lines up with the last tween.
  if (auto* seq = data()) seq->duration += std::max(0.f, seconds);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (auto* seq = data()) {
    seconds = std::max(0.f, seconds);
    for (float& at : seq->childAt) at += seconds;
    for (auto& cb : seq->callbacks) cb.at += seconds;
    seq->duration += seconds;
    seq->lastAppendStart += seconds;
  }
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  const TweenData* seq = data();
  return seq ? InsertCallback(seq->duration, std::move(callback)) : *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
  if (auto* seq = data()) {
    seq->callbacks.push_back({atTime, std::move(callback)});
    // Stretches the sequence to the callback, or the timeline would end before reaching it.
    seq->duration = std::max(seq->duration, atTime);
  }
  return *this;
}

Sequence& Sequence::AppendCallback(const Object& owner, std::function<void()> callback) {
  return AppendCallback(Bound(owner, std::move(callback)));
}

Sequence& Sequence::InsertCallback(const Object& owner, float atTime, std::function<void()> callback) {
  return InsertCallback(atTime, Bound(owner, std::move(callback)));
}

// ---------------------------------------------------------------- manager

TweenManager::TweenManager(Context& context) : context_(context) {}
// Defined where TweenData is complete, as unique_ptr needs that to delete it. No onKill runs here.
TweenManager::~TweenManager() = default;

Tween TweenManager::Create(std::function<void(bool)> capture, std::function<void(float)> apply, float duration) {
  auto d = std::make_unique<TweenData>();
  // Ids only count up, so an old handle cannot find a newer tween.
  d->id = ++lastId_;
  d->duration = std::max(0.f, duration);
  d->capture = std::move(capture);
  d->apply = std::move(apply);
  byId_[d->id] = d.get();
  roots_.push_back(std::move(d));
  return Tween(this, lastId_);
}

Tween TweenManager::Float(float from, float to, float duration, std::function<void(float)> onValue) {
  return Create(nullptr, [from, to, onValue = std::move(onValue)](float e) { onValue(from + (to - from) * e); },
                duration);
}

Tween TweenManager::DelayedCall(float delay, std::function<void()> callback, bool realTime) {
  // With no duration the total equals the delay, so onComplete fires when it has passed. Killing
  // with complete runs the callback early.
  Tween t = Create(nullptr, nullptr, 0);
  t.SetDelay(delay).SetUpdate(realTime).SetEase(Ease::Linear).OnComplete(std::move(callback));
  return t;
}

Tween TweenManager::DelayedCall(const Object& owner, float delay, std::function<void()> callback, bool realTime) {
  return DelayedCall(delay, Bound(owner, std::move(callback)), realTime);
}

Sequence TweenManager::CreateSequence() {
  Tween t = Create(nullptr, nullptr, 0);
  TweenData* d = Find(t.id());
  d->isSequence = true;
  return Sequence(this, t.id());
}

TweenData* TweenManager::Find(std::uint64_t id) const {
  auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : it->second;
}

std::unique_ptr<TweenData> TweenManager::TakeRoot(std::uint64_t id) {
  // Moving out leaves a null slot, so indexes used by a running loop stay valid; Compact removes
  // it later. The id still finds the child, whose address does not change.
  for (auto& r : roots_)
    if (r && r->id == id && !r->killed && !r->completed && !r->started) return std::move(r);
  return nullptr;
}

void TweenManager::Forget(TweenData& d) {
  byId_.erase(d.id);
  Unindex(d);
  // Children go with their sequence, so their handles must stop finding them too.
  for (auto& c : d.children) Forget(*c);
}

void TweenManager::Index(TweenData& d, ObjectId target) {
  Unindex(d);
  d.target = target;
  d.hasTarget = true;
  // The entry is shared by the target's tweens: one added while it is paused is held as well.
  d.targetEntry = &byTarget_[target];
  d.targetEntry->tweens.push_back(&d);
}

void TweenManager::Unindex(TweenData& d) {
  if (!d.targetEntry) return;
  std::erase(d.targetEntry->tweens, &d);
  if (d.targetEntry->tweens.empty()) byTarget_.erase(d.target);  // its pause goes with its last tween
  d.targetEntry = nullptr;
}

std::vector<TweenData*> TweenManager::RootsOf(ObjectId target) const {
  // A copy, so callers can run callbacks that change the index while walking it.
  std::vector<TweenData*> found;
  auto it = byTarget_.find(target);
  if (it == byTarget_.end()) return found;
  for (TweenData* d : it->second.tweens)
    if (!d->parent && !d->killed && !d->completed) found.push_back(d);
  return found;
}

void TweenManager::Kill(TweenData& d, bool complete) {
  if (d.killed || d.completed) return;
  if (d.parent) return;  // a sequence's child lives and dies with the sequence
  if (detail::TargetGone(d)) return;  // completing would set a value on the freed target
  ++updating_;  // callbacks may kill more; nothing is freed until we are out
  if (complete) {
    // An endless total is infinity, which gives no usable loop number, so the end of the current
    // loop is taken.
    const float end = d.loops < 0 ? d.delay + d.duration * static_cast<float>(d.lastLoop + 1) : d.TotalDuration();
    detail::ApplyAt(d, end);
    // Set before onComplete, so a Kill from inside it returns at once.
    d.completed = true;
    if (d.onComplete) d.onComplete();
  }
  d.killed = true;
  if (d.onKill) d.onKill();
  --updating_;
}

int TweenManager::KillTarget(const Object& target, bool complete) { return KillTarget(target.id(), complete); }

int TweenManager::KillTarget(ObjectId target, bool complete) {
  ++updating_;  // nothing is freed while callbacks run
  const std::vector<TweenData*> tweens = RootsOf(target);
  for (TweenData* d : tweens) Kill(*d, complete);
  --updating_;
  Compact();
  return static_cast<int>(tweens.size());
}

int TweenManager::PauseTarget(const Object& target) {
  auto it = byTarget_.find(target.id());
  if (it == byTarget_.end()) return 0;
  // Held on the entry, not the tweens, so their own pause flags are untouched. A target without
  // tweens has no entry, and nothing is remembered for it.
  it->second.paused = true;
  return static_cast<int>(RootsOf(target.id()).size());
}

int TweenManager::ResumeTarget(const Object& target) {
  auto it = byTarget_.find(target.id());
  if (it == byTarget_.end()) return 0;
  it->second.paused = false;
  return static_cast<int>(RootsOf(target.id()).size());
}

int TweenManager::KillAll(bool complete) {
  int n = 0;
  ++updating_;
  // Fixed before callbacks run, so tweens they create survive; indexing also withstands the vector
  // growing.
  const std::size_t count = roots_.size();
  for (std::size_t i = 0; i < count; ++i) {
    TweenData* d = roots_[i].get();
    if (d && !d->killed && !d->completed) {
      Kill(*d, complete);
      ++n;
    }
  }
  --updating_;
  Compact();
  return n;
}

std::size_t TweenManager::ActiveCount() const {
  return static_cast<std::size_t>(std::count_if(roots_.begin(), roots_.end(), [](const auto& d) {
    return d && !d->killed && !d->completed;
  }));
}

bool TweenManager::IsTweening(const Object& target) const { return !RootsOf(target.id()).empty(); }

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
  ++updating_;
  const std::size_t count = roots_.size();  // tweens made by callbacks start next frame
  for (std::size_t i = 0; i < count; ++i) {
    TweenData* d = roots_[i].get();
    if (!d || d->killed || d->completed || detail::TargetGone(*d)) continue;  // paused ones die with their target too
    // A held tween's clock stands still, so it resumes where it stopped.
    if (d->paused || (d->targetEntry && d->targetEntry->paused)) continue;
    d->elapsed += d->realTime ? unscaledDeltaTime : deltaTime;
    const float total = d->TotalDuration();
    const bool done = d->elapsed >= total;
    // Overshoot is cut to the exact end: duration 1 reached at 1.03 is applied at 1.
    detail::ApplyAt(*d, done ? total : d->elapsed);
    // A callback in ApplyAt may have killed it, and Kill has then run the end callbacks itself.
    if (done && !d->killed) {
      d->completed = true;
      if (d->onComplete) d->onComplete();
      if (d->onKill) d->onKill();
    }
  }
  --updating_;
  Compact();
}

void TweenManager::Compact() {
  // Loops further up still hold raw pointers and indexes into roots_.
  if (updating_ > 0) return;
  auto dead = [](const std::unique_ptr<TweenData>& d) { return !d || d->killed || d->completed; };
  // The lookup tables must lose their raw pointers before the erase frees the data.
  for (auto& d : roots_)
    if (d && dead(d)) Forget(*d);
  std::erase_if(roots_, dead);
}

}  // namespace engine
