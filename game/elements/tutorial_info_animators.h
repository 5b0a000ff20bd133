#pragma once
// The small demonstrations inside the element tutorial's info panels: two lock
// doors opening one after the other, and a moving lock jumping between two
// screws. The panel's demo plays their steps while the panel shows.

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"

namespace game {

/// Two lock doors: both close fast, then door 1 opens, then door 2.
class ZidudSwitchInfo final : public engine::Component {
 public:
  engine::Ref<engine::SkeletonGraphic> scerewLock1, scerewLock2;
  void OnStartAnim();
  void OnChangeZidudLock1();
  void OnChangeZidudLock2();
};

/// A moving lock that jumps from its start to screw 1 and screw 2.
class LockMoveInfo final : public engine::Component {
 public:
  /// Seconds of a jump.
  static constexpr float kJumpSeconds = 0.25f;

  engine::Ref<engine::SkeletonGraphic> skeltonLock;
  engine::Ref<engine::Transform> startTrans, zidudTrans1, zidudTrans2;
  const char* animIdle = "idle";
  const char* animJumbUp = "jump_up";
  const char* animJumbDown = "jump_down";

  void OnStartAnim();
  void OnChangeZidudLock1();
  void OnChangeZidudLock2();

 private:
  void JumpTo(engine::Transform& target);
  void JumpOnto(engine::Transform& screw);
};

/// Plays a panel's demonstration steps, one after another, over and over while the panel shows.
class InfoPanelDemo final : public engine::Component {
 public:
  struct Step {
    float delay = 1;
    std::function<void()> action;
  };
  std::vector<Step> steps;

  void OnEnable() override;

 private:
  engine::Routine Play();
};

}  // namespace game
