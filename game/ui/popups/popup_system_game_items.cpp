/*
 * Builds the special-element popup and runs its selection. One table supplies each element's kind,
 * picture and text terms, and the builder makes a cell and an explanation panel from each row of
 * it. A cell learns in Start whether its tutorial is recorded; a press hands the cell to the list
 * singleton, which moves the selection frame and shows either the matching explanation or the
 * shared locked panel. Cells and explanations are paired by LevelType, so a kind may stand in the
 * table only once.
 */
#include "game/ui/popups/popup_system_game_items.h"

#include <algorithm>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/localization/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/board/element_sprites.h"
#include "game/elements/item_tutorial_manager.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_panel.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/kit/kit_style.h"
#include "game/ui/kit/rounded_box.h"

namespace game {
namespace {

namespace es = element_sprites;
using kit::Placement;

struct ItemLook {
  LevelType type;
  const char* sprite;
  engine::Color tint;
  const char* name;  // terms
  const char* about;
};

// The order here is the order of the cells and of GameItemKinds. Five cells of 52 with four gaps
// of 6 take 284 of the panel's 330 width; a sixth would bring the row to 342 and no longer fit.
constexpr ItemLook kItems[] = {
    {LevelType::ItemLockKey, es::kLockBody, kit::palette::kGold, "item_key_lock", "item_key_lock_about"},
    {LevelType::ItemLockNumb, es::kCountLock, engine::Color::White(), "item_count_lock", "item_count_lock_about"},
    {LevelType::ItemIceZidud, es::kIce2, engine::Color::White(), "item_ice", "item_ice_about"},
    {LevelType::LockMove, es::kMovingLock, engine::Color::White(), "item_moving_lock", "item_moving_lock_about"},
    {LevelType::Chocolate, es::kChocolate, engine::Color::White(), "item_chocolate", "item_chocolate_about"},
};

constexpr float kCell = 52;
constexpr float kCellGap = 6;
constexpr engine::Vec2 kPanel{330, 430};
// The card must hold its tallest column: inset 10, picture 80, name 30, text 60 and two gaps of 5
// make 190 of the 200 height. The locked column needs 25 + 70 + 15 + 60 = 170.
constexpr engine::Vec2 kInfo{290, 200};
constexpr engine::Vec2 kPicture{80, 80};
constexpr engine::Vec2 kCellPicture{40, 40};
constexpr engine::Vec2 kPadlock{24, 24};
constexpr engine::Vec2 kLockedPadlock{70, 70};
constexpr engine::Vec2 kNameSize{270, 30};
constexpr engine::Vec2 kAboutSize{270, 60};
// Four units beyond the cell on each side, so the rim shows around it.
constexpr engine::Vec2 kSelectedSize{kCell + 8, kCell + 8};
// The padlock sits this far above a locked cell's centre.
constexpr float kPadlockLift = 8;
constexpr float kInfoGap = 5;
constexpr float kLockedGap = 15;
constexpr float kInfoInset = 10;
constexpr float kLockedInset = 25;
constexpr float kTopInset = 20;
constexpr float kBottomInset = 24;

// Without the localization subsystem the key itself serves as the text.
std::string Term(engine::Context& ctx, const char* term) {
  const auto* texts = ctx.GetSubsystem<engine::Localization>();
  return texts ? texts->Get(term) : term;
}

const ItemTutorialManager* Tutorials() { return ItemTutorialManager::instance.get(); }

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* go = object.get()) go->SetActive(active);
}

// The column fills the whole info area, so the explanations lie on one another and the list must
// keep at most one of them active.
engine::GameObject& AddInfo(engine::Context& ctx, engine::Transform& area, const ItemLook& item) {
  const kit::Column info = kit::AddColumn(ctx, std::string("Info_") + item.name, area,
                                         {.spacing = kInfoGap, .padding = {0, 0, kInfoInset, 0},
                                          .size = kit::StackSize::FillParent});
  kit::AddImage(ctx, "Picture", info, kit::Sized(kPicture), item.sprite).color = item.tint;
  kit::AddLabel(ctx, "Name", info, kit::Sized(kNameSize), Term(ctx, item.name), kit::type::kHeading);
  kit::AddLabel(ctx, "About", info, kit::Sized(kAboutSize), Term(ctx, item.about), kit::type::kBody,
                kit::palette::kInkSoft, false);
  return info.rect().gameObject();
}

// A cell's parts lie one over another, each centred in it.
GameItemCell& AddCell(engine::Context& ctx, const kit::Row& row, const ItemLook& item) {
  engine::RectTransform& cell = kit::AddRect(ctx, std::string("Cell_") + item.name, row, kit::Sized({kCell, kCell}));
  kit::AddBox(ctx, "Back", cell.transform(), kit::Sized({kCell, kCell}), kit::palette::kInset, kit::palette::kPanelEdge,
              10);
  kit::AddImage(ctx, "Picture", cell.transform(), kit::Sized(kCellPicture), item.sprite).color = item.tint;
  auto& logic = cell.gameObject().AddComponent<GameItemCell>();
  logic.itemType = item.type;
  engine::RectTransform& frame = kit::AddRect(ctx, "Selected", cell.transform(), kit::Sized(kSelectedSize));
  // Zero alpha in the fill leaves just the gold rim, so the picture beneath stays visible.
  kit::AddBox(ctx, "Frame", frame.transform(), kit::Sized(kSelectedSize), kit::palette::kGold.WithAlpha(0),
              kit::palette::kGoldEdge, 12);
  frame.gameObject().SetActive(false);
  logic.selectOBj = &frame.gameObject();
  engine::RectTransform& lock = kit::AddRect(ctx, "Lock", cell.transform(), kit::Sized({kCell, kCell}));
  // The padlock a little above the centre: the column's foot is padded twice the lift.
  const kit::Column shade = kit::AsColumn(
      lock, {.padding = {0, 0, 0, 2 * kPadlockLift}, .along = kit::Align::Center, .size = kit::StackSize::Placed});
  kit::Free(kit::AddBox(ctx, "Shade", shade, kit::Sized({kCell, kCell}), kit::palette::kBadge, kit::palette::kBadge, 10));
  // Centred in the 36 units above the 16 of foot padding, the padlock's middle is 18 from the top,
  // 8 above the cell's own middle at 26.
  kit::AddImage(ctx, "Padlock", shade, kit::Sized(kPadlock), es::kLockBody).color = kit::palette::kSteelDark;
  logic.lockObj = &lock.gameObject();
  auto& button = cell.gameObject().AddComponent<engine::Button>();
  // The listener keeps a Ref, so a press after the cell's destruction does nothing.
  engine::Ref<GameItemCell> ref = &logic;
  button.onClick.AddListener([ref] {
    if (GameItemCell* c = ref.get()) c->SelectGameItem();
  });
  return logic;
}

}  // namespace

// Built once from the table on the first call; the returned reference stays valid for the rest of
// the program.
const std::vector<LevelType>& GameItemKinds() {
  static const std::vector<LevelType> kinds = [] {
    std::vector<LevelType> out;
    for (const ItemLook& item : kItems) out.push_back(item.type);
    return out;
  }();
  return kinds;
}

// An element is unlocked when the tutorial model has its kind's number. With no manager or no
// model it stays locked, and the lock overlay remains on the cell.
void GameItemCell::Start() {
  const ItemTutorialManager* tutorials = Tutorials();
  unlock = tutorials && tutorials->itemTutorialModel &&
           tutorials->itemTutorialModel->Has(static_cast<std::int32_t>(itemType));
  SetActive(lockObj, !unlock);
}

void GameItemCell::SelectGameItem() {
  if (PopupGameListItem* list = PopupGameListItem::instance.get()) list->SelectItem(*this);
}

// Touches the frame alone; the list's curSelectCell does not follow.
void GameItemCell::SetSelectItem(bool selected) { SetActive(selectOBj, selected); }

void PopupGameListItem::SelectItem(GameItemCell& cell) {
  // The old frame goes off before the new one comes on, so pressing the selected cell again leaves
  // its frame lit.
  if (GameItemCell* previous = curSelectCell.get()) SetActive(previous->selectOBj, false);
  curSelectCell = &cell;
  SetActive(cell.selectOBj, true);
  if (cell.Unlock()) {
    SetActive(emtyObj, false);
    // One pass switches the matching panel on and the others off, whatever was shown before.
    for (const GameItemInfoModel& info : listGameItemInfo) SetActive(info.itemInfo, info.itemType == cell.ItemType());
    return;
  }
  for (const GameItemInfoModel& info : listGameItemInfo) SetActive(info.itemInfo, false);
  SetActive(emtyObj, true);
  const ItemTutorialManager* tutorials = Tutorials();
  engine::UiText* label = lblDes.get();
  // Without the remote list or a label the locked panel keeps the text it has.
  if (!tutorials || !tutorials->listItemTutorialRemote || !label) return;
  // The first entry of this kind supplies the level. For level 25 the localized text is formatted
  // with "25"; without localization the bare number is shown.
  for (const ItemTutorialRemote& entry : tutorials->listItemTutorialRemote->itemsRemote)
    if (entry.type == static_cast<std::int32_t>(cell.ItemType())) {
      const auto* texts = context().GetSubsystem<engine::Localization>();
      const std::string level = std::to_string(entry.level);
      label->text = texts ? texts->Format("item_unlocks_at_level", {level}) : level;
      return;
    }
}

XEOPlugins::PopupSystemGameItems& BuildPopupSystemGameItems(engine::Context& ctx, engine::Transform& parent) {
  kit::PopupPanel frame = kit::AddPopupPanel(ctx, parent, "PopupSystemGameItems", Term(ctx, "items_title"), kPanel);
  auto& list = frame.root->gameObject().AddComponent<PopupGameListItem>();
  // Top down: the row of cells, the chosen item's card at the foot.
  const kit::Column content =
      kit::AsColumn(*frame.content, {.padding = {0, 0, kTopInset, kBottomInset}, .size = kit::StackSize::Placed});
  const kit::Row row = kit::AddRow(ctx, "Cells", content, {.spacing = kCellGap});
  kit::AddSpring(ctx, content);
  engine::RectTransform& area = kit::AddRect(ctx, "Info", content, kit::Sized(kInfo));
  kit::AddBox(ctx, "Back", area.transform(), kit::Sized(kInfo), kit::palette::kInset, kit::palette::kPanelEdge);
  for (const ItemLook& item : kItems) {
    AddCell(ctx, row, item);
    list.listGameItemInfo.push_back({item.type, &AddInfo(ctx, area.transform(), item)});
  }
  const kit::Column locked = kit::AddColumn(ctx, "Locked", area.transform(),
                                            {.spacing = kLockedGap, .padding = {0, 0, kLockedInset, 0},
                                             .size = kit::StackSize::FillParent});
  kit::AddImage(ctx, "Padlock", locked, kit::Sized(kLockedPadlock), es::kLockBody).color = kit::palette::kSteelDark;
  list.lblDes = &kit::AddLabel(ctx, "Description", locked, kit::Sized(kAboutSize), Term(ctx, "item_locked"),
                               kit::type::kBody, kit::palette::kInkSoft, false);
  list.emtyObj = &locked.rect().gameObject();
  // The explanations start hidden, ready for SelectItem to show one.
  for (const GameItemInfoModel& info : list.listGameItemInfo) SetActive(info.itemInfo, false);
  auto& popup = frame.root->gameObject().AddComponent<XEOPlugins::PopupSystemGameItems>();
  popup.showAnimationClip = "ShowPopup";
  popup.hideAnimationClip = "HidePopup";
  return popup;
}

}  // namespace game
