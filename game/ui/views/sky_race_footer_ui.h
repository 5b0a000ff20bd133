#pragma once
// Ziv Arev's footer in the level: a join panel while the player has not
// joined (joining here starts the race at once), else the participants.

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/routines/routine.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class SpaceMissionPlayerUI;

class SkyRaceFooterUI final : public engine::Component {
 public:
  engine::Ref<engine::GameObject> infoOBj;
  engine::Ref<engine::GameObject> joiningOBj;
  engine::Ref<engine::CanvasGroup> runningObj;
  std::vector<engine::Ref<SpaceMissionPlayerUI>> listPlayerUI;
  /// Makes one more row like row 1 (the list grows when a race has more participants).
  std::function<SpaceMissionPlayerUI&(std::size_t index)> cloneRow;

  void OnEnable() override;
  void JoinEventAction();

 private:
  engine::Routine IEStart();
  engine::Routine IELoadRaceData();
  SpaceMissionPlayerUI* Row(std::size_t index);
  void HideRowsFrom(std::size_t count);
};

/// The footer at the bottom of `parent`, rows for `rows` participants at first.
SkyRaceFooterUI& BuildSkyRaceFooter(engine::Context& context, engine::Transform& parent, std::size_t rows = 10);

}  // namespace game
