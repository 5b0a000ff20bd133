#pragma once
// A vertical scroll list: a masked viewport whose content stacks its items
// top down and grows with them. Items scrolled out of view put their body
// away, so a long list draws and takes touches only where it shows.

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_style.h"

namespace engine {
class ScrollRect;
class VerticalLayoutGroup;
}  // namespace engine

namespace game::kit {

struct ScrollList {
  engine::ScrollRect* scroll = nullptr;
  /// What scrolls: the items go under it.
  engine::RectTransform* content = nullptr;
  engine::VerticalLayoutGroup* column = nullptr;
};

/// The list over `parent` at `placement`, on a `background` face.
ScrollList AddScrollList(engine::Context& context, std::string name, engine::Transform& parent, const Placement& placement,
                         engine::RectOffset padding, float spacing, engine::Color background = palette::kPanel);

/// Keeps each item's first child (its body) shown only while the item overlaps the viewport; the item itself
/// keeps its place in the list.
class ScrollListCulling final : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> viewport;
  engine::Ref<engine::RectTransform> content;

  void LateUpdate() override;
};

}  // namespace game::kit
