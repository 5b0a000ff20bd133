#pragma once
// The special elements of a step as the level builder sees them: one call per
// build phase, made in the builder's own order. The elements side implements
// it and the scene's builder hands it to the level builder. Recorded solutions
// are timed to the frame, so the waits of the two routines are part of what
// they promise.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/routines/routine.h"

namespace engine {
class Rigidbody2D;
class Transform;
}  // namespace engine

namespace game {

class BasePool;
class Hole;
class Iron;
class Level;
struct ItemBoomModel;
struct StageLevelModel;

class StepElements : public engine::Component {
 public:
  /// Ties a rope between two plates under `parent`; `tied` turns true once it is built (it stays
  /// false when the scene builds no plate ropes).
  virtual engine::Routine TiePlates(engine::Transform& parent, engine::Vec3 firstPosition, engine::Vec3 lastPosition,
                                    engine::Rigidbody2D& firstPlate, engine::Rigidbody2D& lastPlate, bool& tied) = 0;
  /// Before a step is laid out: the previous step's overlay records go.
  virtual void ResetOverlays() = 0;
  /// `plate` lies over the other plates and leaves `covered` unpinned by it.
  virtual void AddOverlay(Iron& plate, std::vector<engine::Ref<Hole>> covered) = 0;
  /// A free bomb taken from the builder's pool is placed and armed from its record.
  virtual void SetUpBomb(BasePool& bomb, const ItemBoomModel& record) = 0;
  /// Once the root is handed over: the screw ropes, sticky bombs, moving locks and chocolate, each
  /// with the frame ends it waits.
  virtual engine::Routine BuildAfterHandOver(const StageLevelModel& model, Level& root) = 0;
  /// The step ends: its elements go with it.
  virtual void ClearStep() = 0;
};

}  // namespace game
