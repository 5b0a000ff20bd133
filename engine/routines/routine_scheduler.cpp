/*
 * Runs coroutines from wait to wait: Start takes a routine to its first wait, and each Resume pass
 * steps the entries whose wait is over in that phase. An entry holds a chain of coroutine frames
 * linked by parent, root to leaf, and Step resumes the leaf. Cancelling a routine that is on the
 * stack only marks it; Step destroys its frames once control returns. Finished entries stay in
 * entries_ until Compact runs with no Step active.
 */
#include "engine/routines/routine_scheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/component.h"
#include "engine/time/time.h"
#include "engine/util/log.h"

namespace engine {

using detail::WaitKind;

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : entries_)
    if (!e->finished) DestroyChain(*e);
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  auto entry = std::make_unique<Entry>(Entry{++lastId_, owner.id(), h, h});
  // Entries live on the heap, so this reference survives entries_ growing when the routine starts
  // another one during Step.
  Entry& e = *entry;
  entries_.push_back(std::move(entry));
  Step(e);
  return e.finished ? RoutineHandle{} : RoutineHandle{e.id};
}

void RoutineScheduler::Step(Entry& e) {
  e.running = true;
  ++resumeDepth_;
  // Loops so that entering a nested routine, or returning from one, continues at once instead of
  // costing a frame.
  for (;;) {
    Routine::Handle h = e.leaf;
    h.resume();
    // The routine may have stopped itself during resume; its frames are then destroyed below,
    // whatever it was about to wait for.
    if (e.cancelled) break;
    auto& promise = h.promise();
    if (promise.error) {
      try {
        // An error in a nested routine ends the whole chain: it is logged here and not rethrown
        // into the parent.
        std::rethrow_exception(std::exchange(promise.error, {}));
      } catch (const std::exception& ex) {
        log::Error("Routine stopped by an exception: {}", ex.what());
      } catch (...) {
        log::Error("Routine stopped by an unknown exception");
      }
      e.cancelled = true;
      break;
    }
    if (h.done()) {
      if (h == e.root) {
        h.destroy();
        e.root = e.leaf = {};
        e.finished = true;
        break;
      }
      // Read before destroy, because the promise lives inside the frame.
      Routine::Handle parent = promise.parent;
      h.destroy();
      parent.promise().child = {};
      parent.promise().wait.kind = WaitKind::Ready;
      e.leaf = parent;
      continue;
    }
    auto& wait = promise.wait;
    if (wait.kind == WaitKind::Child) {
      Routine::Handle child = promise.child;
      child.promise().parent = h;
      e.leaf = child;
      continue;
    }
    wait.suspendFrame = time_.frameCount;
    wait.suspendedAtEndOfFrame = inEndOfFrame_;
    // Counted from the moment of suspension: 0.5 seconds awaited at time 10 ends at 10.5.
    if (wait.kind == WaitKind::ScaledTime) wait.until = time_.time + wait.seconds;
    if (wait.kind == WaitKind::RealTime) wait.until = time_.unscaledTime + wait.seconds;
    break;
  }
  --resumeDepth_;
  e.running = false;
  if (e.cancelled) {
    DestroyChain(e);
    e.finished = true;
  }
}

bool RoutineScheduler::IsReady(const Entry& e, Phase phase) const {
  const auto& wait = e.leaf.promise().wait;
  // Waits checked after Update cannot end in the frame they began, so even WaitSeconds{0} lasts
  // until the next frame.
  const bool laterFrame = time_.frameCount > wait.suspendFrame;
  switch (wait.kind) {
    case WaitKind::FixedStep:
      return phase == Phase::FixedStep;
    case WaitKind::EndOfFrame:
      // A wait begun earlier in the frame ends in this frame's pass; one begun during the pass
      // needs a later frame.
      return phase == Phase::EndOfFrame && (!wait.suspendedAtEndOfFrame || laterFrame);
    case WaitKind::Ready:
      return true;
    case WaitKind::Child:
      return false;
    default:
      break;
  }
  if (phase != Phase::AfterUpdate || !laterFrame) return false;
  switch (wait.kind) {
    case WaitKind::NextFrame:
      return true;
    case WaitKind::ScaledTime:
      return time_.time >= wait.until;
    case WaitKind::RealTime:
      return time_.unscaledTime >= wait.until;
    case WaitKind::Condition:
      return !wait.condition || wait.condition();
    case WaitKind::OtherRoutine:
      // An empty handle or one whose routine has ended counts as not running, so awaiting it ends
      // at the next check.
      return !IsRunning(RoutineHandle{wait.otherRoutine});
    default:
      return false;
  }
}

void RoutineScheduler::Resume(Phase phase) {
  inEndOfFrame_ = phase == Phase::EndOfFrame;
  const std::size_t count = entries_.size();  // routines started now wait for their own first wait
  for (std::size_t i = 0; i < count; ++i) {
    Entry& e = *entries_[i];
    if (e.finished || e.cancelled || e.running) continue;
    if (!Object::Find(e.owner)) {  // owner gone without telling us
      Cancel(e);
      continue;
    }
    if (IsReady(e, phase)) Step(e);
  }
  inEndOfFrame_ = false;
  // Compact does nothing while a Step is active, so a Stop called by a routine cannot shift the
  // indices of the loop above; what finished is erased here.
  Compact();
}

void RoutineScheduler::ResumeAfterFixedStep() { Resume(Phase::FixedStep); }
void RoutineScheduler::ResumeAfterUpdate() { Resume(Phase::AfterUpdate); }
void RoutineScheduler::ResumeAtEndOfFrame() { Resume(Phase::EndOfFrame); }

void RoutineScheduler::Cancel(Entry& e) {
  if (e.finished) return;
  e.cancelled = true;
  if (e.running) return;  // its Step destroys it once the frame suspends
  DestroyChain(e);
  e.finished = true;
}

void RoutineScheduler::DestroyChain(Entry& e) {
  // Innermost first: a parent frame never outlives the child it awaits.
  for (Routine::Handle h = e.leaf; h;) {
    Routine::Handle parent = h.promise().parent;
    h.destroy();
    h = parent;
  }
  e.root = e.leaf = {};
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (Entry* e = FindEntry(handle.id)) Cancel(*e);
  Compact();
}

void RoutineScheduler::StopAllOwnedBy(const Component& owner) {
  for (auto& e : entries_)
    if (e->owner == owner.id()) Cancel(*e);
  Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  const Entry* e = FindEntry(handle.id);
  // A cancelled routine counts as stopped at once, even while its frames wait for Step to destroy
  // them.
  return e && !e->finished && !e->cancelled;
}

std::size_t RoutineScheduler::RunningCount() const {
  return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                [](const auto& e) { return !e->finished && !e->cancelled; }));
}

RoutineScheduler::Entry* RoutineScheduler::FindEntry(std::uint64_t id) const {
  if (id == 0) return nullptr;
  // Entries stay in start order, so ids are sorted.
  auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                             [](const std::unique_ptr<Entry>& e, std::uint64_t v) { return e->id < v; });
  // The search gives the first id not below the wanted one: with ids 3, 5 and 8, looking for 6
  // lands on 8, hence the equality test.
  return it != entries_.end() && (*it)->id == id ? it->get() : nullptr;
}

void RoutineScheduler::Compact() {
  if (resumeDepth_ > 0) return;  // a Step up the stack still holds an entry
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->finished; });
}

}  // namespace engine
