#pragma once
// The level builder's hand on the special elements: each build phase goes to
// the element managers of the scene (plate ropes, overlays, free bombs, screw
// ropes, sticky bombs, moving locks, chocolate) and the step's end clears them.

#include <vector>

#include "game/level/step_elements.h"

namespace game {

class StepElementBuilder final : public StepElements {
 public:
  engine::Routine TiePlates(engine::Transform& parent, engine::Vec3 firstPosition, engine::Vec3 lastPosition,
                            engine::Rigidbody2D& firstPlate, engine::Rigidbody2D& lastPlate, bool& tied) override;
  void ResetOverlays() override;
  void AddOverlay(Iron& plate, std::vector<engine::Ref<Hole>> covered) override;
  void SetUpBomb(BasePool& bomb, const ItemBoomModel& record) override;
  engine::Routine BuildAfterHandOver(const StageLevelModel& model, Level& root) override;
  void ClearStep() override;
};

}  // namespace game
