#pragma once
// Covers the board until the level's countdown runs, so a tap made while the
// level is still coming up never moves a screw. It steps aside in the frame
// the countdown starts, so the player's first tap on the running level
// reaches the board instead of only clearing the cover.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer_events.h"

namespace game {

class FormGame;

class BlockInputIngameControl final : public engine::Component, public engine::PointerDownHandler {
 public:
  /// The level screen whose countdown lifts the cover; taken from the shell when empty.
  engine::Ref<FormGame> formGame;

  /// A touch on the cover: hides it once the countdown runs, else leaves it up.
  void TouchAction();

  void OnPointerDown(const engine::PointerEventData&) override { TouchAction(); }
  void LateUpdate() override { TouchAction(); }
};

}  // namespace game
