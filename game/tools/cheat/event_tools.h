#pragma once
// Marketing builds only: the race and mission boards' tools, which move the
// player and the simulated opponents to any standing for a capture.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"

namespace game {

class SkyRaceManager;
class EventSpaceMissionManager;

/// What both tools do, over their race's manager.
template <class Manager>
class RaceTool : public engine::Component {
 public:
  /// The speed switch's image: green while the bots run fast.
  engine::Ref<engine::UiImage> imgX10Time;

  void OnEnable() override;
  void RandomPlayerPoint();
  void RandomAllPlayerPoint();
  void SetUserWin();
  void SetEndEventLose();
  void X10TimeUpdateBot();

 protected:
  /// Hides the tool, makes the move, then ranks, saves and redraws the race's views.
  template <class Move>
  void Apply(Move move);
};

class PopupSkyRaceTool final : public RaceTool<SkyRaceManager> {
 public:
  /// The player and the two strongest bots finish.
  void SetEndEvent();
};

class PopupSpaceMissionTool final : public RaceTool<EventSpaceMissionManager> {};

/// The race board's test button `btnTest` and the tool it opens, on the board's popup.
PopupSkyRaceTool& PlaceSkyRaceTool(engine::Context& context, engine::Transform& board);
/// The mission board's tool button `btnTool` and the tool it opens, on the board's popup.
PopupSpaceMissionTool& PlaceSpaceMissionTool(engine::Context& context, engine::Transform& board);

}  // namespace game
