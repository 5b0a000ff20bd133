#pragma once
// Makes the step's chocolate groups from their records and forwards the
// board's rechecks to them; removes them when the step ends. Once a step's
// groups are placed, the chocolate tutorial gets its turn.

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "game/core/singleton_component.h"
#include "game/level/level_data.h"

namespace game {

class GamePlay;
class Iron;
class Level;
class Zidud;
class ZidudChocolateItem;

class ZidudChocolateManager final : public SingletonComponent<ZidudChocolateManager> {
 public:
  /// The group's prefab (setting).
  std::string groupTemplate = "ZidudChocolateItem";
  /// The groups made for the step.
  std::vector<engine::Ref<ZidudChocolateItem>> listZidudChocolateItems;

  /// Makes a group for each record with at least one usable hole.
  void ShowListZidudChocolates(const std::vector<ZidudChocolateModel>& records, Level& level);
  void RecheckAffterDeleteZidud(Zidud& screw);
  void RecheckAffterDeleteIron(Iron& plate);
  /// Removes the step's groups: their screws are free and they hear no more moves.
  void Clear();

  /// Shows the element tutorials where the step's groups are.
  void OnEnable() override;
  /// Hears the board's removals.
  void Start() override;

  /// The board whose screws and plates leave (set by the scene's builder).
  engine::Ref<GamePlay> board;
};

}  // namespace game
