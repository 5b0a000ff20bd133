#pragma once
// A chocolate group: a chain of nodes that grows one node onto its chosen
// target after every forward move, breaks where the player moves next to it,
// and comes back as it was on undo.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "game/board/i_base_unit_undo.h"

namespace game {

class Hole;
class Iron;
class Zidud;
class ZidudChocolateNode;

/// A group as it stood before a move.
struct ZidudChocolateUndoModel {
  bool isBreak = false;
  std::vector<engine::Ref<ZidudChocolateNode>> listZidudNode;
  engine::Ref<ZidudChocolateNode> nodeSelect;
  std::vector<bool> listZidudNodeBreak;
  std::vector<engine::Ref<Hole>> nodeSelectTargets;
};

class ZidudChocolateItem : public engine::Component, public IBaseUnitUndo {
 public:
  /// Every node is a copy of this prefab, placed under the group.
  std::string nodeTemplate = "ZidudChocolateNode";
  /// The unbroken nodes in the order they were made.
  std::vector<engine::Ref<ZidudChocolateNode>> listZidudNode;
  /// Group-wide stop; nothing in play sets it.
  bool isBreak = false;
  std::vector<ZidudChocolateUndoModel> zidudChocolateUndoModels;
  /// The node that grows next.
  engine::Ref<ZidudChocolateNode> nodeSelect;

  /// Makes the group's nodes on these screws, in order.
  void OnInitListNode(const std::vector<Zidud*>& screws);
  void OnMoveItem(std::int32_t moveCount, std::int32_t delta);
  /// A screw moves: the nodes it touches break, and the group does not grow this move.
  void OnChangeZidudOnHole(Zidud& screw);
  /// A plate was burnt away.
  void RecheckAffterDeleteIron(Iron& plate);
  void AddDataUndo() override;
  void UnDo() override;

  void OnDisable() override;

 private:
  engine::Routine Register();
  ZidudChocolateNode* MakeNode(Zidud& screw);
  void Select();
  void Drop(ZidudChocolateNode& node);
};

}  // namespace game
