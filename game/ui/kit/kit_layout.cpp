/*
 * Builds single UI elements in code, each created under a given parent and returned by reference
 * so that the caller can adjust it further. Labels, images and boxes all start from AddRect, so a
 * Placement means the same for each of them, while AddStretched takes no placement and follows its
 * parent's size. Nothing is remembered between calls.
 */
#include "game/ui/kit/kit_layout.h"

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/localization/localization.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/ui/kit/rounded_box.h"

namespace game::kit {

std::string Term(engine::Context& context, std::string_view term) {
  // Without a localization subsystem the term itself becomes the text, so labels still show
  // something.
  const auto* localization = context.GetSubsystem<engine::Localization>();
  return localization ? localization->Get(term) : std::string(term);
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

engine::RectTransform& AddRect(engine::Context& context, std::string name, engine::Transform& parent,
                               const Placement& placement) {
  engine::RectTransform& rect = engine::CreateUiElement(context, std::move(name), &parent);
  // Both anchors are the same point, so the size delta is the element's full size and does not
  // change when the parent is resized.
  rect.SetAnchors(placement.anchor, placement.anchor);
  rect.SetSizeDelta(placement.size);
  rect.SetAnchoredPosition(placement.position);
  return rect;
}

engine::RectTransform& AddStretched(engine::Context& context, std::string name, engine::Transform& parent) {
  engine::RectTransform& rect = engine::CreateUiElement(context, std::move(name), &parent);
  rect.StretchToParent();
  return rect;
}

engine::UiText& AddLabel(engine::Context& context, std::string name, engine::Transform& parent,
                         const Placement& placement, std::string text, float size, engine::Color color, bool bold) {
  auto& label =
      AddRect(context, std::move(name), parent, placement).gameObject().AddComponent<engine::UiText>(std::move(text));
  label.color = color;
  label.bold = bold;
  label.fontSize = size;
  label.bestFit = true;
  // The requested size is also the ceiling, so best fit can only shrink the text, never enlarge it
  // to fill a roomy box.
  label.maxFontSize = size;
  label.minFontSize = type::kMinimum;
  label.ellipsis = true;
  label.raycastTarget = false;
  return label;
}

engine::UiImage& AddImage(engine::Context& context, std::string name, engine::Transform& parent,
                          const Placement& placement, std::string_view sprite) {
  auto& image = AddRect(context, std::move(name), parent, placement)
                    .gameObject()
                    .AddComponent<engine::UiImage>(std::string(sprite));
  image.preserveAspect = true;
  image.raycastTarget = false;
  return image;
}

RoundedBox& AddBox(engine::Context& context, std::string name, engine::Transform& parent, const Placement& placement,
                   engine::Color fill, engine::Color rim, float corner) {
  auto& box = AddRect(context, std::move(name), parent, placement).gameObject().AddComponent<RoundedBox>();
  box.fill = fill;
  box.rim = rim;
  // Rim and shadow start equally thick; a caller that wants a flat box sets shadow to 0
  // afterwards, as the popup's header band does.
  box.rimWidth = measure::kEdge;
  box.shadow = measure::kEdge;
  box.corner = corner;
  return box;
}

}  // namespace game::kit
