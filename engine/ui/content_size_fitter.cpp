/*
 * Measures an element's content and resizes its rect to match on the fitted axes. FittedSize only
 * computes, so LayoutSizeOf can ask for the answer without moving anything; Fit writes it.
 */
#include "engine/ui/content_size_fitter.h"

#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"

namespace engine {

namespace {

// What the element's content asks for: its layout group's children, else its text's lines.
Vec2 PreferredOf(GameObject& go, Vec2 current) {
  // The first enabled group decides, even when the object also has a text; disabled groups are
  // passed over.
  for (LayoutGroup* group : go.GetComponents<LayoutGroup>())
    if (group->enabled()) return group->PreferredSize();
  if (const auto* text = go.GetComponent<UiText>()) return text->PreferredSize();
  return current;
}

}  // namespace

Vec2 ContentSizeFitter::FittedSize() {
  RectTransform& rt = RequireRectTransform(gameObject());
  const Vec2 current = rt.size();
  if (horizontalFit == FitMode::Unconstrained && verticalFit == FitMode::Unconstrained) return current;
  const Vec2 preferred = PreferredOf(gameObject(), current);
  return {horizontalFit == FitMode::PreferredSize ? preferred.x : current.x,
          verticalFit == FitMode::PreferredSize ? preferred.y : current.y};
}

void ContentSizeFitter::Fit() {
  RectTransform& rt = RequireRectTransform(gameObject());
  const Vec2 size = FittedSize();
  // Skips the write when the size already matches.
  if (size != rt.size()) rt.SetSize(size);
}

}  // namespace engine
