#pragma once
// A bomb stuck onto a plate: it rides with the plate and counts seconds or
// moves only while the plate is in play; at zero it explodes like a free
// bomb and also snaps every screw rope on the board.

#include <cstdint>

#include "engine/core/ref.h"
#include "game/elements/item_boom_controller.h"
#include "game/level/level_data.h"

namespace game {

class Iron;
class Level;

class ItemStickBombControl final : public ItemBoomController {
 public:
  StickyBombModel stickyBombModel;
  engine::Ref<Iron> ironAttack;

  /// Sticks the bomb to the record's plate of `level` and resets it; hidden when the record names no plate.
  void InintBomb(const StickyBombModel& record, Level* level);
  /// The plate is still in play: not collected, or still held, or not yet below the fall zone.
  bool IsIronActive() const;
  /// Starts the explosion at once (the count reached zero).
  void StartExplosion();

  void OnMoveItem(std::int32_t numbMove, std::int32_t numbCount) override;
  void Explosion(float time) override;
  /// After the revive: 30 s or 5 more moves, in its place on the plate, warning afresh.
  void Revive() override;
  void Update() override;

 protected:
  bool CountHeld() const override;
  void OnBlast() override;
  void OpenLossPopup() override;
};

}  // namespace game
