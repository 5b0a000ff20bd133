#pragma once
// The order renderers are drawn in: by sorting layer, then order in layer,
// then place in the hierarchy (depth first, sibling order, scenes in load
// order). A sorting group's renderers sort among themselves and are drawn
// together where the group sorts.

#include <vector>

#include "engine/fwd.h"

namespace engine {

/// Every drawn renderer (enabled, object active) in draw order, bottom first.
std::vector<Renderer*> CollectDrawOrder(Context& context, const SortingLayers& layers);

}  // namespace engine
