#pragma once
// The rectangle of a UI element inside its parent's: anchors, pivot, size
// and anchored position, as an editor's rect tool sets them. It drives its
// object's Transform local position; a move of the Transform made by anyone
// else (a tween, a re-parent) is read back into the anchored position.
//
// UI space is screen pixels with the origin at the bottom-left and y up
// (a canvas of scale factor 1); a canvas's own units are its pixels over its
// scale factor.

#include <string>

#include "engine/core/component.h"
#include "engine/render/mesh.h"
#include "engine/render/render_backend.h"

namespace engine {

class RectTransform : public Component {
 public:
  static constexpr std::uint8_t kComponentKind = component_kind::kRectTransform;
  using KindBase = RectTransform;
  RectTransform() : Component(kComponentKind) {}
  /// Lower-left anchor, as a fraction of the parent's rect.
  Vec2 anchorMin() const { return anchorMin_; }
  /// Upper-right anchor, as a fraction of the parent's rect.
  Vec2 anchorMax() const { return anchorMax_; }
  /// The point the element is placed and scaled about, as a fraction of its rect.
  Vec2 pivot() const { return pivot_; }
  /// The pivot's offset from the anchors' reference point.
  Vec2 anchoredPosition() const;
  /// The size beyond what the anchors span.
  Vec2 sizeDelta() const { return sizeDelta_; }
  /// Lower-left corner's offset from the lower-left anchor.
  Vec2 offsetMin() const;
  /// Upper-right corner's offset from the upper-right anchor.
  Vec2 offsetMax() const;

  void SetAnchorMin(Vec2 anchor);
  void SetAnchorMax(Vec2 anchor);
  void SetAnchors(Vec2 min, Vec2 max);
  /// Moves the pivot; the anchored position is kept, so the rect moves.
  void SetPivot(Vec2 pivot);
  void SetAnchoredPosition(Vec2 position);
  void SetSizeDelta(Vec2 sizeDelta);
  /// Sets the rect's size whatever the anchors span.
  void SetSize(Vec2 size);
  void SetOffsetMin(Vec2 offset);
  void SetOffsetMax(Vec2 offset);
  /// Fills the parent: anchors at its corners, no offsets.
  void StretchToParent();

  /// The rect in the element's own space (the pivot at the origin).
  Bounds2 rect() const { return rect_; }
  Vec2 size() const { return rect_.size(); }
  /// The parent's RectTransform, or null.
  RectTransform* parentRect() const;

  /// Re-parents; with `worldPositionStays` the element stays where it is on screen,
  /// else its anchored values stay (and it moves with its new parent).
  void SetParent(Transform* parent, bool worldPositionStays = true);

  /// A screen point (pixels, origin top-left) in this element's own space.
  Vec2 ScreenToLocalPoint(Vec2 screen) const;
  /// A point of this element's space in screen pixels.
  Vec2 LocalToScreenPoint(Vec2 local) const;
  /// The screen box around the rect (exact without rotation).
  ScreenRect screenRect() const;
  /// True when the screen point lies on the rect.
  bool ContainsScreenPoint(Vec2 screen) const;

  /// Reads any outside move of the Transform, then places it from the rect's values;
  /// with `subtree`, every RectTransform below too.
  void Refresh(bool subtree = true);

 private:
  struct Inputs {
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    bool operator==(const Inputs&) const = default;
  };
  Inputs inputs() const { return {anchorMin_, anchorMax_, pivot_, sizeDelta_, anchoredPosition_}; }
  // Places the rect after a setter, telling the tree when the setter changed anything.
  void Replace(const Inputs& before);
  Bounds2 ParentBounds() const;
  Vec2 AnchorReference(const Bounds2& parent) const;
  void ReadTransform() const;
  void Place(bool subtree);

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};
  Bounds2 rect_{{-50, -50}, {50, 50}};
  // The anchored position and what this component last wrote to the Transform, to tell
  // its own writes from outside moves; read back lazily, so const readers update them.
  mutable Vec2 anchoredPosition_{0, 0};
  mutable Vec3 written_{};
  mutable bool placed_ = false;
};

/// The object's RectTransform, added when it has none.
RectTransform& RequireRectTransform(GameObject& object);

/// Creates a UI element: an object with a RectTransform under `parent`.
RectTransform& CreateUiElement(Context& context, std::string name, Transform* parent);

}  // namespace engine
