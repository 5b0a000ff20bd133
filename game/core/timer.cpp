/*
 * Runs a delayed task as a routine on its owner, skips an empty task, and remembers the latest
 * owner.
 */
#include "game/core/timer.h"

namespace game {
namespace {

engine::Routine RunAfter(float delay, Timer::Task task) {
  co_await engine::WaitSeconds{delay};
  if (task) task();
}

}  // namespace

void Timer::Schedule(engine::Component& owner, float delay, Task task) {
  behaviour = &owner;
  owner.StartRoutine(RunAfter(delay, std::move(task)));
}

}  // namespace game
