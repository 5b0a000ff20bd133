#pragma once
// Base of everything drawn in the world: where it sorts and how it is
// shaded. A renderer is drawn while it is enabled and its object active.

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/render/draw_context.h"
#include "engine/render/material.h"
#include "engine/render/sorting_layers.h"

namespace engine {

class Renderer : public Component {
 public:
  /// The sorting layer, by name.
  std::string sortingLayerName{kDefaultSortingLayer};
  /// Order inside the sorting layer; higher draws on top.
  int sortingOrder = 0;
  /// Shading; may be null (plain). Shared unless replaced by a clone.
  std::shared_ptr<Material> material;

  /// The material's "_Color", white without a material.
  Color materialColor() const { return material ? material->GetColor(kMaterialColor) : Color::White(); }

  /// Draws this renderer for the current frame.
  virtual void Draw(DrawContext& draw) = 0;
};

}  // namespace engine
