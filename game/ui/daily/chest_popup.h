#pragma once
// What the chest popups of Home share: a chest that opens, up to five reward
// tiles that rise out of it one after another, and a claim button that comes
// once they are all out. The popups differ in how they fill and claim.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"

namespace game {

class rewardChest;

class ChestPopup : public engine::Component {
 public:
  /// Tiles a chest holds at most.
  static constexpr std::int32_t kMaxTiles = 5;

  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::UiText> lblTitle;
  std::vector<engine::Ref<rewardChest>> rewards;
  engine::Ref<engine::GameObject> obj_buttonClaim;
  /// The chest (its opening is a punch of scale) and the group of its tiles.
  engine::Ref<engine::RectTransform> animHopQua;
  engine::Ref<engine::CanvasGroup> canvasGroup_qua;
  /// Tiles used; the caller sets it to 0 before filling.
  std::int32_t soLuongQua = 0;

  /// Shows the popup and runs its opening (at least one tile was set up).
  void Show();
  /// The icon's scale a tile ends at: larger the fewer the tiles.
  static float TileScale(std::int32_t tiles, float twoTiles);
  /// The opening has put the claim button out.
  bool Opened() const;

 protected:
  /// Seconds the chest takes to open, and the scale two tiles end at.
  virtual float ChestSeconds() const = 0;
  virtual float TwoTileScale() const = 0;
  /// The next free tile, null when all are used.
  rewardChest* NextTile();

 private:
  engine::Routine IEOpen();
};

/// Lays a chest popup out in a panel's `content`, its `root` inactive: a chest, its tiles, the claim button
/// calling `claim`.
void BuildChestPopupLayout(engine::Context& context, ChestPopup& popup, engine::RectTransform& root,
                           engine::RectTransform& content, std::function<void()> claim);

}  // namespace game
