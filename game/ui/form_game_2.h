#pragma once
// The level screen's booster bar: which booster is in use. The buttons come
// with the full level screen.

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
class UiText;
}  // namespace engine

namespace game {

class FormGame_2 final : public engine::Component {
 public:
  /// Hammer mode: the board ignores taps.
  bool usingHammer = false;
  /// The unscrew choice runs.
  bool usingUnscrew = false;
  /// The running unscrew was granted by a revive or an offer; it spends no stock.
  bool usingReviveUnscrew = false;
  /// The daily challenge's booster popup, when the scene has one.
  engine::Ref<engine::GameObject> popupBoosterChallenge;

  /// The level start screen (its start button restarts the level), the in-level shop and the Dira Deror
  /// popup, when the scene has them.
  engine::Ref<engine::GameObject> popupWinStreak, obj_shop, popupLavaQuest;
  /// The HUD's gold count.
  engine::Ref<engine::UiText> txt_gold;

  /// Shows the in-level shop and holds the board still.
  void Btn_openShop();
  /// Counts the gold label from `oldGold` to `newGold` over 1 s.
  void TweenGold(int oldGold, int newGold);
  /// Unscrew mode without touching the stock.
  void UseUnscrew();
  /// After a strike: hammer mode ends.
  void BackParentHammer() { usingHammer = false; }
  /// Refreshes the booster buttons from the stocks.
  void CheckStatusBooster() {}
};

}  // namespace game
