/*
 * Builds a masked list whose content grows downwards, and switches item bodies on and off by their
 * place on screen. AddScrollList returns the pieces but attaches no ScrollListCulling; a caller
 * that wants culling adds that component and sets its viewport and content. An item then needs its
 * visuals in its first child, because its own rect is what gets measured.
 */
#include "game/ui/kit/kit_scroll_list.h"

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/ui/box_layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_image.h"

namespace game::kit {

ScrollList AddScrollList(engine::Context& context, std::string name, engine::Transform& parent, const Placement& placement,
                         engine::RectOffset padding, float spacing, engine::Color background) {
  engine::RectTransform& view = AddRect(context, std::move(name), parent, placement);
  view.gameObject().AddComponent<engine::UiImage>().color = background;
  view.gameObject().AddComponent<engine::Mask>();
  auto& scroll = view.gameObject().AddComponent<engine::ScrollRect>();
  engine::RectTransform& content = engine::CreateUiElement(context, "Content", &view.transform());
  // Anchored along the viewport's top edge with the pivot at the top, the content keeps its top in
  // place as it grows; the zero size delta makes it as wide as the viewport.
  content.SetAnchors({0, 1}, {1, 1});
  content.SetPivot({0.5f, 1});
  content.SetSizeDelta({0, 0});
  auto& column = content.gameObject().AddComponent<engine::VerticalLayoutGroup>();
  column.padding = padding;
  column.spacing = spacing;
  column.fitToContent = true;
  column.childAlignment = engine::TextAnchor::kUpperCenter;
  scroll.content = content;
  return {&scroll, &content, &column};
}

namespace {

// Strict comparisons: rects that only share an edge do not overlap, so an item ending at y 100 is
// hidden when the view starts at 100.
bool Overlap(const engine::ScreenRect& a, const engine::ScreenRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace

void ScrollListCulling::LateUpdate() {
  engine::RectTransform* view = viewport.get();
  engine::RectTransform* list = content.get();
  if (!view || !list) return;
  const engine::ScreenRect shown = view->screenRect();
  for (int i = 0; i < list->transform().childCount(); ++i) {
    engine::Transform* item = list->transform().GetChild(i);
    auto* rect = item ? item->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    engine::Transform* body = item && item->childCount() > 0 ? item->GetChild(0) : nullptr;
    // An item with no child or no rect is left as it is.
    if (!rect || !body) continue;
    const bool visible = Overlap(rect->screenRect(), shown);
    if (body->gameObject().activeSelf() != visible) body->gameObject().SetActive(visible);
  }
}

}  // namespace game::kit
