/*
 * Turns sticky bomb records into live bombs, keeps them in a list until the step is cleared, and
 * lets the tutorial code ask about them. ShowStickyBomb fills the list, the functions set in
 * OnEnable read it, and ClearStickyBombs empties it.
 */
#include "game/elements/sticky_bomb_manager.h"

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "game/board/level.h"
#include "game/elements/element_tutorial_seams.h"
#include "game/elements/item_stick_bomb_control.h"
#include "game/elements/tutorial_item_in_game_control.h"

namespace game {

void StickyBombManager::ShowStickyBomb(const std::vector<StickyBombModel>& models, Level& level) {
  for (const StickyBombModel& record : models) {
    // Only 1 makes a move bomb; any other value gives a time bomb.
    const bool byMoves = record.t == 1;
    engine::GameObject& made = context().Instantiate(byMoves ? itemBombMove : itemBombTime, &transform());
    auto* bomb = made.GetComponent<ItemStickBombControl>();
    if (!bomb) continue;
    bomb->InintBomb(record, &level);
    listStickyBomb.emplace_back(bomb);
  }
  // Sticky bombs explain themselves whenever a step first places them, whatever the level.
  if (TutorialItemInGameControl* tutorials = TutorialItemInGameControl::instance.get()) {
    // The time tutorial is tried only when the move tutorial's check returns false.
    if (!tutorials->CheckTutItemStickyBombMove()) tutorials->CheckTutItemStickyBombTime();
  }
}

namespace {
StickyBombSeen Seen(ItemStickBombControl& bomb) { return {&bomb.gameObject(), bomb.bombType, bomb.maxTimeAlive}; }
}  // namespace

void StickyBombManager::OnEnable() {
  ElementTutorialSeams& seams = ElementTutorialSeams::Of(context());
  // Captures nothing and looks the manager up on each call. No value means there is no manager; an
  // empty list means there are no bombs.
  seams.stickyBombs = []() -> std::optional<std::vector<StickyBombSeen>> {
    const StickyBombManager* manager = instance.get();
    if (!manager) return std::nullopt;
    std::vector<StickyBombSeen> bombs;
    for (const auto& ref : manager->listStickyBomb)
      if (ItemStickBombControl* bomb = ref.get()) bombs.push_back(Seen(*bomb));
    return bombs;
  };
  seams.stickyBomb = [](engine::GameObject& object) -> std::optional<StickyBombSeen> {
    ItemStickBombControl* bomb = object.GetComponent<ItemStickBombControl>();
    if (!bomb) return std::nullopt;
    return Seen(*bomb);
  };
}

void StickyBombManager::ClearStickyBombs() {
  for (const auto& ref : listStickyBomb)
    if (ItemStickBombControl* bomb = ref.get()) {
      // Switched off first, so the bomb is inactive from here on, whenever the destruction itself
      // is carried out.
      bomb->gameObject().SetActive(false);
      context().Destroy(bomb->gameObject());
    }
  listStickyBomb.clear();
}

}  // namespace game
