#include "game/ui/home_side_columns.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/wrap_column_layout_group.h"
#include "game/ui/form_home_2.h"
#include "game/ui/kit/kit_layout.h"

namespace game {
namespace {

constexpr float kEdge = 4;
constexpr float kBandWidth = 170;
constexpr float kSpacing = 6;
constexpr float kColumnSpacing = 8;
// From the screen's top: below the profile badge (left) and the mailbox (right).
constexpr float kLeftTop = 154;
constexpr float kRightTop = 140;
// From the screen's foot: the play button's top (left, where it reaches under the column) and its foot.
constexpr float kLeftFoot = 212;
constexpr float kRightFoot = 134;

// Tall phones: the columns are drawn smaller and spread their buttons over the taller band.
constexpr float kTallAspect = 1.88f;
constexpr float kTallerAspect = 2.0f;
constexpr float kTallScale = 0.9f;
// The tall spacings were drawn on a scale where a path node steps 299.8; ours steps kNodeSpacing.
constexpr float kDrawnUnit = FormHome_2::kNodeSpacing / 299.8f;
constexpr float kTallSpacing = 60 * kDrawnUnit;
constexpr float kTallerSpacing = 70 * kDrawnUnit;

engine::Transform& AddBand(engine::Context& context, engine::Transform& screen, const char* name, bool left) {
  engine::RectTransform& band = kit::AddRect(context, name, screen, {});
  const float side = left ? 0.f : 1.f;
  band.SetAnchors({side, 0}, {side, 1});
  band.SetPivot({side, 1});
  const float top = left ? kLeftTop : kRightTop, foot = left ? kLeftFoot : kRightFoot;
  const float near = left ? kEdge : -kEdge - kBandWidth;
  band.SetOffsetMin({near, foot});
  band.SetOffsetMax({near + kBandWidth, -top});
  auto& layout = band.gameObject().AddComponent<engine::WrapColumnLayoutGroup>();
  layout.spacing = kSpacing;
  layout.columnSpacing = kColumnSpacing;
  layout.rightToLeft = !left;
  return band.transform();
}

}  // namespace

HomeSideColumns AddHomeSideColumns(engine::Context& context, engine::Transform& screen) {
  return {&AddBand(context, screen, "LeftColumn", true), &AddBand(context, screen, "RightColumn", false)};
}

void FitHomeSideColumns(const HomeSideColumns& columns, engine::Vec2 panelSize) {
  const float aspect = panelSize.x > 0 ? panelSize.y / panelSize.x : 0;
  if (aspect <= kTallAspect) return;
  const float spacing = aspect > kTallerAspect ? kTallerSpacing : kTallSpacing;
  for (engine::Transform* column : {columns.left, columns.right}) {
    if (!column) continue;
    const bool left = column == columns.left;
    const float top = left ? kLeftTop : kRightTop, foot = left ? kLeftFoot : kRightFoot;
    column->SetLocalScale({kTallScale, kTallScale, 1});
    // Scaled about its top, the band grows in its own units so that it still ends at its foot.
    engine::RectTransform& band = engine::RequireRectTransform(column->gameObject());
    const float height = (panelSize.y - top - foot) / kTallScale;
    band.SetOffsetMin({band.offsetMin().x, panelSize.y - top - height});
    if (auto* layout = column->gameObject().GetComponent<engine::WrapColumnLayoutGroup>()) layout->spacing = spacing;
  }
}

void PutInColumn(engine::Transform& column, std::initializer_list<engine::GameObject*> buttons) {
  for (engine::GameObject* button : buttons)
    if (button) engine::RequireRectTransform(*button).SetParent(&column, false);
}

}  // namespace game
