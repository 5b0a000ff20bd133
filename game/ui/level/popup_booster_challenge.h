#pragma once
// The daily challenge's booster offer: a booster button of the level screen
// opens it for that one booster, usable from the stock it shows or, with an
// empty stock, for a rewarded ad that uses it at once and leaves the stock
// alone. The board waits and the countdown stands still while it is up.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"

namespace game {

class PopupBoosterChallenge final : public engine::Component {
 public:
  /// Per booster: its panel, its stock label, the stock badge and the watch-ad button.
  engine::Ref<engine::GameObject> objHammer, objTichLuyHammer, objaddHammer;
  engine::Ref<engine::UiText> txt_tlHammer;
  engine::Ref<engine::GameObject> objUndo, objTichLuyUndo, objAddUndo;
  engine::Ref<engine::UiText> txt_tlUndo;
  engine::Ref<engine::GameObject> objUnscrew, objTichLuyUnscrew, objAddUnscrew;
  engine::Ref<engine::UiText> txt_tlUnscrew;
  engine::Ref<engine::GameObject> objKey, objTichLuyKey, objAddKey;
  engine::Ref<engine::UiText> txt_tlKey;

  /// Opens the offer of `booster` (0 unscrew, 1 key, 2 undo, 3 hammer).
  void Open(std::int32_t booster);
  void SetUp(std::int32_t booster);
  /// Every booster's badge, ad button and label follow its stock.
  void CheckTichLuyBooster();
  void CheckBooster(engine::GameObject* objTichLuy, engine::GameObject* objAdd, engine::UiText* txt_tichLuy,
                    std::int32_t tichLuy);
  void Btn_Unscrew() { UseFromStock(0); }
  void Btn_Key() { UseFromStock(1); }
  void Btn_Undo() { UseFromStock(2); }
  void Btn_hammer() { UseFromStock(3); }
  void Btn_unscrewAds() { UseForAd(0); }
  void Btn_keyAds() { UseForAd(1); }
  void Btn_UndoAds() { UseForAd(2); }
  void Btn_hammerAds() { UseForAd(3); }
  void Btn_close();

  /// Hidden by any road: the countdown runs again.
  void OnDisable() override;

 private:
  void UseFromStock(std::int32_t booster);
  void UseForAd(std::int32_t booster);
  void AdFinished(std::int32_t booster);
  void Hide();
  engine::GameObject* Panel(std::int32_t booster) const;

  bool waitingAd_ = false;
};

/// Lays the offer out, hidden, under `parent`.
PopupBoosterChallenge& BuildPopupBoosterChallenge(engine::Context& context, engine::Transform& parent);

}  // namespace game
