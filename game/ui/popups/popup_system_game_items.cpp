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
constexpr engine::Vec2 kInfo{290, 200};

std::string Term(engine::Context& ctx, const char* term) {
  const auto* texts = ctx.GetSubsystem<engine::Localization>();
  return texts ? texts->Get(term) : term;
}

const ItemTutorialManager* Tutorials() { return ItemTutorialManager::instance.get(); }

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* go = object.get()) go->SetActive(active);
}

engine::GameObject& AddInfo(engine::Context& ctx, engine::Transform& area, const ItemLook& item) {
  engine::RectTransform& info = kit::AddStretched(ctx, std::string("Info_") + item.name, area);
  kit::AddImage(ctx, "Picture", info.transform(), {{0.5f, 1}, {0, -50}, {80, 80}}, item.sprite).color = item.tint;
  kit::AddLabel(ctx, "Name", info.transform(), {{0.5f, 1}, {0, -110}, {270, 30}}, Term(ctx, item.name),
                kit::type::kHeading);
  kit::AddLabel(ctx, "About", info.transform(), {{0.5f, 1}, {0, -160}, {270, 60}}, Term(ctx, item.about),
                kit::type::kBody, kit::palette::kInkSoft, false);
  return info.gameObject();
}

GameItemCell& AddCell(engine::Context& ctx, engine::Transform& row, const ItemLook& item, engine::Vec2 at) {
  engine::RectTransform& cell = kit::AddRect(ctx, std::string("Cell_") + item.name, row, {{0.5f, 0.5f}, at, {kCell, kCell}});
  kit::AddBox(ctx, "Back", cell.transform(), {{0.5f, 0.5f}, {0, 0}, {kCell, kCell}}, kit::palette::kInset,
              kit::palette::kPanelEdge, 10);
  kit::AddImage(ctx, "Picture", cell.transform(), {{0.5f, 0.5f}, {0, 0}, {40, 40}}, item.sprite).color = item.tint;
  auto& logic = cell.gameObject().AddComponent<GameItemCell>();
  logic.itemType = item.type;
  engine::RectTransform& frame = kit::AddRect(ctx, "Selected", cell.transform(), {{0.5f, 0.5f}, {0, 0}, {kCell + 8, kCell + 8}});
  kit::AddBox(ctx, "Frame", frame.transform(), {{0.5f, 0.5f}, {0, 0}, {kCell + 8, kCell + 8}},
              kit::palette::kGold.WithAlpha(0), kit::palette::kGoldEdge, 12);
  frame.gameObject().SetActive(false);
  logic.selectOBj = &frame.gameObject();
  engine::RectTransform& lock = kit::AddRect(ctx, "Lock", cell.transform(), {{0.5f, 0.5f}, {0, 0}, {kCell, kCell}});
  kit::AddBox(ctx, "Shade", lock.transform(), {{0.5f, 0.5f}, {0, 0}, {kCell, kCell}}, kit::palette::kBadge,
              kit::palette::kBadge, 10);
  kit::AddImage(ctx, "Padlock", lock.transform(), {{0.5f, 0.5f}, {0, 8}, {24, 24}}, es::kLockBody).color =
      kit::palette::kSteelDark;
  logic.lockObj = &lock.gameObject();
  auto& button = cell.gameObject().AddComponent<engine::Button>();
  engine::Ref<GameItemCell> ref = &logic;
  button.onClick.AddListener([ref] {
    if (GameItemCell* c = ref.get()) c->SelectGameItem();
  });
  return logic;
}

}  // namespace

const std::vector<LevelType>& GameItemKinds() {
  static const std::vector<LevelType> kinds = [] {
    std::vector<LevelType> out;
    for (const ItemLook& item : kItems) out.push_back(item.type);
    return out;
  }();
  return kinds;
}

void GameItemCell::Start() {
  const ItemTutorialManager* tutorials = Tutorials();
  unlock = tutorials && tutorials->itemTutorialModel &&
           tutorials->itemTutorialModel->Has(static_cast<std::int32_t>(itemType));
  SetActive(lockObj, !unlock);
}

void GameItemCell::SelectGameItem() {
  if (PopupGameListItem* list = PopupGameListItem::instance.get()) list->SelectItem(*this);
}

void GameItemCell::SetSelectItem(bool selected) { SetActive(selectOBj, selected); }

void PopupGameListItem::SelectItem(GameItemCell& cell) {
  if (GameItemCell* previous = curSelectCell.get()) SetActive(previous->selectOBj, false);
  curSelectCell = &cell;
  SetActive(cell.selectOBj, true);
  if (cell.Unlock()) {
    SetActive(emtyObj, false);
    for (const GameItemInfoModel& info : listGameItemInfo) SetActive(info.itemInfo, info.itemType == cell.ItemType());
    return;
  }
  for (const GameItemInfoModel& info : listGameItemInfo) SetActive(info.itemInfo, false);
  SetActive(emtyObj, true);
  const ItemTutorialManager* tutorials = Tutorials();
  engine::UiText* label = lblDes.get();
  if (!tutorials || !tutorials->listItemTutorialRemote || !label) return;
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
  engine::Transform& content = frame.content->transform();
  auto& list = frame.root->gameObject().AddComponent<PopupGameListItem>();
  engine::RectTransform& row = kit::AddRect(ctx, "Cells", content, {{0.5f, 1}, {0, -46}, {kPanel.x - 20, kCell}});
  const float step = kCell + kCellGap;
  const float first = -step * static_cast<float>(std::size(kItems) - 1) / 2;
  int i = 0;
  engine::RectTransform& area = kit::AddRect(ctx, "Info", content, {{0.5f, 0}, {0, 24 + kInfo.y / 2}, kInfo});
  kit::AddBox(ctx, "Back", area.transform(), {{0.5f, 0.5f}, {0, 0}, kInfo}, kit::palette::kInset,
              kit::palette::kPanelEdge);
  for (const ItemLook& item : kItems) {
    AddCell(ctx, row.transform(), item, {first + step * static_cast<float>(i++), 0});
    list.listGameItemInfo.push_back({item.type, &AddInfo(ctx, area.transform(), item)});
  }
  engine::RectTransform& locked = kit::AddStretched(ctx, "Locked", area.transform());
  kit::AddImage(ctx, "Padlock", locked.transform(), {{0.5f, 1}, {0, -60}, {70, 70}}, es::kLockBody).color =
      kit::palette::kSteelDark;
  list.lblDes = &kit::AddLabel(ctx, "Description", locked.transform(), {{0.5f, 1}, {0, -140}, {270, 60}},
                               Term(ctx, "item_locked"), kit::type::kBody, kit::palette::kInkSoft, false);
  list.emtyObj = &locked.gameObject();
  for (const GameItemInfoModel& info : list.listGameItemInfo) SetActive(info.itemInfo, false);
  auto& popup = frame.root->gameObject().AddComponent<XEOPlugins::PopupSystemGameItems>();
  popup.showAnimationClip = "ShowPopup";
  popup.hideAnimationClip = "HidePopup";
  return popup;
}

}  // namespace game
