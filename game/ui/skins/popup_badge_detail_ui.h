#pragma once
// One badge shown large: a won badge can be worn, a locked one sends the
// player to the card collection that grants it.

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"

namespace game {

struct BadgeDataModel;

class PopupBadgeDetailUI final : public engine::Component {
 public:
  static constexpr const char* kLockedText = "Unlock on Card Collections";

  engine::Ref<engine::UiText> lblName, lblDes;
  engine::Ref<engine::GameObject> btnClaim, btnUnlock, btnUsed, btnClose;
  /// Where the large display goes, and the one shown.
  engine::Ref<engine::Transform> itemDes;
  engine::Ref<engine::GameObject> curBadgeItem;
  std::vector<engine::Ref<engine::GameObject>> fxUnlock;
  bool isUnlock = false;
  /// The shown badge's id.
  std::int32_t badgeDataModel = 0;

  /// Shows the badge; with `showClaim` it is granted and worn first.
  void ShowBadge(const BadgeDataModel& badge, bool showClaim);
  void EquipAction();
  void CloseAction();
  /// Closes the profile screens and opens the card collection.
  void UnlockAction();
  void ClaimAction();
};

}  // namespace game
