#pragma once
// The grand prize of the whole set, already paid when it shows: its tiles,
// and a collect button that counts the gold up on Home.

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"

namespace game {

class BonusItemUI;
class LoadPopupHomeManager;
struct GrandPrize;

class PopupGrandPrize final : public engine::Component {
 public:
  /// The lightning, hourglass and gold tiles.
  std::vector<engine::Ref<BonusItemUI>> tiles;
  /// The first phase's look and the second's.
  engine::Ref<engine::GameObject> obj_quaPha1;
  engine::Ref<engine::GameObject> obj_quaPha2;
  /// The gold shown, counted up on Home at collect.
  std::int32_t goldValue = 0;

  void Open(const GrandPrize& prize);
  void Btn_claim();
};

/// Builds the popup, inactive, under `parent` and registers it in Home's popup registry.
PopupGrandPrize& PlacePopupGrandPrize(engine::Context& context, engine::Transform& parent,
                                      LoadPopupHomeManager& registry);

}  // namespace game
