/*
 * Builds the skin and badge screens from kit parts and plays the skin characters. PlaceSkinScreens
 * brings the popups together: it makes them inactive, enters them in the registry, then adds the
 * home widget that leads to them. The functions that build a screen or cell attach its component,
 * fill the component's references with the parts just made and hook the buttons to its methods;
 * AddShowcase does this for the base class the two skin popups share. Click handlers that call a
 * built component hold a Ref and test it, so a tap after its destruction does nothing.
 */
#include "game/ui/skins/skin_screens.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/animation/skeleton_data.h"
#include "engine/core/context.h"
#include "engine/render/procedural_sprites.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/skeleton_graphic.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/board/element_sprites.h"
#include "game/progression/zidud_skin_data.h"
#include "game/progression/zidud_skin_manager.h"
#include "game/ui/form_home.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_icons.h"
#include "game/ui/kit/kit_panel.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/kit/rounded_box.h"
#include "game/ui/popups/load_popup_home_manager.h"
#include "game/ui/skins/list_badge_ui.h"
#include "game/ui/skins/popup_badge_detail_ui.h"
#include "game/ui/skins/popup_skin_detail.h"
#include "game/ui/skins/popup_zidud_skin_ui.h"
#include "game/ui/skins/profile_skin_views.h"
#include "game/ui/views/feedback.h"

namespace game {
namespace {

namespace palette = kit::palette;
namespace type = kit::type;
using engine::Vec2;

constexpr Vec2 kCollectionSize{340, 560};
constexpr Vec2 kCollectionOffset{0, 20};
constexpr Vec2 kDetailSize{330, 400};
constexpr Vec2 kBadgeDetailSize{310, 430};
constexpr float kInner = 308;
// Has to hold the whole showcase column: 120 + 28 + 24 + 54 for preview, name, text and buttons
// plus three gaps of 4 make 238, which leaves 24 for the padding.
constexpr Vec2 kShowcaseSize{kInner, 262};
constexpr Vec2 kPreviewSize{120, 120};
constexpr Vec2 kCardSize{92, 112};
constexpr Vec2 kNameSize{260, 28};
constexpr Vec2 kDesSize{290, 24};
// Two of these and the row's gap of 10 take 290, inside the 308 of kInner. Three would need 440,
// so a showcase has room for two buttons at a time.
constexpr Vec2 kActionSize{140, 54};
constexpr Vec2 kCellSize{64, 64};
constexpr Vec2 kBadgeCellSize{64, 96};
constexpr Vec2 kBadgeIconSize{46, 46};
constexpr Vec2 kBadgeDisplaySize{150, 150};
constexpr float kFigureScale = 1;
constexpr float kDotSide = 14;
// The celebration's stars around a picture.
constexpr int kStars = 6;
constexpr float kStarSide = 22;

// Hands back the whole kit button because callers need different parts of it: the object to show
// or hide, the label, or the price text.
template <class F>
kit::KitButton Action(engine::Context& context, engine::Transform& parent, const char* name, std::string label,
                      kit::ButtonStyle style, kit::ButtonBadge badge, Vec2 size, F onClick) {
  kit::KitButton made = kit::AddButton(context, parent, {name, std::move(label), style, badge, 0, kit::Sized(size)});
  made.button->onClick.AddListener(std::move(onClick));
  return made;
}

// Stars in a ring around `center`'s middle, hidden; they mark a new unlock.
std::vector<engine::Ref<engine::GameObject>> AddStars(engine::Context& context, engine::Transform& center,
                                                      float radius) {
  std::vector<engine::Ref<engine::GameObject>> stars;
  for (int k = 0; k < kStars; ++k) {
    // An oval ring: wide enough to clear the picture, low enough to clear the name under it.
    const float angle = (90.f + 360.f * static_cast<float>(k) / kStars) * engine::mathf::kDeg2Rad;
    // The first star is at 90 degrees and the others follow every 60. With the skin preview's
    // radius of 74.4, k = 0 lands at (0, 55.8) and k = 1, at 150 degrees, at about (-64.4, 27.9).
    engine::UiImage& star = kit::AddImage(context, "Star", center,
                                          {{0.5f, 0.5f}, {std::cos(angle) * radius, std::sin(angle) * radius * 0.75f},
                                           {kStarSide, kStarSide}},
                                          kit::IconSprite(kit::IconKind::Star));
    kit::Free(star);
    star.gameObject().SetActive(false);
    stars.push_back(&star.gameObject());
  }
  return stars;
}

// A popup frame under `parent` over a dimmer, inactive until shown; its caller wires the close button.
kit::PopupPanel Frame(engine::Context& context, engine::Transform& parent, const char* name, std::string title,
                      Vec2 size, Vec2 offset = {}) {
  kit::PopupPanel frame = kit::AddPopupPanel(context, parent, name, std::move(title), size, offset);
  // The dimmer is added after the panel, so it has to be moved to the front of the sibling order
  // to lie behind it; left last, it would cover the panel.
  kit::AddDimmer(context, frame.root->transform()).transform().SetAsFirstSibling();
  frame.root->gameObject().SetActive(false);
  return frame;
}

// The preview (the character, or the locked card), name, unlock text and buttons of a skin; the ad button's
// label is returned.
engine::UiText& AddShowcase(engine::Context& context, const kit::Column& column, ZidudSkinShowcase& showcase) {
  engine::Ref<ZidudSkinShowcase> self = &showcase;
  // Turns a method of the showcase into a click handler. The handler keeps a Ref instead of the
  // reference it was given, so it can tell when the component is gone.
  auto on = [self](void (ZidudSkinShowcase::*action)()) {
    return [self, action] {
      if (ZidudSkinShowcase* shown = self.get()) (shown->*action)();
    };
  };
  engine::RectTransform& preview = kit::AddRect(context, "Preview", column, kit::Sized(kPreviewSize));
  engine::SkeletonGraphic& figure =
      AddSkinFigure(context, preview.transform(), kit::Sized(kPreviewSize), kFigureScale);
  showcase.zidudAnim = &figure;
  showcase.zidudSkinObj = &figure.gameObject();
  // The locked card sits on the same spot as the character, so it starts hidden and the two don't
  // overlap.
  kit::RoundedBox& card =
      kit::AddBox(context, "Card", preview.transform(), kit::Sized(kCardSize), palette::kInset, palette::kPanelEdge, 12);
  showcase.imgZidudLock = &kit::AddImage(context, "Picture", card.transform(), kit::Sized({72, 72}), "");
  card.gameObject().SetActive(false);
  showcase.zidudCardObj = &card.gameObject();
  showcase.fxUnlock = AddStars(context, preview.transform(), kPreviewSize.x * 0.62f);
  showcase.lblName = &kit::AddLabel(context, "Name", column, kit::Sized(kNameSize), "", type::kHeading);
  showcase.lblDes = &kit::AddLabel(context, "Des", column, kit::Sized(kDesSize), "", type::kBody, palette::kInkSoft, false);

  const kit::Row buttons = kit::AddRow(context, "Buttons", column, {.spacing = 10});
  // The buy button is its price.
  const kit::KitButton gold = Action(context, buttons, "Gold", "", kit::ButtonStyle::Primary,
                                     kit::ButtonBadge::Price, kActionSize, on(&ZidudSkinShowcase::UnlockGoldAction));
  showcase.btnUnlockGold = &gold.button->gameObject();
  showcase.lblGoldUnlock = gold.price;
  showcase.btnUnlockOther = &Action(context, buttons, "Other", kit::Term(context, "skin_unlock"), kit::ButtonStyle::Primary,
                                    kit::ButtonBadge::None, kActionSize, on(&ZidudSkinShowcase::UnlockOtherAction))
                                 .button->gameObject();
  // Runs the same action as the button before it. The difference is that its label is kept, so the
  // showcase can write its own text there.
  const kit::KitButton progress =
      Action(context, buttons, "Progress", kit::Term(context, "skin_unlock"), kit::ButtonStyle::Light,
             kit::ButtonBadge::None, kActionSize, on(&ZidudSkinShowcase::UnlockOtherAction));
  showcase.btnUnlockRequestNumb = &progress.button->gameObject();
  showcase.lblUnlockRequestNumb = progress.label;
  // UnlockAdsAction is virtual and a call through a member pointer still dispatches virtually, so
  // in the collection this button reaches the override in PopupZidudSkinUI.
  const kit::KitButton ads = Action(context, buttons, "Ads", kit::Term(context, "skin_unlock"), kit::ButtonStyle::Light,
                                    kit::ButtonBadge::Ad, kActionSize, on(&ZidudSkinShowcase::UnlockAdsAction));
  showcase.btnUnlockAds = &ads.button->gameObject();
  showcase.btnEquip = &Action(context, buttons, "Equip", kit::Term(context, "skin_equip"), kit::ButtonStyle::Primary,
                              kit::ButtonBadge::None, kActionSize, on(&ZidudSkinShowcase::EquipAction))
                           .button->gameObject();
  // The ad label goes back to the caller because only the collection keeps it, as
  // lblUnlockAdsNumb; the skin detail ignores it.
  return *ads.label;
}

// Returns the cell inactive and without a skin, its id still -1. Whoever asks for a cell has to
// bind it and switch it on, so no empty frame shows in the grid.
ZidudSkinCellUI& AddSkinCell(engine::Context& context, engine::Transform& grid) {
  engine::RectTransform& rect = kit::AddRect(context, "Cell", grid, kit::Sized(kCellSize));
  auto& cell = rect.gameObject().AddComponent<ZidudSkinCellUI>();
  // 8 larger than the cell, so 4 units of gold show on each side. It is added before the border to
  // lie under it, and with the grid's gap of 12 it stays clear of the neighbouring cell.
  kit::RoundedBox& mark = kit::AddBox(context, "Selected", rect.transform(), kit::Sized(kCellSize + Vec2{8, 8}),
                                      palette::kGold, palette::kGoldEdge, 14);
  mark.raycastTarget = false;
  mark.gameObject().SetActive(false);
  cell.selectOBj = &mark.gameObject();
  engine::UiImage& border = kit::AddImage(context, "Border", rect.transform(), kit::Sized(kCellSize), "");
  // The border is the part that catches taps for the Button on the cell's root; the selection mark
  // is kept out of the hit test.
  border.raycastTarget = true;
  cell.imgBorder = &border;
  cell.imgSkin = &kit::AddImage(context, "Skin", rect.transform(), kit::Sized(kCellSize - Vec2{18, 18}), "");
  engine::UiImage& lock = kit::AddImage(context, "Lock", rect.transform(), {{1, 0}, {-12, 12}, {20, 20}},
                                        element_sprites::kLockBody);
  lock.color = palette::kSteelDark;
  cell.lockObj = &lock.gameObject();
  cell.notifiObj = &AddNoticeDot(context, rect.transform());
  engine::Ref<ZidudSkinCellUI> self = &cell;
  rect.gameObject().AddComponent<engine::Button>().onClick.AddListener([self] {
    if (ZidudSkinCellUI* tapped = self.get()) tapped->SelectZidudSkin();
  });
  rect.gameObject().SetActive(false);
  return cell;
}

// Used for both skins and badges. The column count is fixed, so cells added later make new rows
// and never widen the grid; the placement has to be wide enough for the columns and their gaps.
engine::RectTransform& AddGrid(engine::Context& context, engine::Transform& parent, const kit::Placement& placement,
                               Vec2 cell, int columns, Vec2 spacing) {
  engine::RectTransform& grid = kit::AddRect(context, "Grid", parent, placement);
  auto& layout = grid.gameObject().AddComponent<engine::GridLayoutGroup>();
  layout.cellSize = cell;
  layout.spacing = spacing;
  layout.constraint = engine::GridConstraint::kFixedColumnCount;
  layout.constraintCount = columns;
  layout.childAlignment = engine::TextAnchor::kUpperCenter;
  return grid;
}

BadgeItemCell& AddBadgeCell(engine::Context& context, engine::Transform& grid) {
  engine::RectTransform& rect = kit::AddRect(context, "Cell", grid, kit::Sized(kBadgeCellSize));
  auto& cell = rect.gameObject().AddComponent<BadgeItemCell>();
  // The face of 60, the gap of 2 and the name of 30 add up to 92, which fits the cell's height of
  // 96.
  const kit::Column column = kit::AsColumn(rect, {.spacing = 2, .size = kit::StackSize::Placed});
  engine::RectTransform& face = kit::AddRect(context, "Face", column, kit::Sized({kBadgeCellSize.x, 60}));
  kit::RoundedBox& mark = kit::AddBox(context, "Worn", face.transform(), kit::Sized({62, 60}), palette::kGold,
                                      palette::kGoldEdge, 14);
  mark.raycastTarget = false;
  cell.selectObj = &mark.gameObject();
  engine::UiImage& border =
      kit::AddImage(context, "Border", face.transform(), kit::Sized({54, 54}), engine::sprites::kCircle);
  border.color = palette::kInset;
  border.raycastTarget = true;
  cell.imgBorder = &border;
  cell.imgBadge = &kit::AddImage(context, "Badge", face.transform(), kit::Sized(kBadgeIconSize), "");
  // A 54 square with a corner radius of 27 is a circle, so the half-transparent black covers just
  // the round border. It comes after the badge picture in order to darken that too.
  kit::RoundedBox& lock = kit::AddBox(context, "Lock", face.transform(), kit::Sized({54, 54}),
                                      engine::Color::FromRgb(0x000000, 0.5f), engine::Color::FromRgb(0x000000, 0.5f), 27);
  lock.raycastTarget = false;
  // A child of the shade, so switching lockObj hides or shows the padlock with it.
  kit::AddImage(context, "Padlock", lock.transform(), kit::Sized({24, 24}), element_sprites::kLockBody).color =
      palette::kSteel;
  cell.lockObj = &lock.gameObject();
  // Added after the shade, so the dot isn't darkened on a locked badge.
  cell.newObj = &AddNoticeDot(context, face.transform(), {-2, -2});
  cell.lblName = &kit::AddLabel(context, "Name", column, kit::Sized({kBadgeCellSize.x, 30}), "", type::kCaption);
  engine::Ref<BadgeItemCell> self = &cell;
  rect.gameObject().AddComponent<engine::Button>().onClick.AddListener([self] {
    if (BadgeItemCell* tapped = self.get()) tapped->SelectBadge();
  });
  rect.gameObject().SetActive(false);
  return cell;
}

}  // namespace

// Returns the object and not the image, since callers only need to switch the dot on and off. It
// starts off, so a dot shows only after some state has asked for it.
engine::GameObject& AddNoticeDot(engine::Context& context, engine::Transform& parent, Vec2 offset, Vec2 anchor) {
  engine::UiImage& dot =
      kit::AddImage(context, "Notice", parent, {anchor, offset, {kDotSide, kDotSide}}, engine::sprites::kCircle);
  dot.color = palette::kClose;
  kit::Free(dot);
  dot.gameObject().SetActive(false);
  return dot.gameObject();
}

engine::SkeletonGraphic& AddSkinFigure(engine::Context& context, engine::Transform& parent,
                                       const kit::Placement& placement, float scale) {
  engine::RectTransform& rect = kit::AddRect(context, "Zidud", parent, placement);
  // Starts with empty skeleton data, so the figure is complete before a character is known;
  // PlaySkinIdle swaps in the real one later.
  auto& figure = rect.gameObject().AddComponent<engine::SkeletonGraphic>(std::make_shared<const engine::SkeletonData>());
  figure.unitScale = scale;
  // Runs on unscaled time, so a changed game time scale doesn't slow or stop the character.
  figure.unscaledTime = true;
  figure.raycastTarget = false;
  return figure;
}

// The order matters. The new data goes in before the player is used, the setup pose removes what
// an earlier animation left on the skeleton, and the cleared track gives Idle nothing to blend
// from. The character must have an animation named "Idle".
void PlaySkinIdle(engine::SkeletonGraphic& figure, std::shared_ptr<const engine::SkeletonData> character) {
  figure.SetSkeletonData(std::move(character));
  engine::SkeletonPlayer& player = figure.player();
  player.skeleton.SetToSetupPose();
  player.state.ClearTrack(0);
  player.state.SetAnimation(0, "Idle", true);
}

namespace {

void PlaySkinWin(engine::SkeletonGraphic& figure, std::shared_ptr<const engine::SkeletonData> character) {
  PlaySkinIdle(figure, std::move(character));
  // Queued behind Idle on the same track instead of set, so Idle comes first; as the last entry,
  // Win then goes on looping.
  figure.player().state.AddAnimation(0, "Win", true, 0);
}

}  // namespace

// Plays at once when the character is in memory, otherwise after loading it. Without a manager or
// an equipped skin the figure is left as it is.
void PlayEquippedSkinWin(engine::SkeletonGraphic& figure) {
  if (!ZidudSkinManager::Exists()) return;
  ZidudSkinData* skin = ZidudSkinManager::instance->GetCurrentSkin();
  if (!skin) return;
  if (skin->zidudAnimAsset) return PlaySkinWin(figure, skin->zidudAnimAsset);
  engine::Ref<engine::SkeletonGraphic> shown = &figure;
  // The callback gets the id and a Ref, not the skin entry or the figure itself. When the load
  // ends it looks the entry up again, and if there is still no animation data nothing changes on
  // screen.
  const std::int32_t id = skin->zidudId;
  ZidudSkinData::LoadZidudSkinByAddress(figure.context(), *skin, [shown, id] {
    if (!shown || !ZidudSkinManager::Exists()) return;
    if (const ZidudSkinData* loaded = ZidudSkinManager::instance->GetZidudSkinWithID(id);
        loaded && loaded->zidudAnimAsset)
      PlaySkinWin(*shown, loaded->zidudAnimAsset);
  });
}

PopupZidudSkinUI& AddPopupZidudSkinUI(engine::Context& context, engine::Transform& parent) {
  kit::PopupPanel frame = Frame(context, parent, "PopupZidudSkinUI", kit::Term(context, "skins_title"), kCollectionSize,
                                kCollectionOffset);
  engine::GameObject& root = frame.root->gameObject();
  auto& screen = root.AddComponent<PopupZidudSkinUI>();
  engine::Ref<engine::GameObject> rootRef = &root;
  // Closing only deactivates the root. The screen and the cells it has made stay, ready for the
  // next opening.
  frame.closeButton->onClick.AddListener([rootRef] {
    if (engine::GameObject* shown = rootRef.get()) shown->SetActive(false);
  });
  // Top down: the count, the selected skin, the cells.
  const kit::Column content = kit::AsColumn(*frame.content, {.spacing = 12, .size = kit::StackSize::Placed});
  const kit::Row count = kit::AddRow(context, "Count", content, {.spacing = 8});
  kit::AddLabel(context, "Caption", count, kit::Sized({130, 28}), kit::Term(context, "skins_collected"), type::kBody,
                palette::kInkSoft, false);
  screen.lblNumbSkin = &kit::AddLabel(context, "Numb", count, kit::Sized({70, 28}), "", type::kHeading);
  screen.notifiZidudUnlock = &AddNoticeDot(context, count.rect().transform(), {6, 6});

  kit::RoundedBox& area =
      kit::AddBox(context, "Detail", content, kit::Sized(kShowcaseSize), palette::kInset, palette::kPanelEdge, 14);
  const kit::Column detail = kit::AsColumn(area.rectTransform(),
                                           {.spacing = 4, .padding = {0, 0, 8, 8}, .size = kit::StackSize::Placed});
  screen.lblUnlockAdsNumb = &AddShowcase(context, detail, screen);
  // The whole box, not just its contents, so the background disappears along with the skin's
  // details while nothing is selected.
  screen.zidudDetailObj = &area.gameObject();

  // Four cells of 64 and three gaps of 12 take 292 of the 308 width; two rows and a gap of 10 take
  // 138 of the 140 height. A third row would go past the grid's placement.
  engine::RectTransform& grid = AddGrid(context, content, kit::Sized({kInner, 140}), kCellSize, 4, {12, 10});
  engine::Transform& cells = grid.transform();
  // Holds plain references to the context and the grid's transform, so it must not be called after
  // either is gone. Each call adds one more cell under the same grid.
  screen.cellTemplate = [&context, &cells]() -> ZidudSkinCellUI& { return AddSkinCell(context, cells); };
  // The first cell is made here, so the list already has one entry when the screen starts to fill
  // itself.
  screen.listZidudCell.push_back(&AddSkinCell(context, cells));
  return screen;
}

PopupSkinDetail& AddPopupSkinDetail(engine::Context& context, engine::Transform& parent) {
  kit::PopupPanel frame = Frame(context, parent, "PopupSkinDetail", kit::Term(context, "skin_title"), kDetailSize);
  auto& detail = frame.root->gameObject().AddComponent<PopupSkinDetail>();
  engine::Ref<PopupSkinDetail> self = &detail;
  frame.closeButton->onClick.AddListener([self] {
    if (PopupSkinDetail* shown = self.get()) shown->Close();
  });
  const kit::Column content =
      kit::AsColumn(*frame.content, {.spacing = 6, .padding = {0, 0, 10, 6}, .size = kit::StackSize::Placed});
  AddShowcase(context, content, detail);
  kit::AddSpring(context, content);
  // Claim and the frame's close button both run Close, so whatever has to happen on leaving the
  // popup belongs there.
  detail.btnClaim = &Action(context, content, "Claim", kit::Term(context, "claim"), kit::ButtonStyle::Primary,
                            kit::ButtonBadge::None, {200, 56},
                            [self] {
                              if (PopupSkinDetail* shown = self.get()) shown->Close();
                            })
                         .button->gameObject();
  detail.btnClaim->SetActive(false);
  return detail;
}

PopupBadgeDetailUI& AddPopupBadgeDetailUI(engine::Context& context, engine::Transform& parent) {
  kit::PopupPanel frame = Frame(context, parent, "PopupBadgeDetailUI", kit::Term(context, "badge_title"), kBadgeDetailSize);
  auto& detail = frame.root->gameObject().AddComponent<PopupBadgeDetailUI>();
  engine::Ref<PopupBadgeDetailUI> self = &detail;
  // The same guarded handler as in AddShowcase, written again because a member pointer is tied to
  // its class.
  auto on = [self](void (PopupBadgeDetailUI::*action)()) {
    return [self, action] {
      if (PopupBadgeDetailUI* shown = self.get()) (shown->*action)();
    };
  };
  frame.closeButton->onClick.AddListener(on(&PopupBadgeDetailUI::CloseAction));
  const kit::Column content =
      kit::AsColumn(*frame.content, {.spacing = 8, .padding = {0, 0, 10, 6}, .size = kit::StackSize::Placed});
  engine::RectTransform& place = kit::AddRect(context, "ItemDes", content, kit::Sized(kBadgeDisplaySize));
  detail.itemDes = &place.transform();
  // The stars become children of itemDes, which also holds the badge display. Code that removes
  // all children of itemDes would take the stars along. The radius is 150 * 0.6 = 90.
  detail.fxUnlock = AddStars(context, place.transform(), kBadgeDisplaySize.x * 0.6f);
  detail.lblName = &kit::AddLabel(context, "Name", content, kit::Sized(kNameSize), "", type::kHeading);
  detail.lblDes = &kit::AddLabel(context, "Des", content, kit::Sized(kDesSize), "", type::kBody, palette::kInkSoft, false);
  kit::AddSpring(context, content);
  const Vec2 answer{220, 56};
  detail.btnClaim = &Action(context, content, "Claim", kit::Term(context, "claim"), kit::ButtonStyle::Primary,
                            kit::ButtonBadge::None, answer, on(&PopupBadgeDetailUI::ClaimAction))
                         .button->gameObject();
  detail.btnUnlock = &Action(context, content, "Unlock", kit::Term(context, "badge_collect"), kit::ButtonStyle::Secondary,
                             kit::ButtonBadge::None, answer, on(&PopupBadgeDetailUI::UnlockAction))
                          .button->gameObject();
  detail.btnUsed = &Action(context, content, "Used", kit::Term(context, "badge_wear"), kit::ButtonStyle::Primary,
                           kit::ButtonBadge::None, answer, on(&PopupBadgeDetailUI::EquipAction))
                        .button->gameObject();
  detail.btnClose = &Action(context, content, "Close", kit::Term(context, "ok"), kit::ButtonStyle::Secondary,
                            kit::ButtonBadge::None, answer, on(&PopupBadgeDetailUI::CloseAction))
                         .button->gameObject();
  // Hidden until the popup picks its answers. All four together would need 4 * 56 + 3 * 8 = 248 on
  // top of 202 for the picture and texts, more than the popup's height of 430.
  for (engine::GameObject* button : {detail.btnClaim.get(), detail.btnUnlock.get(), detail.btnUsed.get(),
                                     detail.btnClose.get()})
    button->SetActive(false);
  return detail;
}

// The list component sits on the grid itself, without a popup around it. Its four columns need 4 *
// 64 + 3 * 8 = 280, so the caller's placement should be at least that wide.
ListBadgeUI& AddListBadge(engine::Context& context, engine::Transform& parent, const kit::Placement& placement) {
  engine::RectTransform& grid = AddGrid(context, parent, placement, kBadgeCellSize, 4, {8, 6});
  auto& list = grid.gameObject().AddComponent<ListBadgeUI>();
  engine::Transform& cells = grid.transform();
  list.cellTemplate = [&context, &cells]() -> BadgeItemCell& { return AddBadgeCell(context, cells); };
  list.listBadgeCells.push_back(&AddBadgeCell(context, cells));
  return list;
}

HomeProfileSkinUI& AddHomeProfileSkinUI(engine::Context& context, engine::RectTransform& profileBadge, FormHome& home) {
  auto& view = profileBadge.gameObject().AddComponent<HomeProfileSkinUI>();
  // Taken over from the home form as they are now, so the form must have its frame and VIP icon
  // before this call; later changes to the form don't reach the view.
  view.profileHomeFrame = home.profileHomeFrame;
  view.profileHomeIconVip = home.profileHomeIconVip;
  engine::Transform& badge = profileBadge.transform();
  view.imgBadge = &kit::AddImage(context, "Badge", badge, {{0, 0}, {6, 8}, {26, 26}}, "");
  view.notifiZidudUnlock = &AddNoticeDot(context, badge, {-2, -2});
  // The character stands beside the badge; a tap on it opens the skin collection.
  engine::SkeletonGraphic& figure = AddSkinFigure(context, badge, {{1, 0.5f}, {30, 2}, {52, 64}}, 0.5f);
  // AddSkinFigure turns hit testing off, and without it on again the button below would get no
  // taps.
  figure.raycastTarget = true;
  view.zidudAnim = &figure;
  figure.gameObject().AddComponent<engine::Button>().onClick.AddListener([] {
    // The collection is looked up at each tap instead of being captured. Without a registry or a
    // registered screen the tap does nothing, and no feedback plays.
    LoadPopupHomeManager* registry = LoadPopupHomeManager::Instance();
    if (PopupZidudSkinUI* screen = registry ? registry->CheckInstancePopupPrebab<PopupZidudSkinUI>() : nullptr) {
      PlayPopupClickFeedback();
      screen->gameObject().SetActive(true);
    }
  });
  return view;
}

void PlaceSkinScreens(engine::Context& context, engine::Transform& parent, LoadPopupHomeManager& registry,
                      FormHome& home, engine::RectTransform& profileBadge) {
  // The order of creation is also the sibling order, so the skin detail lies over the collection
  // and the badge detail over both.
  PopupZidudSkinUI& collection = AddPopupZidudSkinUI(context, parent);
  PopupSkinDetail& detail = AddPopupSkinDetail(context, parent);
  PopupBadgeDetailUI& badge = AddPopupBadgeDetailUI(context, parent);
  // Entries are keyed by the full type name, so a popup must be registered under its own type for
  // a lookup by type to find it.
  registry.popupConfigModels.push_back({FullTypeName<PopupZidudSkinUI>(), &collection.gameObject()});
  registry.popupConfigModels.push_back({FullTypeName<PopupSkinDetail>(), &detail.gameObject()});
  registry.popupConfigModels.push_back({FullTypeName<PopupBadgeDetailUI>(), &badge.gameObject()});
  home.popupBadgeDetailUI = &badge;
  // Comes last because the home widget needs the finished detail: ShowSkinDetail opens it through
  // this reference, not through the registry.
  AddHomeProfileSkinUI(context, profileBadge, home).skinDetail = &detail;
}

}  // namespace game
