/*
 * Builds the effect's views in their hidden state and hands them to an FXStartWinStreak through
 * its fields; playing them is left to that component. Dimmer, icon row and small hourglasses live
 * under a new root with its own canvas, while the "+10s" label is a child of the clock. Views are
 * hidden in two ways: icons and small hourglasses are inactive objects, whereas the dimmer and the
 * label stay active at zero alpha.
 */
#include "game/ui/level/fx_start_win_streak_view.h"

#include <memory>
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/ui/box_layout_group.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/events/fx_start_win_streak.h"
#include "game/ui/kit/kit_icons.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/kit/kit_style.h"

namespace game {
namespace {

// Over the HUD, under the level screen's popups.
constexpr int kEffectCanvasOrder = 11;
constexpr engine::Vec2 kBigIconSize{150, 150};
constexpr engine::Vec2 kRowSize{340, 170};
constexpr engine::Vec2 kSmallSize{60, 60};
constexpr engine::Vec2 kPlusSize{70, 30};
// The big icons start larger than their rest size and settle to 1 as they pop.
constexpr float kIconsStartScale = 1.3f;
constexpr float kPlusRise = 24;
constexpr float kPlusSeconds = 1;

std::shared_ptr<const engine::AnimatorController> PlusController() {
  using engine::AnimatedProperty;
  auto controller = std::make_shared<engine::AnimatorController>();
  engine::AnimationClip clip;
  clip.name = FXStartWinStreak::kPlusState;
  // With kPlusSeconds at 1, the text fades in by 0.15 s, holds until 0.8 s and is gone at 1 s,
  // while it rises 24 units, fastest at the start. The hold's end is derived from kPlusSeconds,
  // which must stay above 0.35 to keep the keys in order.
  clip.tracks = {{"", AnimatedProperty::kAlpha, {{0, 0}, {0.15f, 1}, {kPlusSeconds - 0.2f, 1}, {kPlusSeconds, 0}}},
                 {"", AnimatedProperty::kPositionY, {{0, 0}, {kPlusSeconds, kPlusRise}}, engine::Ease::OutQuad}};
  controller->states = {{FXStartWinStreak::kPlusState, clip, ""}};
  return controller;
}

// Returns the icon inactive and already at the start scale, so it has the right size the moment it
// is activated. It takes no touches, which leaves the screen below usable.
engine::GameObject& AddBigIcon(engine::Context& context, engine::Transform& row, const char* name, kit::IconKind kind) {
  engine::UiImage& icon = kit::AddImage(context, name, row, kit::Sized(kBigIconSize), kit::IconSprite(kind));
  icon.raycastTarget = false;
  icon.transform().SetLocalScale({kIconsStartScale, kIconsStartScale, 1});
  icon.gameObject().SetActive(false);
  return icon.gameObject();
}

}  // namespace

FXStartWinStreak& BuildFXStartWinStreak(engine::Context& context, engine::Transform& clock) {
  engine::RectTransform& root = engine::CreateUiElement(context, "FXStartWinStreak", nullptr);
  // The root has no parent, so its place over the HUD comes from this sorting order.
  root.gameObject().AddComponent<engine::Canvas>().SetSortingOrder(kEffectCanvasOrder);
  auto& fx = root.gameObject().AddComponent<FXStartWinStreak>();
  fx.trans_clock = &clock;

  auto& dimmer = kit::AddStretched(context, "Dimmer", root.transform()).gameObject().AddComponent<engine::UiImage>();
  // Only the alpha is zeroed; the palette's dimmer colour is kept for fading in.
  dimmer.color = kit::palette::kDimmer.WithAlpha(0);
  dimmer.raycastTarget = false;
  fx.img_bg = &dimmer;

  // Placed keeps the row at 340 x 170 whether or not its icons are active. Both icons and the gap
  // take 150 + 10 + 150 = 310, which fits the width.
  const kit::Row row = kit::AddRow(context, "Icons", root.transform(),
                                   {.spacing = 10, .size = kit::StackSize::Placed, .placement = kit::Sized(kRowSize)});
  fx.horizontalLayoutGroup = &row.layout();
  fx.icon_lightning = &AddBigIcon(context, row, "Lightning", kit::IconKind::Lightning);
  fx.icon_hourGlass = &AddBigIcon(context, row, "HourGlass", kit::IconKind::Hourglass);

  // "+10s" just under the clock.
  engine::UiText& plus = kit::AddLabel(context, "PlusHourGlass", clock, {{0.5f, 0}, {0, -kPlusSize.y}, kPlusSize}, "+10s",
                                       kit::type::kHeading, kit::palette::kGold);
  // Starts clear because the object stays active; the alpha track of the state brings it in and
  // ends at 0 again.
  plus.color.a = 0;
  plus.raycastTarget = false;
  auto& animator = plus.gameObject().AddComponent<engine::Animator>();
  animator.controller = PlusController();
  fx.hourGlassText_animator = &animator;

  // Each pool entry is a holder with two children whose order matters, so a new child belongs
  // after them. The glow is 60 * 1.4 = 84 wide and shows 12 beyond the hourglass on each side.
  for (int i = 0; i < kSmallHourGlasses; ++i) {
    engine::RectTransform& view = kit::AddRect(context, "SmallHourGlass" + std::to_string(i), root.transform(),
                                               kit::Sized(kSmallSize));
    // First child: the glow that stays; second: the hourglass seen in flight.
    kit::AddImage(context, "Glow", view.transform(), kit::Sized(kSmallSize * 1.4f), kit::IconSprite(kit::IconKind::Hourglass))
        .color = kit::palette::kGold.WithAlpha(0.35f);
    kit::AddImage(context, "Flying", view.transform(), kit::Sized(kSmallSize), kit::IconSprite(kit::IconKind::Hourglass));
    // Hiding the holder hides both children at once.
    view.gameObject().SetActive(false);
    fx.fxHourGlass.emplace_back(&view.gameObject());
  }
  return fx;
}

}  // namespace game
