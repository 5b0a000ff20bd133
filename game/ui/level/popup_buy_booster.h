#pragma once
// The in-level buy popup of an empty booster: three for gold, or one for a
// rewarded ad where the remote switch allows it (never the undo). It blocks
// the board and pauses the countdown while shown.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"

namespace game {

class PopupBuyBooster final : public engine::Component {
 public:
  /// Frame heights in layout units (a third in UI pixels): without and with the ad button.
  static constexpr float kHeight = 900, kHeightWithAd = 1080;

  /// The booster panels and their ad buttons, by booster number.
  engine::Ref<engine::GameObject> obj_unscrew, obj_key, obj_undo, obj_hammer;
  engine::Ref<engine::GameObject> btnAdsUndo, btnAdsKey, btnAdsUnZidud, btnAdsHammer;
  /// The frame whose height follows the ad button.
  engine::Ref<engine::RectTransform> frameRect;
  /// The booster shown.
  std::int32_t index = 0;

  /// Shows the panel of booster `index` (0 unscrew, 1 add hole, 2 undo, 3 hammer).
  void Open(std::int32_t boosterIndex);
  void Btn_close();
  void Btn_buyUnscrew() { BuyForGold(0); }
  void Btn_buyKey() { BuyForGold(1); }
  void Btn_buyUndo() { BuyForGold(2); }
  void Btn_buyHammer() { BuyForGold(3); }
  void Btn_buyUnscrewAds() { BuyForAd(0); }
  void Btn_buyKeyAds() { BuyForAd(1); }
  void Btn_buyUndoAds() { BuyForAd(2); }
  void Btn_buyHammerAds() { BuyForAd(3); }
  /// The frame's height in layout units, its width kept.
  void SetHeight(float newHeight);

  void OnDisable() override;

 private:
  void BuyForGold(std::int32_t booster);
  void BuyForAd(std::int32_t booster);
  void AdReward(std::int32_t booster);
  void Hide();
  engine::GameObject* Panel(std::int32_t booster) const;
  engine::GameObject* AdButton(std::int32_t booster) const;
};

/// Lays the popup out, hidden, under `parent`.
PopupBuyBooster& BuildPopupBuyBooster(engine::Context& context, engine::Transform& parent);

}  // namespace game
