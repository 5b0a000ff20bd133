#pragma once
// The star chests: the star bank buys one of three chests; a chest grants
// its boosts at once through the claim service, shows in the chest popup, and
// its packs open one by one when the chest is claimed.

#include <array>
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"

namespace game {

class LoadPopupHomeManager;
class PopupCardCollecton;
class PopupPassChest;

class PopupCardStar final : public engine::Component {
 public:
  static constexpr std::int32_t kChests = 3;

  /// Per chest: the grey button (too few stars) and the one that buys.
  std::array<engine::Ref<engine::GameObject>, kChests> obj_buttonGray;
  std::array<engine::Ref<engine::GameObject>, kChests> obj_buttonActive;
  engine::Ref<engine::UiText> txt_starHava;
  /// The info panel shown, and each chest's.
  engine::Ref<engine::GameObject> obj_currentInfo;
  std::array<engine::Ref<engine::GameObject>, kChests> obj_Infos;
  /// The album, whose chest dot follows the bank when this closes.
  engine::Ref<PopupCardCollecton> popupCardCollecton;
  /// Shows a bought chest.
  engine::Ref<PopupPassChest> popupCardStarChest;

  /// Shows the popup with the bank and which chests it buys.
  void Open();
  void Btn_showInfo(std::int32_t chest);
  void Btn_openChest(std::int32_t chest);
  void Btn_close();
};

/// Builds the popup, inactive, under `parent` and registers it in Home's popup registry.
PopupCardStar& PlacePopupCardStar(engine::Context& context, engine::Transform& parent, LoadPopupHomeManager& registry);

}  // namespace game
