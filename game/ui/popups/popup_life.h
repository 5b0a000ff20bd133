#pragma once
// The lives popup: the lives, the time to the next one and, with none left,
// a refill to the maximum for gold (or, once a day, for free).

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"

namespace game {

class PopupOfferLive;

class Popup_Life final : public engine::Component {
 public:
  /// The gold a refill costs.
  static constexpr std::int32_t kRefillPrice = 900;

  engine::Ref<engine::GameObject> obj_FullLife;
  engine::Ref<engine::GameObject> obj_nofullClock;
  engine::Ref<engine::GameObject> obj_clock;
  engine::Ref<engine::GameObject> obj_noFullHasButton;
  engine::Ref<engine::UiText> txt_time;
  engine::Ref<engine::GameObject> obj_buttonFree;
  engine::Ref<engine::GameObject> obj_buttonNormal;
  engine::Ref<engine::UiText> txt_countLive;
  /// "+" and the most lives, by the heart and on the refill.
  engine::Ref<engine::UiText> txt_plus1, txt_plus2;
  /// The lives offer beside it: a refill leaves nothing for its ad to fill.
  engine::Ref<PopupOfferLive> popupOfferLive;

  /// Shows the popup, recording where it was opened from.
  void Open(const char* place);
  /// Refills the lives for 900 gold; short of gold, the shop opens on Home and the popup hides.
  void Btn_FillLive();
  /// The day's free refill.
  void Btn_fillFree();
  void Btn_Close();

  /// A new day offers the free refill again.
  void OnEnable() override;
  void Update() override;
};

/// Builds the popup, inactive, under `parent`.
Popup_Life& BuildPopupLife(engine::Context& context, engine::Transform& parent);

}  // namespace game
