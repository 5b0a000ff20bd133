/*
 * Builds a group object for each usable record, passes the board's screw and plate removals on to
 * the groups, and takes the groups apart when they are no longer wanted. ShowListZidudChocolates
 * fills listZidudChocolateItems, and the two rechecks, the tutorial provider and Clear all walk
 * that list, testing each reference before use. Showing records only appends to the list, so Clear
 * has to run before the next set is shown.
 */
#include "game/elements/zidud_chocolate_manager.h"

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/util/log.h"
#include "game/board/game_play.h"
#include "game/board/hole.h"
#include "game/board/level.h"
#include "game/board/zidud.h"
#include "game/elements/element_tutorial_seams.h"
#include "game/elements/tutorial_item_in_game_control.h"
#include "game/elements/zidud_chocolate_item.h"
#include "game/elements/zidud_chocolate_node.h"
#include "game/level/level_item_manager.h"

namespace game {

// A position without a screw is dropped and the rest of its record still counts: positions 3 and 7
// with hole 7 empty give a group of one node, on hole 3's screw.
void ZidudChocolateManager::ShowListZidudChocolates(const std::vector<ZidudChocolateModel>& records, Level& level) {
  if (!LevelItemManager::Exists() || !LevelItemManager::instance->CheckLevelItem(LevelType::Chocolate)) return;
  for (const ZidudChocolateModel& record : records) {
    std::vector<Zidud*> screws;
    for (int i : record.Positions()) {
      const Hole* hole = level.HoleAt(i);
      Zidud* screw = hole ? hole->zidud.get() : nullptr;
      if (screw) screws.push_back(screw);
      else engine::log::Warning("zidudChocolateItems \"{}\": {} names no hole of the step; skipped", record.i, i);
    }
    // Skipping before Instantiate keeps a record without screws from leaving an empty group object
    // behind.
    if (screws.empty()) continue;
    engine::GameObject& made = context().Instantiate(groupTemplate, &transform());
    made.SetActive(true);
    auto* group = made.GetComponent<ZidudChocolateItem>();
    if (!group) continue;
    group->OnInitListNode(screws);
    listZidudChocolateItems.emplace_back(group);
  }
  if (TutorialItemInGameControl* tutorials = TutorialItemInGameControl::instance.get()) tutorials->CheckItemTutChocolate();
}

void ZidudChocolateManager::OnEnable() {
  // The provider asks for the instance at each call instead of capturing this. No manager gives
  // nullopt, while a manager without groups gives an empty list.
  ElementTutorialSeams::Of(context()).chocolateGroups = []() -> std::optional<std::vector<ElementTutorialSeams::Objects>> {
    const ZidudChocolateManager* manager = instance.get();
    if (!manager) return std::nullopt;
    std::vector<ElementTutorialSeams::Objects> groups;
    for (const auto& ref : manager->listZidudChocolateItems) {
      const ZidudChocolateItem* group = ref.get();
      if (!group) continue;
      ElementTutorialSeams::Objects nodes;
      for (const auto& node : group->listZidudNode)
        if (ZidudChocolateNode* live = node.get()) nodes.emplace_back(&live->gameObject());
      groups.push_back(std::move(nodes));
    }
    return groups;
  };
}

void ZidudChocolateManager::Start() {
  // The board has to be set before Start runs; without it neither handler is added.
  GamePlay* play = board.get();
  if (!play) return;
  play->OnZidudUnscrewed.Add(this, [this](Zidud& screw) { RecheckAffterDeleteZidud(screw); });
  play->OnIronRemoved.Add(this, [this](Iron& plate) { RecheckAffterDeleteIron(plate); });
}

void ZidudChocolateManager::RecheckAffterDeleteZidud(Zidud& screw) {
  for (const auto& ref : listZidudChocolateItems)
    if (ZidudChocolateItem* group = ref.get()) group->OnChangeZidudOnHole(screw);
}

void ZidudChocolateManager::RecheckAffterDeleteIron(Iron& plate) {
  for (const auto& ref : listZidudChocolateItems)
    if (ZidudChocolateItem* group = ref.get()) group->RecheckAffterDeleteIron(plate);
}

void ZidudChocolateManager::Clear() {
  for (const auto& ref : listZidudChocolateItems) {
    ZidudChocolateItem* group = ref.get();
    if (!group) continue;
    // Clear does not go through the nodes' BreakLock, so the lock flag on each held screw is
    // lowered here, while the nodes can still be reached through their group.
    for (const auto& node : group->listZidudNode)
      if (ZidudChocolateNode* n = node.get())
        if (Zidud* held = n->attackZidud.get()) held->zidudLockChocolate = false;
    group->gameObject().SetActive(false);
    context().Destroy(group->gameObject());
  }
  listZidudChocolateItems.clear();
}

}  // namespace game
