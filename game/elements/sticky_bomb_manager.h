#pragma once
// Makes a step's sticky bombs from the level record and holds them. Once a
// step's bombs are placed, their tutorial gets its turn.

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "game/core/singleton_component.h"
#include "game/level/level_data.h"

namespace game {

class ItemStickBombControl;
class Level;

class StickyBombManager final : public SingletonComponent<StickyBombManager> {
 public:
  /// Templates of the two kinds (prefab names).
  std::string itemBombTime = "StickyBombTime";
  std::string itemBombMove = "StickyBombMove";
  std::vector<engine::Ref<ItemStickBombControl>> listStickyBomb;

  /// Makes one bomb per record, stuck to its plate of `level`.
  void ShowStickyBomb(const std::vector<StickyBombModel>& models, Level& level);
  /// Destroys every bomb of the step.
  void ClearStickyBombs();

  /// Shows the element tutorials where the step's bombs are.
  void OnEnable() override;
  void OnDestroy() override { ClearStickyBombs(); }
};

}  // namespace game
