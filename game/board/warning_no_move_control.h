#pragma once
// Watches the board for the dead end in which no free hole can take a screw:
// once it has lasted about a second of unblocked play it is reported once, and
// the gold offer of the unscrew booster slides in when the remote offer allows.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"
#include "engine/tween/tween_manager.h"
#include "game/core/singleton_component.h"

namespace game {

class Hole;

class WarningNoMoveControl final : public SingletonComponent<WarningNoMoveControl> {
 public:
  /// The offer has been shown in this screen's life (never cleared).
  bool daShow = false;
  /// The offer button's slide-in, kept while the offer is out.
  std::optional<engine::Tween> tweenShow;
  /// The light on the unscrew booster.
  engine::Ref<engine::GameObject> obj_lightLightUnscrew;
  /// The offer prices.
  engine::Ref<engine::UiText> txt_costUnscrew, txt_costHammer, txt_costUndo;
  /// The offer buttons; the gold-unscrew one is the one a dead end slides in.
  engine::Ref<engine::Transform> buttonAdsUndo, buttonGoldUnZidud, buttonGoldUndo, buttonGoldHammer, buttonAdsUnscrew;
  /// The offer buttons' rest position: the ad-undo button's when the watcher starts.
  std::array<float, 3> startPosBtn{};
  /// Copied from the board controller: plates and the hole sprites on them.
  std::uint32_t ironLayerMask = 0;
  std::uint32_t ironHoleLayerMask = 0;
  /// The current dead end has been reported.
  bool _noHole = false;

  /// Seconds: the first check after the watcher is enabled, between checks, and between confirmations.
  static constexpr float kFirstDelay = 5;
  static constexpr float kResetDelay = 1;
  static constexpr float kSettle = 5;
  static constexpr float kCheckEvery = 2;
  static constexpr float kConfirmEvery = 0.1f;
  static constexpr int kConfirmations = 10;
  /// The offer button slides this far in, in this time.
  static constexpr float kSlide = 290;
  static constexpr float kSlideSeconds = 0.3f;

  /// True when some hole of the list can take a screw: no plate over it, or a hole in every plate over it.
  bool CheckHoleAvaiable(const std::vector<Hole*>& listHoleFree) const;
  /// The offer, once per screen, when play is open and the remote gold-only offer is on for this level.
  void ShowWarning(bool show);
  void LogicShow(bool hasAds);
  /// Withdraws the offer; `offHighlight` also puts the unscrew booster's light out.
  void TurnOffOfferBooster(bool offHighlight);
  /// Starts the checks again, the first one a second from now.
  void ResetCheckHole();
  /// The offer once per screen when the remote ad-booster rule allows it for this player and level.
  void CheckLogicShowGoldAndAds(bool show);
  /// An offer button used: back to its rest place, hidden there.
  void SlideBack(engine::Transform& button) const;

  void Start() override;
  void OnEnable() override;

 private:
  engine::Routine IECheckHole(float delayTime);
  // The screw-free holes of the level without an ads badge (a board lock does not exclude one).
  static std::vector<Hole*> FreeHoles();
  static bool Paused();
  // The offers' gold prices, from the remote tunables.
  void ShowPrice();
};

}  // namespace game
