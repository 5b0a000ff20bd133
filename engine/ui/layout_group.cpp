/*
 * Holds what the layout groups share: choosing the children, placing one child's rect and finding
 * the size a child is laid out at. ForceRebuild refreshes the group's own rect, runs the derived
 * class's Arrange, then refreshes again for the rects below.
 */
#include "engine/ui/layout_group.h"

#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform& LayoutGroup::rectTransform() { return RequireRectTransform(gameObject()); }

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  for (Transform* child : transform().children())
    if (child->gameObject().activeSelf())
      if (auto* rt = child->gameObject().GetComponent<RectTransform>()) {
        const auto* element = child->gameObject().GetComponent<LayoutElement>();
        if (!element || !element->ignoreLayout) out.push_back(rt);
      }
  return out;
}

void LayoutGroup::AppendSettings(std::vector<float>& out) const {
  out.insert(out.end(), {padding.left, padding.right, padding.top, padding.bottom,
                         static_cast<float>(childAlignment), fitToContent ? 1.f : 0.f});
}

void LayoutGroup::PlaceChild(RectTransform& child, Vec2 topLeft, Vec2 size) {
  const Vec2 corner{0, 1};
  // With both anchors on one point, sizeDelta is the child's full size.
  if (child.anchorMin() != corner || child.anchorMax() != corner) child.SetAnchors(corner, corner);
  if (child.sizeDelta() != size) child.SetSizeDelta(size);
  const Vec2 pivot = child.pivot();
  // Moves from the corner to the pivot and flips y, which runs down in topLeft but up in the rect:
  // a corner at (10, 20), size 100 by 40 and a centred pivot give (60, -40).
  const Vec2 position{topLeft.x + pivot.x * size.x, -(topLeft.y + (1 - pivot.y) * size.y)};
  if (child.anchoredPosition() != position) child.SetAnchoredPosition(position);
}

void LayoutGroup::ForceRebuild() {
  RectTransform& rt = rectTransform();
  rt.Refresh(false);
  Arrange();
  rt.Refresh(true);
}

Vec2 LayoutSizeOf(RectTransform& child) {
  // An enabled fitter wins over the child's own groups.
  if (auto* fitter = child.gameObject().GetComponent<ContentSizeFitter>(); fitter && fitter->enabled())
    return fitter->FittedSize();
  for (LayoutGroup* group : child.gameObject().GetComponents<LayoutGroup>())
    if (group->enabled()) return group->LayoutSize();
  return child.size();
}

}  // namespace engine
