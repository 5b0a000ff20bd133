/*
 * Builds the tutorial popup as a tree of UI objects and registers that builder under a resource
 * name. BuildPopup fills the fields of PopupTutorialItemUI with two sorts of parts: info panels,
 * built at once and left inactive, and highlight templates, each a parent plus a function that
 * makes one copy per element when the popup asks. Three panels also carry a looping demonstration
 * driven by InfoPanelDemo steps. Siblings draw in the order they are added, so the order dimmer,
 * highlights, panels, close button is part of the layout.
 */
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
#include "game/board/board_sprites.h"
#include "game/elements/tack_rope.h"
#include "game/elements/tutorial_info_animators.h"
#include "game/elements/zidud_rope_item_info.h"
#include "game/elements/tutorial_item_in_game_control.h"
#include "game/elements/tutorial_item_ui.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_icons.h"
#include "game/ui/kit/kit_line.h"
#include "game/ui/kit/kit_panel.h"
#include "game/ui/kit/kit_stack.h"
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
// Counts up from the button's centre at 110: half the button's height reaches its upper edge, 12
// is the gap, and half of the panel's 150 reaches the panel's centre. That makes 197 plus half the
// button height, so moving or resizing the button carries the panel along.
constexpr engine::Vec2 kInfoPanelLow{0, kCloseAt.y + kit::measure::kButtonHeight / 2 + 12 + kInfoPanel.size.y / 2};
// Side of the square highlight. Half of it, 38, is the ring's corner radius and turns the box into
// a disc; around a 40-wide picture a band of 18 remains.
constexpr float kHighlight = 76;
// The element's own picture inside its highlight.
constexpr float kPictureSize = 40;
// Where a panel's demonstration figures stand, in from its upper corners.
constexpr engine::Vec2 kCornerInset{32, -28};
// Centred 32 in from the side and 28 below the top, a box of 40 ends 12 from the panel's side and
// 8 from its upper edge.
constexpr float kFigureSize = 40;
enum class Corner { Left, Right };
// The points the moving lock hops between.
constexpr engine::Vec2 kMark{4, 4};
// The key-screw panel's key over its lock, and the key's own mark on it.
constexpr float kKeySize = 32, kKeyChildSize = 20;
// The demonstration figures' size on the info panels.
constexpr float kFigureScale = 1.5f;
// The screw-rope demonstration's line, its end knots, how fast its halves fall (pixels a second squared)
// and how long they fall before the demonstration is gone.
constexpr float kRopeThickness = 4;
constexpr engine::Vec2 kRopeNode{6, 6};
// Its two screws, beside the panel's title.
constexpr engine::Vec2 kRopeScrewStart{16, -26}, kRopeScrewEnd{64, -26};
constexpr float kRopeScrew = 22;
// Starting from rest, this pull moves a half by 900 / 2 * 1 * 1 = 450 pixels in the one second
// below, three times the panel's height of 150.
constexpr float kRopeFall = 900;
constexpr float kRopeGoneAfter = 1;
// Under the level screen's popups (the settings popup stays on top), over the board and the HUD.
constexpr int kCanvasOrder = kPopupCanvasOrder - 2;

// One info panel: the kind's name over what the player should know, on a paper box. The box is a column;
// a panel's demonstration figures sit free at its upper corners.
engine::GameObject& AddInfoPanel(engine::Context& ctx, engine::Transform& parent, const std::string& kind) {
  // `kind` names the object and also forms both term names: "ice" looks up tut_ice_title and
  // tut_ice_body. A new kind needs those two terms, and a renamed one needs them renamed too.
  kit::RoundedBox& box =
      kit::AddBox(ctx, kind + "Info", parent, kInfoPanel, kit::palette::kPanel, kit::palette::kPanelEdge);
  // The heights add up to the panel's own: 10 padding, 32 title, 18 spacing, 80 body and 10
  // padding make 150. If one grows, another has to shrink, or the words leave the box.
  const kit::Column words = kit::AsColumn(
      box.rectTransform(), {.spacing = 18, .padding = {0, 0, 10, 10}, .size = kit::StackSize::Placed});
  const float width = kInfoPanel.size.x - 2 * kit::measure::kPadding;
  kit::AddTermLabel(ctx, "Title", words, kit::Sized({width, 32}), "tut_" + kind + "_title", kit::type::kHeading);
  kit::AddTermLabel(ctx, "Body", words, kit::Sized({width, 80}), "tut_" + kind + "_body", kit::type::kBody,
                    kit::palette::kInkSoft, false);
  box.gameObject().SetActive(false);
  return box.gameObject();
}

// A place at one of an info panel's upper corners.
constexpr kit::Placement AtCorner(Corner corner, engine::Vec2 size) {
  // The horizontal inset is mirrored, since inward is positive from the left edge and negative
  // from the right: Left gives (32, -28), Right gives (-32, -28).
  const bool left = corner == Corner::Left;
  return {{left ? 0.f : 1.f, 1}, {left ? kCornerInset.x : -kCornerInset.x, kCornerInset.y}, size};
}

// A rect at a panel's corner, left out of its column.
engine::RectTransform& AddCornerRect(engine::Context& ctx, const char* name, engine::Transform& panel, Corner corner,
                                     engine::Vec2 size) {
  // Freed because the column would otherwise lay it out as one more row and upset the exact fit of
  // title and body.
  engine::RectTransform& rect = kit::AddRect(ctx, name, panel, AtCorner(corner, size));
  kit::Free(rect);
  return rect;
}

// A picture of the board's art (its sprite comes at run time) at a panel's corner.
engine::UiImage& AddCornerPicture(engine::Context& ctx, const char* name, engine::Transform& panel, Corner corner,
                                  float side) {
  engine::UiImage& image = kit::AddImage(ctx, name, panel, AtCorner(corner, {side, side}), "");
  kit::Free(image);
  return image;
}

// A highlight copy: a gold glow over the element, faded in as one.
template <class View>
View& AddHighlight(engine::Context& ctx, engine::Transform& parent, const char* name) {
  // The view and the fading group sit on the root, the ring on a child. Pictures and counts that a
  // template adds later follow the ring and so draw over it.
  engine::RectTransform& rect = kit::AddRect(ctx, name, parent, kit::Sized({kHighlight, kHighlight}));
  // A see-through disc: the element stays visible under it.
  kit::RoundedBox& ring = kit::AddBox(ctx, "Ring", rect.transform(), kit::Sized({kHighlight, kHighlight}),
                                      kit::palette::kGold.WithAlpha(0.45f), kit::palette::kGold, kHighlight / 2);
  ring.rimWidth = 0;
  ring.shadow = 0;
  // Neither the ring nor, through the group below, the rest of the copy takes touches, so a
  // highlight does not swallow a tap meant for something under it.
  ring.raycastTarget = false;
  View& view = rect.gameObject().AddComponent<View>();
  view.group = &rect.gameObject().AddComponent<engine::CanvasGroup>();
  view.group->blocksRaycasts = false;
  return view;
}

// The count a copy shows, on a dark pill at the ring's upper right.
engine::UiText& AddCount(engine::Context& ctx, engine::Transform& view) {
  // The radius of 14 is half the height of 28, which gives round ends. The label is 4 smaller each
  // way, so the digits keep 2 from the pill's edge.
  kit::RoundedBox& pill = kit::AddBox(ctx, "Count", view, {{1, 1}, {-4, -4}, {40, 28}}, kit::palette::kPill,
                                      kit::palette::kPill, 14);
  pill.raycastTarget = false;
  return kit::AddLabel(ctx, "Number", pill.transform(), kit::Sized({36, 24}), "0", kit::type::kCaption,
                       kit::palette::kTextLight);
}

// A bone that turns and squashes: enough for a door that swings and a lock that hops.
engine::SkeletonAnimationDef Move(const char* name, float duration, std::vector<engine::BoneKey> keys) {
  // The one timeline drives the bone named "body", so a skeleton using it must name its bone that.
  // Each key holds time, offset, turn in degrees and scale; the callers here end their keys
  // exactly at `duration`.
  engine::SkeletonAnimationDef move;
  move.name = name;
  move.duration = duration;
  move.timelines = {{"body", std::move(keys)}};
  return move;
}

// The single bone is hinged at x -12 and is 24 long, so the closed door reaches from -12 to 12 and
// is centred. At kFigureScale it is 36 wide and fits the figure's box of 40.
std::shared_ptr<const engine::SkeletonData> LockDoorSkeleton() {
  auto data = std::make_shared<engine::SkeletonData>();
  data->name = "lock_door";
  data->bones = {{"body", "", {-12, 0}, 0, {1, 1}, 24}};
  data->skins = {"default"};
  // "open" ends at 90 degrees, where "close" begins, and "close" ends at 0, where "open" begins,
  // so either can follow the other without a jump. Change the angle in both.
  data->animations = {Move("open", 0.4f, {{0, {0, 0}, 0, {1, 1}}, {0.4f, {0, 0}, 90, {1, 1}}}),
                      Move("close", 0.4f, {{0, {0, 0}, 90, {1, 1}}, {0.4f, {0, 0}, 0, {1, 1}}})};
  return data;
}

// The bone starts at y -10, points up through its 90 degree turn and is 20 long, so it spans -10
// to 10 and is centred like the door.
std::shared_ptr<const engine::SkeletonData> MovingLockSkeleton() {
  auto data = std::make_shared<engine::SkeletonData>();
  data->name = "moving_lock";
  data->bones = {{"body", "", {0, -10}, 90, {1, 1}, 20}};
  data->skins = {"default"};
  // "jump_up" ends at a scale of 1.2, where "jump_down" starts, and "jump_down" ends at 1, where
  // "idle" both starts and ends. The poses therefore join smoothly, and idle can repeat without a
  // visible seam.
  data->animations = {Move("idle", 1, {{0, {0, 0}, 0, {1, 1}}, {0.5f, {0, 0}, 0, {1, 0.9f}}, {1, {0, 0}, 0, {1, 1}}}),
                      Move("jump_up", 0.3f, {{0, {0, 0}, 0, {1, 0.7f}}, {0.3f, {0, 0}, 0, {1, 1.2f}}}),
                      Move("jump_down", 0.3f, {{0, {0, 0}, 0, {1, 1.2f}}, {0.3f, {0, 0}, 0, {1, 1}}})};
  return data;
}

engine::SkeletonGraphic& AddFigure(engine::Context& ctx, engine::Transform& panel, const char* name,
                                   std::shared_ptr<const engine::SkeletonData> data, Corner corner) {
  engine::RectTransform& rect = AddCornerRect(ctx, name, panel, corner, {kFigureSize, kFigureSize});
  auto& figure = rect.gameObject().AddComponent<engine::SkeletonGraphic>(std::move(data));
  figure.unitScale = kFigureScale;
  return figure;
}

// The lock-door panel's demonstration: both doors shut, then one opens after the other.
void AddLockDoorDemo(engine::Context& ctx, engine::GameObject& panel) {
  // The steps below capture this component by reference. That holds because it sits on the same
  // panel as the InfoPanelDemo that runs them, so both go together.
  auto& info = panel.AddComponent<ZidudSwitchInfo>();
  info.scerewLock1 = &AddFigure(ctx, panel.transform(), "Door1", LockDoorSkeleton(), Corner::Left);
  info.scerewLock2 = &AddFigure(ctx, panel.transform(), "Door2", LockDoorSkeleton(), Corner::Right);
  // The start step comes first, so each round of the loop shuts both doors again before they open.
  panel.AddComponent<InfoPanelDemo>().steps = {{0.2f, [&info] { info.OnStartAnim(); }},
                                               {0.8f, [&info] { info.OnChangeZidudLock1(); }},
                                               {0.8f, [&info] { info.OnChangeZidudLock2(); }}};
}

// The moving-lock panel's demonstration: the lock hops onto one screw, then the other, then back.
void AddMovingLockDemo(engine::Context& ctx, engine::GameObject& panel) {
  auto& info = panel.AddComponent<LockMoveInfo>();
  engine::Transform& frame = panel.transform();
  // The start mark hangs 8 below the middle of the upper edge, halfway between the two screw
  // marks. It is freed too, since a row of the column would lose this place.
  engine::RectTransform& start = kit::AddRect(ctx, "Start", frame, {{0.5f, 1}, {0, -8}, kMark});
  kit::Free(start);
  info.startTrans = &start.transform();
  info.zidudTrans1 = &AddCornerRect(ctx, "Screw1", frame, Corner::Left, kMark).transform();
  info.zidudTrans2 = &AddCornerRect(ctx, "Screw2", frame, Corner::Right, kMark).transform();
  info.skeltonLock = &AddFigure(ctx, frame, "Lock", MovingLockSkeleton(), Corner::Left);
  // Here the return to the start is the last step, so a round ends where the next one begins.
  panel.AddComponent<InfoPanelDemo>().steps = {{1, [&info] { info.OnChangeZidudLock2(); }},
                                               {1, [&info] { info.OnChangeZidudLock1(); }},
                                               {1, [&info] { info.OnStartAnim(); }}};
}

// The screw-rope panel's demonstration: a rope between two screws warns twice, then snaps and falls away.
void AddScrewRopeDemo(engine::Context& ctx, engine::GameObject& panel) {
  // The demonstration gets a view of its own, stretched over the panel, so that it can vanish
  // after the snap while the title and body stay.
  engine::RectTransform& view = kit::AddStretched(ctx, "RopeDemo", panel.transform());
  kit::Free(view);
  auto& info = view.gameObject().AddComponent<ZidudRopeItemInfo>();
  engine::Transform& at = view.transform();
  // The line first: the screws draw over its ends.
  engine::RectTransform& line = kit::AddRect(ctx, "RopeLine", at, kit::Sized({0, 0}));
  auto& drawn = line.gameObject().AddComponent<kit::UiPolyline>();
  drawn.thickness = kRopeThickness;
  auto& rope = view.gameObject().AddComponent<TackRope>();
  rope.uiLine = &drawn;
  rope.gravity = kRopeFall;
  info.tackRope = &rope;
  info.lineStartColor = {kit::palette::kGold, kit::palette::kGoldEdge};
  info.lineWarningColor = {kit::palette::kHeart, kit::palette::kHeart};
  // Both ends are built alike, with `start` picking the place, the names and the fields of `info`.
  // At each end the screw is added before its node, so the small knot draws on top of the screw's
  // head.
  for (const bool start : {true, false}) {
    const engine::Vec2 place = start ? kRopeScrewStart : kRopeScrewEnd;
    engine::UiImage& screw = kit::AddImage(ctx, start ? "ScrewStart" : "ScrewEnd", at, {{0, 1}, place, {kRopeScrew, kRopeScrew}},
                                           sprites::kScrewHead);
    kit::Free(screw);
    engine::RectTransform& node = kit::AddRect(ctx, start ? "NodeStart" : "NodeEnd", at, {{0, 1}, place, kRopeNode});
    kit::Free(node);
    engine::UiImage& knot = kit::AddImage(ctx, "Knot", node.transform(), kit::Sized(kRopeNode), "");
    knot.color = kit::palette::kGoldEdge;
    (start ? info.zidudStart : info.zidudEnd) = &screw.transform();
    (start ? info.startNode : info.endNode) = &node.transform();
    (start ? info.sprNodeStart : info.sprNodeEnd) = &knot;
  }
  // The view is gone once it has snapped; the loop's later steps find it gone.
  engine::Ref<ZidudRopeItemInfo> demo = &info;
  // These steps hold a checked Ref, unlike the other demonstrations: their components live on the
  // panel, this one on the view, which goes away while the panel's InfoPanelDemo runs on. Without
  // the test, a second round would call into a destroyed component.
  panel.AddComponent<InfoPanelDemo>().steps = {
      {0.2f, [demo] { if (demo) demo->CreateRope(); }},
      {0.8f, [demo] { if (demo) demo->WarningRope(); }},
      {0.8f, [demo] { if (demo) demo->WarningRope(); }},
      {0.8f, [demo] { if (demo) demo->BreakRope(kRopeGoneAfter); }}};
}

engine::UiImage& AddPicture(engine::Context& ctx, engine::Transform& view, const char* name) {
  return kit::AddImage(ctx, name, view, kit::Sized({kPictureSize, kPictureSize}), "");
}

// Wraps AddHighlight in a maker that runs later, once per element. It captures `name` as a bare
// pointer, so pass a string literal or other text that outlives the popup. The context is taken
// from the parent handed in at that time.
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

// Must fill each field that a ShowTut method of PopupTutorialItemUI uses. Run skips an absent
// panel and a template without a maker, so a forgotten line shows up as a missing panel or
// highlight, not as an error.
engine::GameObject& BuildPopup(engine::Context& ctx) {
  engine::RectTransform& root = engine::CreateUiElement(ctx, TutorialItemInGameControl::kPopupResource, nullptr);
  root.SetAnchorMin({0, 0});
  root.SetAnchorMax({1, 1});
  root.SetSizeDelta({0, 0});
  auto& popup = root.gameObject().AddComponent<PopupTutorialItemUI>();
  // PlacePanel picks one of these two places for each presentation. The high one repeats the place
  // the panels are built at; the low one counts from the bottom middle.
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
  // Both key pictures share one centre at the left corner: the 20-wide mark is added second and so
  // lies on the 32-wide key. ShowTutItemLockKey gives all three pictures their sprites while its
  // copies appear.
  popup.imgKey1 = &AddCornerPicture(ctx, "Key1", keyScrews.transform(), Corner::Left, kKeySize);
  popup.imgKey2 = &AddCornerPicture(ctx, "Key2", keyScrews.transform(), Corner::Left, kKeyChildSize);
  popup.imgLockZidudKey = &AddCornerPicture(ctx, "Lock", keyScrews.transform(), Corner::Right, kKeySize);
  popup.itemZidudSwitchInfo = &AddInfoPanel(ctx, panels, "lock_door");
  AddLockDoorDemo(ctx, *popup.itemZidudSwitchInfo);
  popup.itemZidudRopeInfo = &AddInfoPanel(ctx, panels, "screw_rope");
  AddScrewRopeDemo(ctx, *popup.itemZidudRopeInfo);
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
  // LockAction brings the button back after a delay, so the player cannot dismiss the popup in its
  // first moments.
  close.button->gameObject().SetActive(false);
  popup.btnClose = close.button;
  return root.gameObject();
}

}  // namespace

void RegisterTutorialItemPopup(engine::Context& context) {
  context.prefabs().Register(TutorialItemInGameControl::kPopupResource, BuildPopup);
}

// Registers the popup before the control exists, so the control can make it by name from the
// start. Each call adds another canvas and another control, so one call per level scene is enough.
TutorialItemInGameControl& AddTutorialItemControl(engine::Context& context) {
  RegisterTutorialItemPopup(context);
  // A root canvas of its own, since the sorting order places the popup between the HUD and the
  // level screen's popups. The control receives the layer as the popup's parent.
  engine::RectTransform& layer = engine::CreateUiElement(context, "TutorialItemCanvas", nullptr);
  layer.gameObject().AddComponent<engine::Canvas>().SetSortingOrder(kCanvasOrder);
  auto& control = context.CreateGameObject("TutorialItemInGameControl").AddComponent<TutorialItemInGameControl>();
  control.popupTrans = &layer.transform();
  return control;
}

}  // namespace game
