/*
 * Builds the kit's buttons as small trees of boxes, images and labels, and hands back pointers to
 * the parts a caller writes later. A text button first sets aside room for its badge, then gives
 * its label the width that is left. An icon button gets children named "Icon" and "Foot"; the line
 * builder finds them again by those names and reads their current sizes, so several calls in a row
 * add up. Status labels and progress bars are each built on such a line.
 */
#include "game/ui/kit/kit_buttons.h"

#include <algorithm>

#include "engine/core/context.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/ui/kit/kit_icons.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/kit/rounded_box.h"

namespace game::kit {
namespace {

constexpr float kBadgeInset = 6;
constexpr float kBadgeWidth = 84;
constexpr float kAdWidth = 34;
// An icon button's name band at its foot, how far its icon stands above its face and its name's above its
// bottom edge.
constexpr float kNameBand = kIconButtonLine;
constexpr float kIconOverhang = 10;
constexpr float kFootInset = 4;
// The smallest an icon gets to make room for the lines under its name.
constexpr float kLinedIcon = 30;

struct Face {
  engine::Color fill;
  engine::Color edge;
  // Used by the styles that give only a fill and an edge; Light passes its own.
  engine::Color text = palette::kTextLight;
};

Face FaceOf(ButtonStyle style) {
  switch (style) {
    case ButtonStyle::Secondary: return {palette::kSecondary, palette::kSecondaryEdge};
    case ButtonStyle::Red: return {palette::kClose, palette::kCloseEdge};
    case ButtonStyle::Purple: return {palette::kPurple, palette::kPurpleEdge};
    case ButtonStyle::Light: return {palette::kPanel, palette::kPrimaryEdge, palette::kInk};
    // Primary leaves the switch for the return below, which also catches a value outside the enum.
    // With no default case, a compiler can warn about a style that was forgotten.
    case ButtonStyle::Primary: break;
  }
  return {palette::kPrimary, palette::kPrimaryEdge};
}

}  // namespace

KitButton AddButton(engine::Context& context, engine::Transform& parent, const ButtonDef& def) {
  const Face colors = FaceOf(def.style);
  RoundedBox& face = AddBox(context, def.name, parent, def.placement, colors.fill, colors.edge);
  engine::Transform& root = face.transform();
  KitButton built;
  built.button = &face.gameObject().AddComponent<engine::Button>();

  const engine::Vec2 size = def.placement.size;
  const float badgeHeight = size.y - 2 * kBadgeInset;
  float labelLeft = measure::kPadding;
  float labelRight = measure::kPadding;
  if (def.badge == ButtonBadge::Price) {
    // Centred 48 in from the right edge (84 / 2 + 6), so the pill covers 6 to 90 and keeps the
    // same inset at the side as above and below.
    const Placement badge{{1, 0.5f}, {-kBadgeWidth / 2 - kBadgeInset, 0}, {kBadgeWidth, badgeHeight}};
    RoundedBox& back = AddBox(context, "Price", root, badge, palette::kBadge, palette::kBadge, badgeHeight / 2);
    back.shadow = 0;
    engine::Transform& pill = back.transform();
    AddImage(context, "Coin", pill, {{0, 0.5f}, {16, 0}, {24, 24}}, IconSprite(IconKind::Gold));
    built.price = &AddLabel(context, "Amount", pill, {{0, 0.5f}, {52, 0}, {48, badgeHeight}}, std::to_string(def.price),
                            type::kBody, palette::kTextLight);
    labelRight += kBadgeWidth;
  } else if (def.badge == ButtonBadge::Ad) {
    AddImage(context, "Ad", root, {{0, 0.5f}, {kBadgeInset + kAdWidth / 2 + 6, 0}, {kAdWidth, kAdWidth}}, kAdSprite);
    labelLeft += kAdWidth;
  }
  // The label takes what the paddings and badge leave: at 220 wide with a price, 136 less both
  // paddings. Its centre is then measured from the left edge, so an ad badge pushes the text right
  // and a price badge narrows it from the right.
  const float labelWidth = size.x - labelLeft - labelRight;
  built.label =
      &AddLabel(context, "Label", root, {{0, 0.5f}, {labelLeft + labelWidth / 2, 2}, {labelWidth, size.y - 12}},
                def.label, type::kButton, colors.text);
  return built;
}

KitButton AddIconButton(engine::Context& context, engine::Transform& parent, const ButtonDef& def,
                        std::optional<IconKind> icon) {
  const Face colors = FaceOf(def.style);
  RoundedBox& face = AddBox(context, def.name, parent, def.placement, colors.fill, colors.edge, 12);
  engine::Transform& root = face.transform();
  KitButton built;
  built.button = &face.gameObject().AddComponent<engine::Button>();
  const engine::Vec2 size = def.placement.size;
  if (icon) {
    // The icon is a square that fits the width or the height above the name. On an 80 by 80 face
    // this is min(76, 75) = 75; its top stands 10 above the face and its foot ends 15 above the
    // bottom edge, just where the name band begins.
    const float side = std::min(size.x - 4, size.y - kNameBand + kIconOverhang);
    AddImage(context, "Icon", root, {{0.5f, 1}, {0, kIconOverhang - side / 2}, {side, side}}, IconSprite(*icon))
        .raycastTarget = false;
  }
  // The name and the lines under it, stacked up from the foot.
  Column foot = AddColumn(context, "Foot", root, {.placement = {{0.5f, 0}, {0, kFootInset}, {size.x - 4, kNameBand}}});
  // With the pivot at the bottom, the inset places the column's lower edge, and added height goes
  // upward.
  foot.rect().SetPivot({0.5f, 0});
  built.label = &AddLabel(context, "Label", foot, Sized({size.x - 4, kNameBand}), def.label, type::kMinimum, colors.text);
  return built;
}

engine::RectTransform& AddIconButtonLine(engine::Context& context, engine::GameObject& button, std::string name,
                                         float height) {
  float grow = height;
  if (engine::Transform* icon = button.transform().Find("Icon")) {
    engine::RectTransform& rect = engine::RequireRectTransform(icon->gameObject());
    const float side = rect.sizeDelta().y;
    // Shrinks by the line's height but not below 30, and an icon already smaller keeps its size.
    // For a line of 15, a side of 75 becomes 60 and the face does not grow; 35 becomes 30, giving
    // 5, and the face grows by the other 10.
    const float smaller = std::max(std::min(side, kLinedIcon), side - height);
    rect.SetSizeDelta({smaller, smaller});
    // The centre moves with the size so that the icon's top stays 10 above the face.
    rect.SetAnchoredPosition({0, kIconOverhang - smaller / 2});
    grow -= side - smaller;
  }
  engine::RectTransform& face = engine::RequireRectTransform(button);
  face.SetSizeDelta(face.sizeDelta() + engine::Vec2{0, grow});
  engine::Transform* foot = button.transform().Find("Foot");
  // A button without a "Foot" child takes the line directly.
  engine::Transform& parent = foot ? *foot : button.transform();
  return AddRect(context, std::move(name), parent, Sized({face.sizeDelta().x, height}));
}

engine::UiText& AddIconButtonStatus(engine::Context& context, engine::GameObject& button, std::string name) {
  engine::RectTransform& line = AddIconButtonLine(context, button, name + "Line");
  return AddLabel(context, std::move(name), line.transform(), Sized(line.sizeDelta()), "", type::kMinimum,
                  palette::kTextLight);
}

IconButtonBar AddIconButtonBar(engine::Context& context, engine::GameObject& button, std::string name) {
  IconButtonBar bar;
  bar.line = &AddIconButtonLine(context, button, name + "Line");
  const engine::Vec2 size = bar.line->sizeDelta();
  engine::RectTransform& shown = AddStretched(context, "Bar", bar.line->transform());
  // Only this child is to be hidden; the line itself stays and keeps its place in the column.
  bar.shown = &shown.gameObject();
  RoundedBox& track = AddBox(context, "Track", shown.transform(), Sized(size - engine::Vec2{4, 0}),
                             palette::kSecondaryEdge, palette::kSecondaryEdge, 4);
  // Two narrower and two lower than the track, which leaves a rim of 1 on each side.
  bar.fill = &AddImage(context, "Fill", track.transform(), Sized(size - engine::Vec2{6, 2}), "");
  bar.fill->color = palette::kGold;
  bar.fill->type = engine::ImageType::kFilled;
  bar.fill->fillAmount = 0;
  bar.text = &AddLabel(context, std::move(name), shown.transform(), Sized(size), "", type::kMinimum,
                       palette::kTextLight);
  return bar;
}

engine::Button& AddCloseButton(engine::Context& context, engine::Transform& panel) {
  const float size = measure::kCloseSize;
  // Half the size as corner radius makes the box a circle. Its right edge lies kCloseInset inside
  // the panel and its top edge 8 below the panel's top.
  RoundedBox& back = AddBox(context, "Close", panel, {{1, 1}, {-size / 2 - measure::kCloseInset, -size / 2 - 8}, {size, size}},
                            palette::kClose, palette::kCloseEdge, size / 2);
  AddImage(context, "Cross", back.transform(), {{0.5f, 0.5f}, {0, 0}, {size * 0.5f, size * 0.5f}}, kCrossSprite);
  return back.gameObject().AddComponent<engine::Button>();
}

}  // namespace game::kit
