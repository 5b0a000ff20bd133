#pragma once
// Runs the routines of one context: resumes each in its frame-loop phase.
//
// Nested routines are run by a trampoline (no symmetric transfer), so deep
// nesting never grows the native stack and works under any optimisation level.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"

namespace engine {

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : time_(time) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  /// Runs the routine until its first wait; returns an empty handle if it ended there.
  RoutineHandle Start(Component& owner, Routine routine);
  /// Stops one routine; unknown and finished handles are ignored.
  void Stop(RoutineHandle handle);
  /// Stops every routine owned by this component.
  void StopAllOwnedBy(const Component& owner);
  bool IsRunning(RoutineHandle handle) const;
  std::size_t RunningCount() const;

  /// Frame-loop phases.
  void ResumeAfterFixedStep();
  void ResumeAfterUpdate();
  void ResumeAtEndOfFrame();

 private:
  struct Entry {
    std::uint64_t id;
    ObjectId owner;
    Routine::Handle root;
    Routine::Handle leaf;
    bool running = false;
    bool cancelled = false;
    bool finished = false;
  };

  enum class Phase { FixedStep, AfterUpdate, EndOfFrame };

  void Step(Entry& entry);
  bool IsReady(const Entry& entry, Phase phase) const;
  void Resume(Phase phase);
  void Cancel(Entry& entry);
  static void DestroyChain(Entry& entry);
  void Compact();
  Entry* FindEntry(std::uint64_t id) const;

  const Time& time_;
  std::vector<std::unique_ptr<Entry>> entries_;
  std::uint64_t lastId_ = 0;
  int resumeDepth_ = 0;
  bool inEndOfFrame_ = false;
};

}  // namespace engine
