#pragma once
// One node of a chocolate chain: it covers one screw and holds it, and knows
// the nearest screw it could spread to on a plate its screw pins.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"

namespace game {

class Hole;
class HoleLockMoveLine;
class Iron;
class Zidud;

class ZidudChocolateNode : public engine::Component {
 public:
  /// The chocolate's picture.
  engine::Ref<engine::SpriteRenderer> skeltonLock;
  /// The held screw.
  engine::Ref<Zidud> attackZidud;
  /// Guide lines; entry 0 is the one used.
  std::vector<engine::Ref<HoleLockMoveLine>> lineMove;
  bool isBreak = false;
  std::string animClose = "Start2";
  std::string animBreak = "Break";
  /// The target hole (at most one).
  std::vector<engine::Ref<Hole>> listTargetHole;
  /// The node's own hole.
  std::vector<engine::Ref<Hole>> listPrevHole;

  /// Covers a screw.
  void OnInit(Zidud& screw);
  /// Chooses the nearest target, or with `undo` shows the restored one.
  void ShowLine(bool undo);
  /// No target, no line.
  void RemoveTarget();
  /// Breaks: the screw is free, the node is hidden a second later.
  void BreakLock();
  /// The node breaks when `screw` moves: its own, or one sharing a plate with it.
  bool CheckRemoveZidud(const Zidud& screw) const;
  /// The node breaks when `plate` is burnt: it carries both the node's screw and its target's.
  bool CheckRemoveIron(const Iron& plate) const;
  /// Brings a broken node back, holding its screw again.
  void Undo();

 private:
  void PlayClose();
};

}  // namespace game
