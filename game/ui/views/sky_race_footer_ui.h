#pragma once
// Ziv Arev's footer in the level: a join panel while the player has not
// joined (joining here starts the race at once), else the participants.

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "game/ui/kit/kit_layout.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class SkyRaceManager;
class SpaceMissionPlayerUI;

class SkyRaceFooterUI final : public engine::Component {
 public:
  engine::Ref<engine::GameObject> infoOBj;
  engine::Ref<engine::GameObject> joiningOBj;
  engine::Ref<engine::CanvasGroup> runningObj;
  std::vector<engine::Ref<SpaceMissionPlayerUI>> listPlayerUI;
  /// Makes one more row like row 1 (the list grows when a race has more participants).
  std::function<SpaceMissionPlayerUI&(std::size_t index)> cloneRow;

  /// Whether a footer shows the race: it is on, or the player has points in it.
  static bool RaceShown(SkyRaceManager& race);

  void OnEnable() override;
  void JoinEventAction();
  /// The footer's host closed: the banner ad may show again.
  void CloseAction();

 private:
  engine::Routine IEStart();
  engine::Routine IELoadRaceData();
  SpaceMissionPlayerUI* Row(std::size_t index);
  void HideRowsFrom(std::size_t count);
};

/// The footer's size.
inline constexpr engine::Vec2 kSkyRaceFooterSize{350, 150};

/// The footer at `at` in `parent` (by default at its bottom), rows for `rows` participants at first.
SkyRaceFooterUI& BuildSkyRaceFooter(engine::Context& context, engine::Transform& parent, std::size_t rows = 10,
                                    const kit::Placement& at = {{0.5f, 0}, {0, 165}, kSkyRaceFooterSize});

}  // namespace game
