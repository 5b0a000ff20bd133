#include "game/ui/home_side_columns.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/wrap_column_layout_group.h"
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

void PutInColumn(engine::Transform& column, std::initializer_list<engine::GameObject*> buttons) {
  for (engine::GameObject* button : buttons)
    if (button) engine::RequireRectTransform(*button).SetParent(&column, false);
}

}  // namespace game
