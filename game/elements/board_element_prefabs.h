#pragma once
// The board elements' looks and objects: the lock door on every screw, the
// switch on every hole, the screw-rope template, and the element controllers
// of the Game scene.

#include "engine/fwd.h"

namespace game {

class GamePlay;
class Hole;
class IronOverlayManager;
class StepElementBuilder;
class UndoManager;
class Zidud;

/// The element controllers the level builder is handed.
struct ElementControllers {
  StepElementBuilder& stepElements;
  IronOverlayManager& plateOverlays;
};

/// The lock door drawn over a screw (hidden until its hole has one).
void AddLockDoor(engine::GameObject& screwObject, Zidud& screw);
/// The switch drawn on a hole (hidden until the hole has one).
void AddHoleSwitch(engine::GameObject& holeObject, Hole& hole);
/// Registers the screw-rope, plate-rope and sticky-bomb templates.
void RegisterBoardElementPrefabs(engine::Context& ctx);
/// The Game scene's element controllers: screw ropes, plate ropes, sticky bombs, overlays with the blocked
/// marker, and the builder's hand on them all; they follow the moves, removals and undos of `board`.
ElementControllers BuildElementControllers(engine::Context& ctx, GamePlay& board, UndoManager& history);

}  // namespace game
