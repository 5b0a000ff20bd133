#pragma once
// The badge list of the profile screens: every badge of the catalogue as a
// cell, locked until won, marked while worn or new; a tap opens its detail.

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"
#include "game/core/singleton_component.h"
#include "game/progression/badge_manager.h"

namespace game {

class BadgeItemCell final : public engine::Component {
 public:
  engine::Ref<engine::UiImage> imgBorder, imgBadge;
  engine::Ref<engine::UiText> lblName;
  /// The lock, worn and new marks.
  engine::Ref<engine::GameObject> lockObj, selectObj, newObj;
  /// Its badge's id; 0 until filled.
  std::int32_t badgeDataModel = 0;
  /// Owned when last filled.
  bool isUnlock = false;

  void SetBadgeData(const BadgeDataModel& badge);
  /// The worn and new marks follow the state.
  void ReloadUI();
  /// The cell's button: opens the badge's detail; its new mark hides.
  void SelectBadge();

  void OnEnable() override;
};

class ListBadgeUI final : public SingletonComponent<ListBadgeUI> {
 public:
  /// The cells, and the maker of one more under the cells' parent (the scene's template).
  std::vector<engine::Ref<BadgeItemCell>> listBadgeCells;
  std::function<BadgeItemCell&()> cellTemplate;

  /// Every cell's marks, while the list shows.
  void ReloadUI();

  void Start() override;

 private:
  engine::Routine IEInit();
};

}  // namespace game
