/*
 * Keeps a group of chocolate nodes that sit on screws and spread as moves are spent. Select picks
 * one node with a target as the grower; after a move, a delayed call makes a node on the screw in
 * the grower's first target hole and selects again. Changes to screws and plates drop nodes
 * through Drop. AddDataUndo pushes snapshots of the list and the selection, and UnDo pops the
 * latest and rebuilds the state from it.
 */
#include "game/elements/zidud_chocolate_item.h"

#include <algorithm>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/tween/tween_manager.h"
#include "game/board/game_play.h"
#include "game/board/hole.h"
#include "game/board/undo_manager.h"
#include "game/board/zidud.h"
#include "game/elements/zidud_chocolate_node.h"

namespace game {
namespace {

constexpr float kGrowDelay = 0.25f;
constexpr float kGrownLinger = 1;
constexpr int kSelectRange = 100;

}  // namespace

void ZidudChocolateItem::OnInitListNode(const std::vector<Zidud*>& screws) {
  StartRoutine(Register());
  if (UndoManager* history = UndoManager::Ins.get()) {
    history->BaseUnitUndos().push_back(UndoUnitRef(*this));
    AddDataUndo();
  }
  for (const auto& ref : listZidudNode)
    if (ZidudChocolateNode* node = ref.get()) context().Destroy(node->gameObject());
  listZidudNode.clear();
  for (Zidud* screw : screws) MakeNode(*screw);
  Select();
}

engine::Routine ZidudChocolateItem::Register() {
  // Moves and screw changes raised before the second frame end do not reach the group, as it has
  // not subscribed yet.
  co_await engine::EndOfFrame{};
  co_await engine::EndOfFrame{};
  if (UndoManager* history = UndoManager::Ins.get())
    history->OnMoveItem.Set(this, [this](std::int32_t count, std::int32_t delta) { OnMoveItem(count, delta); });
  if (GamePlay* board = GamePlay::instance.get())
    board->OnChanceZidudDelegate.Set(this, [this](Zidud& screw) { OnChangeZidudOnHole(screw); });
}

// The subscribed lambdas hold a bare this pointer, so they must be removed under the same owner
// that Register used.
void ZidudChocolateItem::OnDisable() {
  if (UndoManager* history = UndoManager::Ins.get()) history->OnMoveItem.RemoveAll(this);
  if (GamePlay* board = GamePlay::instance.get()) board->OnChanceZidudDelegate.RemoveAll(this);
}

ZidudChocolateNode* ZidudChocolateItem::MakeNode(Zidud& screw) {
  engine::GameObject& made = context().Instantiate(nodeTemplate, &transform());
  made.SetActive(true);
  auto* node = made.GetComponent<ZidudChocolateNode>();
  if (!node) return nullptr;
  // Appending keeps the list in order of growth, which RecheckAffterDeleteIron relies on to find
  // the nodes that came later.
  listZidudNode.emplace_back(node);
  node->OnInit(screw);
  return node;
}

void ZidudChocolateItem::Select() {
  std::vector<ZidudChocolateNode*> aiming;
  for (const auto& ref : listZidudNode)
    if (ZidudChocolateNode* node = ref.get(); node && !node->listTargetHole.empty()) aiming.push_back(node);
  nodeSelect.reset();
  if (aiming.empty()) return;
  // The remainder maps the draw onto any number of candidates: a draw of 57 with 4 candidates
  // picks index 1. The return above keeps the divisor from being zero.
  const int r = context().random().Range(0, kSelectRange);
  nodeSelect = aiming[static_cast<std::size_t>(r) % aiming.size()];
  for (ZidudChocolateNode* node : aiming)
    if (node != nodeSelect.get()) node->RemoveTarget();
}

void ZidudChocolateItem::OnMoveItem(std::int32_t, std::int32_t delta) {
  // Growth follows only a change of exactly -1; any other change, such as moves being given back,
  // passes without effect.
  if (delta != -1 || isBreak) return;
  // The group may be gone when the delay ends, so the callback goes through a reference it can
  // test. Setting this component as the target is what lets UnDo cancel the call.
  engine::Ref<ZidudChocolateItem> self = this;
  context()
      .tweens()
      .DelayedCall(kGrowDelay,
                   [self] {
                     ZidudChocolateItem* group = self.get();
                     if (!group) return;
                     // The target is checked again when the delay is over: if its screw has left
                     // the hole by then, no node is made, but a new grower is still selected.
                     if (ZidudChocolateNode* grower = group->nodeSelect.get(); grower && !grower->listTargetHole.empty())
                       if (Hole* target = grower->listTargetHole.front().get(); target && target->hasZidud && target->zidud)
                         group->MakeNode(*target->zidud);
                     for (const auto& ref : group->listZidudNode)
                       if (ZidudChocolateNode* node = ref.get()) node->ShowLine(false);
                     group->Select();
                   })
      .SetTarget(*this);
}

void ZidudChocolateItem::Drop(ZidudChocolateNode& node) {
  node.BreakLock();
  if (nodeSelect.get() == &node) nodeSelect.reset();
  // Only the list entry goes. Snapshots hold their own references to the node, from which UnDo can
  // put it back.
  std::erase_if(listZidudNode, [&node](const engine::Ref<ZidudChocolateNode>& r) { return r.get() == &node; });
}

void ZidudChocolateItem::OnChangeZidudOnHole(Zidud& screw) {
  // Matches are gathered first because Drop erases from listZidudNode, which would invalidate a
  // loop running over it.
  std::vector<ZidudChocolateNode*> touched;
  for (const auto& ref : listZidudNode)
    if (ZidudChocolateNode* node = ref.get(); node && node->CheckRemoveZidud(screw)) touched.push_back(node);
  for (ZidudChocolateNode* node : touched) Drop(*node);
  // Losing any node cancels the planned growth, even when the grower itself was not touched;
  // nothing grows until Select has run again.
  if (!touched.empty()) nodeSelect.reset();
}

void ZidudChocolateItem::RecheckAffterDeleteIron(Iron& plate) {
  if (isBreak) return;
  // With nodes 0 to 4 and a plate matching node 2, nodes 2, 3 and 4 are dropped. No match gives
  // the end iterator and an empty copy. The copy is needed because Drop shrinks the original list.
  auto first = std::find_if(listZidudNode.begin(), listZidudNode.end(), [&plate](const auto& ref) {
    const ZidudChocolateNode* node = ref.get();
    return node && node->CheckRemoveIron(plate);
  });
  // The node and every node grown after it.
  std::vector<engine::Ref<ZidudChocolateNode>> later(first, listZidudNode.end());
  for (const auto& ref : later)
    if (ZidudChocolateNode* node = ref.get()) Drop(*node);
}

void ZidudChocolateItem::AddDataUndo() {
  ZidudChocolateUndoModel model;
  model.isBreak = isBreak;
  model.listZidudNode = listZidudNode;
  model.nodeSelect = nodeSelect;
  // Storing the selected node's targets is enough, since Select removes those of the other
  // candidates.
  if (const ZidudChocolateNode* selected = nodeSelect.get()) model.nodeSelectTargets = selected->listTargetHole;
  for (const auto& ref : listZidudNode) {
    const ZidudChocolateNode* node = ref.get();
    // A node that is gone still adds an entry, so both lists keep matching indexes.
    model.listZidudNodeBreak.push_back(node && node->isBreak);
  }
  zidudChocolateUndoModels.push_back(std::move(model));
}

void ZidudChocolateItem::UnDo() {
  if (zidudChocolateUndoModels.empty()) return;
  ZidudChocolateUndoModel model = std::move(zidudChocolateUndoModels.back());
  zidudChocolateUndoModels.pop_back();
  // The undone move's growth, if still pending, never comes.
  context().tweens().KillTarget(*this);
  isBreak = model.isBreak;
  nodeSelect = model.nodeSelect;
  // Nodes missing from the snapshot have grown since: with two saved and three present, the third
  // is broken and destroyed after kGrownLinger seconds. This must happen before the list is
  // overwritten, or they could no longer be found.
  for (const auto& ref : listZidudNode) {
    ZidudChocolateNode* node = ref.get();
    if (!node || std::find(model.listZidudNode.begin(), model.listZidudNode.end(), ref) != model.listZidudNode.end())
      continue;
    node->BreakLock();
    context().Destroy(node->gameObject(), kGrownLinger);
  }
  listZidudNode = model.listZidudNode;
  for (std::size_t i = 0; i < listZidudNode.size(); ++i) {
    ZidudChocolateNode* node = listZidudNode[i].get();
    if (!node) continue;
    node->isBreak = i < model.listZidudNodeBreak.size() && model.listZidudNodeBreak[i];
    node->RemoveTarget();
    node->Undo();
  }
  // Comes after the loop because RemoveTarget is called there on the selected node too; targets
  // restored earlier would be lost.
  if (ZidudChocolateNode* selected = nodeSelect.get()) {
    selected->listTargetHole = model.nodeSelectTargets;
    selected->ShowLine(true);
  }
}

}  // namespace game
