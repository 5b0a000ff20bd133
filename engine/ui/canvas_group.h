#pragma once
// Fades, locks or lets touches through a whole subtree of UI at once.

#include "engine/core/component.h"

namespace engine {

class CanvasGroup : public Component {
 public:
  static constexpr std::uint8_t kComponentKind = component_kind::kCanvasGroup;
  using KindBase = CanvasGroup;
  CanvasGroup() : Component(kComponentKind) {}
  /// Multiplies the alpha of everything below (groups nest by multiplying).
  float alpha = 1;
  /// False: the buttons below do not react (touches still land on them).
  bool interactable = true;
  /// False: touches pass through everything below to what lies under it.
  bool blocksRaycasts = true;
  /// True: the groups above it do not count below it.
  bool ignoreParentGroups = false;
};

}  // namespace engine
