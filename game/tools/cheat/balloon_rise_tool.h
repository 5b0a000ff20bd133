#pragma once
// Marketing builds only: the Jetpack Ride ladder's developer panel, which
// adds waiting points, clears the claimed prizes or starts the season over.

#include <cstdint>
#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"

namespace game {

class BalloonRiseManager;

class BalloonRiseTool final : public engine::Component {
 public:
  engine::Ref<engine::UiText> lblCurPoint, lblWaitingPoint;
  /// The ladder screen, hidden with the panel.
  engine::Ref<engine::GameObject> popupEvent;

  void OnEnable() override;
  /// Points as a won level gives them, waiting for Home to bank them.
  void AddPoint(std::int32_t point);
  void ResetPrize();
  void ResetEvent();
  /// Back to Home with the waiting points banked; nothing while none wait.
  void CloseAction();

 private:
  void ShowPoints();
  void HideWithLadder();
  /// The change, then the recount, the home button's redraw and both hidden.
  void Reset(const std::function<void(BalloonRiseManager&)>& change);
};

/// The ladder screen's cheat button `btnCheat` and the panel it opens, on the screen's `root`.
BalloonRiseTool& PlaceBalloonRiseTool(engine::Context& context, engine::Transform& root);

}  // namespace game
