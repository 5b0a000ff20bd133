#pragma once
// A surface of UI drawn over the world, in screen space. A root canvas fills
// the screen; a canvas inside another draws its subtree apart, at its own
// sort order. Canvases draw and take touches by sort order (higher on top),
// then in the order they were enabled; inside a canvas, by sibling order.

#include "engine/core/component.h"
#include "engine/fwd.h"

namespace engine {

class Canvas : public Component {
 public:
  static constexpr std::uint8_t kComponentKind = component_kind::kCanvas;
  using KindBase = Canvas;
  Canvas() : Component(kComponentKind) {}
  /// Canvas units to screen pixels (a root canvas spans the screen over this).
  float scaleFactor = 1;
  /// An overlay above the input blockers, as a system overlay over an app is:
  /// its elements still take presses while a blocker is up.
  bool aboveInputBlockers = false;

  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  /// The order the canvas had when it woke up.
  int defaultSortingOrder() const { return defaultSortingOrder_; }
  /// Back to the order it had when it woke up.
  void ResetSortingOrder() { sortingOrder_ = defaultSortingOrder_; }

  /// No canvas above it: it fills the screen.
  bool isRootCanvas() const;
  RectTransform& rectTransform();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  int sortingOrder_ = 0;
  int defaultSortingOrder_ = 0;
};

}  // namespace engine
