#pragma once
// Draws an object's renderers and its descendants' as one block: they sort
// among themselves, and the block sorts against the rest by the group's own
// layer and order.

#include <string>

#include "engine/core/component.h"
#include "engine/render/sorting_layers.h"

namespace engine {

class SortingGroup : public Component {
 public:
  /// The group's sorting layer, by name.
  std::string sortingLayerName{kDefaultSortingLayer};
  /// The group's order inside its layer.
  int sortingOrder = 0;
};

}  // namespace engine
