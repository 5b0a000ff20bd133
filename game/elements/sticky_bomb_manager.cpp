#include "game/elements/sticky_bomb_manager.h"

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "game/board/level.h"
#include "game/elements/item_stick_bomb_control.h"

namespace game {

void StickyBombManager::ShowStickyBomb(const std::vector<StickyBombModel>& models, Level& level) {
  for (const StickyBombModel& record : models) {
    const bool byMoves = record.t == 1;
    engine::GameObject& made = context().Instantiate(byMoves ? itemBombMove : itemBombTime, &transform());
    auto* bomb = made.GetComponent<ItemStickBombControl>();
    if (!bomb) continue;
    bomb->InintBomb(record, &level);
    listStickyBomb.emplace_back(bomb);
  }
}

void StickyBombManager::ClearStickyBombs() {
  for (const auto& ref : listStickyBomb)
    if (ItemStickBombControl* bomb = ref.get()) {
      bomb->gameObject().SetActive(false);
      context().Destroy(bomb->gameObject());
    }
  listStickyBomb.clear();
}

}  // namespace game
