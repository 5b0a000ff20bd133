#pragma once
// The start screen's offer of three starting boosters for gold.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"

namespace game {

class PopupWinStreak;

class PopupBuyBooster_winStreak final : public engine::Component {
 public:
  static constexpr std::int32_t kLightningPrice = 900;
  static constexpr std::int32_t kHourGlassPrice = 1900;
  /// Boosters a purchase gives.
  static constexpr std::int32_t kBoostersBought = 3;

  engine::Ref<engine::GameObject> obj_lightning;
  engine::Ref<engine::GameObject> obj_hourGlass;
  /// The start screen it belongs to.
  engine::Ref<PopupWinStreak> popupWinStreak;

  /// 0 offers the lightning, 1 the hourglass.
  void Open(std::int32_t index);
  void Btn_buyLightning();
  void Btn_buyHourGlass();
  void Btn_close();

 private:
  void Buy(std::int32_t& stock, std::int32_t price, const char* booster, const char* item);
};

/// Builds the offer, inactive, under `parent`.
PopupBuyBooster_winStreak& BuildPopupBuyBoosterWinStreak(engine::Context& context, engine::Transform& parent);

}  // namespace game
