#pragma once
// How one child takes part in its layout group: it keeps its own size (the
// default, with no LayoutElement), stretches across the line, takes a share
// of the space the other children leave along it, or stays out of the layout.

#include "engine/core/component.h"

namespace engine {

class LayoutElement : public Component {
 public:
  static constexpr std::uint8_t kComponentKind = component_kind::kLayoutElement;
  using KindBase = LayoutElement;
  LayoutElement() : Component(kComponentKind) {}
  /// The group leaves it where it is (a badge over a tile, a needle that a tween moves).
  bool ignoreLayout = false;
  /// Its share of the line's space left by the other children, against the others' weights;
  /// 0 keeps its own size. A flexible child's own length along the line does not count.
  float flexibleWeight = 0;
  /// Takes the group's full size across the line (inside the padding); its own size there does not count.
  bool stretchAcross = false;
};

}  // namespace engine
