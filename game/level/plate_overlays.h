#pragma once
// The overlay plates as the level root sees them while it pins plates to
// screws: a plate lying over a screw it has no hole for is not pinned there.
// The elements side implements it and the scene's builder hands it over.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class Hole;
class Iron;

class PlateOverlays : public engine::Component {
 public:
  /// Moves the step's overlay plates onto their layers; nothing when the step has none.
  virtual void LayOverlays() = 0;
  /// Whether `plate` is an overlay plate covering `hole`.
  virtual bool Covers(const Iron& plate, const Hole& hole) const = 0;
  /// The holes the step's overlay plates cover, plate by plate.
  virtual std::vector<engine::Ref<Hole>> CoveredHoles() const = 0;
};

}  // namespace game
