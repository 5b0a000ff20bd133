#include "game/elements/popup_tutorial_item_template.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/context.h"
#include "engine/scene/prefabs.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/localized_label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/skeleton_graphic.h"
#include "game/elements/popup_tutorial_item_ui.h"
#include "game/elements/tutorial_info_animators.h"
#include "game/elements/tutorial_item_in_game_control.h"
#include "game/elements/tutorial_item_ui.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_icons.h"
#include "game/ui/kit/kit_panel.h"
#include "game/ui/kit/kit_terms.h"
#include "game/ui/kit/rounded_box.h"
#include "game/ui/popups/scene_popups.h"

namespace game {
namespace {

namespace kit = game::kit;
using engine::Color;

// Above the board's middle, where the plates hang; or, for elements in the upper half, just above the close
// button.
constexpr kit::Placement kInfoPanel{{0.5f, 1}, {0, -150}, {328, 150}};
constexpr engine::Vec2 kCloseAt{0, 110};
constexpr engine::Vec2 kInfoPanelLow{0, kCloseAt.y + kit::measure::kButtonHeight / 2 + 12 + kInfoPanel.size.y / 2};
constexpr float kHighlight = 76;
// The demonstration figures' size on the info panels.
constexpr float kFigureScale = 1.5f;
// Under the level screen's popups (the settings popup stays on top), over the board and the HUD.
constexpr int kCanvasOrder = kPopupCanvasOrder - 2;

// One info panel: the kind's name and what the player should know, on a paper box.
engine::GameObject& AddInfoPanel(engine::Context& ctx, engine::Transform& parent, const std::string& kind) {
  kit::RoundedBox& box =
      kit::AddBox(ctx, kind + "Info", parent, kInfoPanel, kit::palette::kPanel, kit::palette::kPanelEdge);
  const float width = kInfoPanel.size.x - 2 * kit::measure::kPadding;
  kit::AddTermLabel(ctx, "Title", box.transform(), {{0.5f, 1}, {0, -26}, {width, 32}}, "tut_" + kind + "_title",
                    kit::type::kHeading);
  kit::AddTermLabel(ctx, "Body", box.transform(), {{0.5f, 0}, {0, 50}, {width, 80}},
                                           "tut_" + kind + "_body", kit::type::kBody, kit::palette::kInkSoft, false);
  box.gameObject().SetActive(false);
  return box.gameObject();
}

// A highlight copy: a gold glow over the element, faded in as one.
template <class View>
View& AddHighlight(engine::Context& ctx, engine::Transform& parent, const char* name) {
  engine::RectTransform& rect = kit::AddRect(ctx, name, parent, {{0.5f, 0.5f}, {0, 0}, {kHighlight, kHighlight}});
  // A see-through disc: the element stays visible under it.
  kit::RoundedBox& ring = kit::AddBox(ctx, "Ring", rect.transform(), {{0.5f, 0.5f}, {0, 0}, {kHighlight, kHighlight}},
                                      kit::palette::kGold.WithAlpha(0.45f), kit::palette::kGold, kHighlight / 2);
  ring.rimWidth = 0;
  ring.shadow = 0;
  ring.raycastTarget = false;
  View& view = rect.gameObject().AddComponent<View>();
  view.group = &rect.gameObject().AddComponent<engine::CanvasGroup>();
  view.group->blocksRaycasts = false;
  return view;
}

// The count a copy shows, on a dark pill at the ring's upper right.
engine::UiText& AddCount(engine::Context& ctx, engine::Transform& view) {
  kit::RoundedBox& pill = kit::AddBox(ctx, "Count", view, {{1, 1}, {-4, -4}, {40, 28}}, kit::palette::kPill,
                                      kit::palette::kPill, 14);
  pill.raycastTarget = false;
  return kit::AddLabel(ctx, "Number", pill.transform(), {{0.5f, 0.5f}, {0, 0}, {36, 24}}, "0", kit::type::kCaption,
                       kit::palette::kTextLight);
}

// A bone that turns and squashes: enough for a door that swings and a lock that hops.
engine::SkeletonAnimationDef Move(const char* name, float duration, std::vector<engine::BoneKey> keys) {
  engine::SkeletonAnimationDef move;
  move.name = name;
  move.duration = duration;
  move.timelines = {{"body", std::move(keys)}};
  return move;
}

std::shared_ptr<const engine::SkeletonData> LockDoorSkeleton() {
  auto data = std::make_shared<engine::SkeletonData>();
  data->name = "lock_door";
  data->bones = {{"body", "", {-12, 0}, 0, {1, 1}, 24}};
  data->skins = {"default"};
  data->animations = {Move("open", 0.4f, {{0, {0, 0}, 0, {1, 1}}, {0.4f, {0, 0}, 90, {1, 1}}}),
                      Move("close", 0.4f, {{0, {0, 0}, 90, {1, 1}}, {0.4f, {0, 0}, 0, {1, 1}}})};
  return data;
}

std::shared_ptr<const engine::SkeletonData> MovingLockSkeleton() {
  auto data = std::make_shared<engine::SkeletonData>();
  data->name = "moving_lock";
  data->bones = {{"body", "", {0, -10}, 90, {1, 1}, 20}};
  data->skins = {"default"};
  data->animations = {Move("idle", 1, {{0, {0, 0}, 0, {1, 1}}, {0.5f, {0, 0}, 0, {1, 0.9f}}, {1, {0, 0}, 0, {1, 1}}}),
                      Move("jump_up", 0.3f, {{0, {0, 0}, 0, {1, 0.7f}}, {0.3f, {0, 0}, 0, {1, 1.2f}}}),
                      Move("jump_down", 0.3f, {{0, {0, 0}, 0, {1, 1.2f}}, {0.3f, {0, 0}, 0, {1, 1}}})};
  return data;
}

engine::SkeletonGraphic& AddFigure(engine::Context& ctx, engine::Transform& panel, const char* name,
                                   std::shared_ptr<const engine::SkeletonData> data, engine::Vec2 anchor,
                                   engine::Vec2 at) {
  engine::RectTransform& rect = kit::AddRect(ctx, name, panel, {anchor, at, {40, 40}});
  auto& figure = rect.gameObject().AddComponent<engine::SkeletonGraphic>(std::move(data));
  figure.unitScale = kFigureScale;
  return figure;
}

// The lock-door panel's demonstration: both doors shut, then one opens after the other.
void AddLockDoorDemo(engine::Context& ctx, engine::GameObject& panel) {
  auto& info = panel.AddComponent<ZidudSwitchInfo>();
  info.scerewLock1 = &AddFigure(ctx, panel.transform(), "Door1", LockDoorSkeleton(), {0, 1}, {32, -28});
  info.scerewLock2 = &AddFigure(ctx, panel.transform(), "Door2", LockDoorSkeleton(), {1, 1}, {-32, -28});
  panel.AddComponent<InfoPanelDemo>().steps = {{0.2f, [&info] { info.OnStartAnim(); }},
                                               {0.8f, [&info] { info.OnChangeZidudLock1(); }},
                                               {0.8f, [&info] { info.OnChangeZidudLock2(); }}};
}

// The moving-lock panel's demonstration: the lock hops onto one screw, then the other, then back.
void AddMovingLockDemo(engine::Context& ctx, engine::GameObject& panel) {
  auto& info = panel.AddComponent<LockMoveInfo>();
  engine::Transform& frame = panel.transform();
  info.startTrans = &kit::AddRect(ctx, "Start", frame, {{0.5f, 1}, {0, -8}, {4, 4}}).transform();
  info.zidudTrans1 = &kit::AddRect(ctx, "Screw1", frame, {{0, 1}, {32, -28}, {4, 4}}).transform();
  info.zidudTrans2 = &kit::AddRect(ctx, "Screw2", frame, {{1, 1}, {-32, -28}, {4, 4}}).transform();
  info.skeltonLock = &AddFigure(ctx, frame, "Lock", MovingLockSkeleton(), {0, 1}, {32, -28});
  panel.AddComponent<InfoPanelDemo>().steps = {{1, [&info] { info.OnChangeZidudLock2(); }},
                                               {1, [&info] { info.OnChangeZidudLock1(); }},
                                               {1, [&info] { info.OnStartAnim(); }}};
}

engine::UiImage& AddPicture(engine::Context& ctx, engine::Transform& view, const char* name) {
  return kit::AddImage(ctx, name, view, {{0.5f, 0.5f}, {0, 0}, {40, 40}}, "");
}

template <class View>
TutorialCopyTemplate Template(engine::Transform& parent, const char* name) {
  return {&parent, [name](engine::Transform& under) -> TutorialItemUI& {
            return AddHighlight<View>(under.gameObject().context(), under, name);
          }};
}

TutorialCopyTemplate CountTemplate(engine::Transform& parent, const char* name) {
  return {&parent, [name](engine::Transform& under) -> TutorialItemUI& {
            engine::Context& ctx = under.gameObject().context();
            auto& view = AddHighlight<ItemTutorialBoomMove>(ctx, under, name);
            view.lblNumb = &AddCount(ctx, view.transform());
            return view;
          }};
}

engine::GameObject& BuildPopup(engine::Context& ctx) {
  engine::RectTransform& root = engine::CreateUiElement(ctx, TutorialItemInGameControl::kPopupResource, nullptr);
  root.SetAnchorMin({0, 0});
  root.SetAnchorMax({1, 1});
  root.SetSizeDelta({0, 0});
  auto& popup = root.gameObject().AddComponent<PopupTutorialItemUI>();
  popup.panelHigh = {kInfoPanel.anchor, kInfoPanel.position};
  popup.panelLow = {{0.5f, 0}, kInfoPanelLow};
  engine::GameObject& dim = kit::AddDimmer(ctx, root.transform());
  dim.SetActive(false);
  popup.panelBg = &dim;

  engine::Transform& marks = kit::AddStretched(ctx, "Highlights", root.transform()).transform();
  popup.itemKey = Template<TutorialItemKey>(marks, "Key");
  popup.itemHoleLock = Template<TutorialItemHoleLock>(marks, "HoleLock");
  popup.itemTutorialZidudSwitch = Template<ItemTutorialZidudSwitch>(marks, "LockDoor");
  popup.itemTutorialZidudRope = Template<ItemTutorialZidudRope>(marks, "RopeEnd");
  popup.itemTutorialLockMove = Template<ItemTutorialLockMove>(marks, "MovingLock");
  popup.itemTutorialChocolate = Template<ItemTutorialChocolate>(marks, "Chocolate");
  popup.itemBoomMove = CountTemplate(marks, "MoveBomb");
  popup.itemBoomTime = CountTemplate(marks, "TimeBomb");
  popup.itemIceZidud = {&marks, [](engine::Transform& under) -> TutorialItemUI& {
                          engine::Context& c = under.gameObject().context();
                          auto& view = AddHighlight<TutorialItemIceZidud>(c, under, "Ice");
                          view.imgIce = &AddPicture(c, view.transform(), "Ice");
                          return view;
                        }};
  popup.itemLockNumb = {&marks, [](engine::Transform& under) -> TutorialItemUI& {
                          engine::Context& c = under.gameObject().context();
                          auto& view = AddHighlight<TutorialItemLockNumb>(c, under, "LockNumber");
                          view.lblNumb = &AddCount(c, view.transform());
                          return view;
                        }};
  popup.itemKeyRope = {&marks, [](engine::Transform& under) -> TutorialItemUI& {
                         engine::Context& c = under.gameObject().context();
                         auto& view = AddHighlight<TutorialItemKeyRope>(c, under, "KeyScrew");
                         view.imgKey1 = &AddPicture(c, view.transform(), "Key1");
                         view.imgKey2 = &AddPicture(c, view.transform(), "Key2");
                         return view;
                       }};
  popup.itemZidudLockKey = {&marks, [](engine::Transform& under) -> TutorialItemUI& {
                              engine::Context& c = under.gameObject().context();
                              auto& view = AddHighlight<TutorialItemZidudLockKey>(c, under, "LockScrew");
                              view.imgZidud = &AddPicture(c, view.transform(), "Lock");
                              return view;
                            }};
  popup.itemTutorialStickyBomb = {&marks, [](engine::Transform& under) -> TutorialItemUI& {
                                    engine::Context& c = under.gameObject().context();
                                    auto& view = AddHighlight<ItemTutorialStickyBomb>(c, under, "StickyBomb");
                                    view.imgZidud = &AddPicture(c, view.transform(), "Bomb");
                                    view.lblNumb = &AddCount(c, view.transform());
                                    view.sprBomb[0] = std::string(kit::IconSprite(kit::IconKind::Hourglass));
                                    view.sprBomb[1] = std::string(kit::IconSprite(kit::IconKind::Undo));
                                    return view;
                                  }};

  // The panels over the copies: a copy under a panel must not hide its words.
  engine::Transform& panels = root.transform();
  popup.itemKeyInfo = &AddInfoPanel(ctx, panels, "key");
  popup.itemIceZidudInfo = &AddInfoPanel(ctx, panels, "ice");
  popup.itemLockNumbInfo = &AddInfoPanel(ctx, panels, "lock_number");
  popup.itemBoomMoveInfo = &AddInfoPanel(ctx, panels, "bomb_move");
  popup.itemBoomTimeInfo = &AddInfoPanel(ctx, panels, "bomb_time");
  engine::GameObject& keyScrews = AddInfoPanel(ctx, panels, "key_screw");
  popup.itemZidudLockKeyInfo = &keyScrews;
  popup.imgKey1 = &kit::AddImage(ctx, "Key1", keyScrews.transform(), {{0, 1}, {32, -28}, {32, 32}}, "");
  popup.imgKey2 = &kit::AddImage(ctx, "Key2", keyScrews.transform(), {{0, 1}, {32, -28}, {20, 20}}, "");
  popup.imgLockZidudKey = &kit::AddImage(ctx, "Lock", keyScrews.transform(), {{1, 1}, {-32, -28}, {32, 32}}, "");
  popup.itemZidudSwitchInfo = &AddInfoPanel(ctx, panels, "lock_door");
  AddLockDoorDemo(ctx, *popup.itemZidudSwitchInfo);
  popup.itemZidudRopeInfo = &AddInfoPanel(ctx, panels, "screw_rope");
  popup.stickyBombMoveInfo = &AddInfoPanel(ctx, panels, "sticky_move");
  popup.stickyTimeMoveInfo = &AddInfoPanel(ctx, panels, "sticky_time");
  popup.lockMoveInfo = &AddInfoPanel(ctx, panels, "moving_lock");
  AddMovingLockDemo(ctx, *popup.lockMoveInfo);
  popup.chocolateInfo = &AddInfoPanel(ctx, panels, "chocolate");

  kit::KitButton close = kit::AddButton(ctx, root.transform(),
                                        {"Close", "", kit::ButtonStyle::Primary, kit::ButtonBadge::None, 0,
                                         {{0.5f, 0}, kCloseAt, {200, kit::measure::kButtonHeight}}});
  auto& term = close.label->gameObject().AddComponent<engine::LocalizedLabel>();
  term.term = "tut_got_it";
  close.button->gameObject().SetActive(false);
  popup.btnClose = close.button;
  return root.gameObject();
}

}  // namespace

void RegisterTutorialItemPopup(engine::Context& context) {
  context.prefabs().Register(TutorialItemInGameControl::kPopupResource, BuildPopup);
}

TutorialItemInGameControl& AddTutorialItemControl(engine::Context& context) {
  RegisterTutorialItemPopup(context);
  engine::RectTransform& layer = engine::CreateUiElement(context, "TutorialItemCanvas", nullptr);
  layer.gameObject().AddComponent<engine::Canvas>().SetSortingOrder(kCanvasOrder);
  auto& control = context.CreateGameObject("TutorialItemInGameControl").AddComponent<TutorialItemInGameControl>();
  control.popupTrans = &layer.transform();
  return control;
}

}  // namespace game
