/*
 * Sells the star chests: a popup with one row per chest spends the player's star bank and hands
 * the rewards on. PlacePopupCardStar creates the widgets once and leaves them inactive; Open then
 * redraws the bank and the buy buttons from the live save. Btn_openChest splits what was bought,
 * queueing card packs and granting the rest at once, saves, fills the chest popup and calls Open
 * again for the new bank. Btn_close makes the album recheck its dot. One chest index, 0 to 2,
 * picks the button, bubble, tint, name and price alike.
 */
#include "game/ui/cards/popup_card_star.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "engine/util/log.h"
#include "game/core/data_manager.h"
#include "game/core/haptics_service.h"
#include "game/core/save_data.h"
#include "game/core/sound_service.h"
#include "game/progression/collection_manager.h"
#include "game/progression/reward_chest_type.h"
#include "game/progression/reward_claim.h"
#include "game/ui/cards/popup_card_collecton.h"
#include "game/ui/cards/press_feedback.h"
#include "game/ui/cards/reward_look.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_icons.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_panel.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/kit/rounded_box.h"
#include "game/ui/pass/popup_pass_chest.h"
#include "game/ui/popups/load_popup_home_manager.h"
#include "game/ui/popups/popup_type_name.h"

namespace game {
namespace {

namespace palette = kit::palette;
namespace type = kit::type;

constexpr engine::Vec2 kPanelSize{340, 520};
// Lifted clear of the banner under the menu bar.
constexpr engine::Vec2 kPanelOffset{0, 25};
constexpr engine::Vec2 kChestRow{312, 114};
constexpr engine::Vec2 kBuySize{96, 44};
constexpr float kTile = 38;
// The chests' looks, cheapest first.
constexpr engine::Color kChestTints[] = {engine::Color::FromRgb(0xFFFFFF), engine::Color::FromRgb(0xA8D8FF),
                                         engine::Color::FromRgb(0xE2B8FF)};
// Entry i here, in kChestTints and in StarChests() describes the same chest, so the three lists
// must keep one order and hold at least kChests entries.
const char* const kChestNames[] = {"cards_chest_small", "cards_chest_big", "cards_chest_royal"};

// What a chest's reward is, as the info bubble says it.
std::string InWords(const BonusItems& reward) {
  const std::string n = std::to_string(reward.itemValue1);
  switch (reward.bonusItemTypes) {
    case RewardType::CardCollection:
      // itemValue1 is the pack's size, and itemValue2 above 0 adds the new card: 4 and 1 read "a
      // 4-card pack with a new card", 4 and 0 stop after "pack".
      return "a " + n + "-card pack" + (reward.itemValue2 > 0 ? " with a new card" : "");
    case RewardType::Lighting:
      return n + " lightning";
    case RewardType::HourGlass:
      return n + " hourglass";
    case RewardType::UNSCREW:
      return n + " unscrew";
    case RewardType::HAMMER:
      return n + " hammer";
    case RewardType::UNDO:
      return n + " undo";
    case RewardType::KEY:
      return n + " key";
    default:
      // A kind without a word of its own shows as the bare number, so a new reward kind in a chest
      // needs a case above.
      return n;
  }
}

}  // namespace

void PopupCardStar::Open() {
  // Btn_close leaves a bubble's own active state alone, so one left open would come back with the
  // popup if it were not hidden here.
  for (const engine::Ref<engine::GameObject>& info : obj_Infos)
    if (info) info->SetActive(false);
  obj_currentInfo = nullptr;
  gameObject().SetActive(true);
  const SaveData* data = DataManager::LiveData();
  // Without a live save the bank counts as 0, which greys every chest that has a price above 0.
  const std::int32_t bank = data ? data->duplicateCardStar : 0;
  if (txt_starHava) txt_starHava->text = std::to_string(bank);
  for (std::int32_t i = 0; i < kChests; ++i) {
    // Holding exactly the price is enough: at a price of 50, a bank of 50 shows the buying button
    // and 49 the grey one. The two objects get opposite states, so one of them shows per chest.
    const bool buys = bank >= CollectionManager::StarChests()[i].price;
    if (obj_buttonGray[i]) obj_buttonGray[i]->SetActive(!buys);
    if (obj_buttonActive[i]) obj_buttonActive[i]->SetActive(buys);
  }
}

// Works as a toggle with at most one bubble open: the current one is hidden first, and the asked
// one opens only if it was not the one just hidden. From bubble 0, asking for 1 swaps them, asking
// for 0 again leaves none. The index is not checked, so it must lie in 0 to kChests - 1.
void PopupCardStar::Btn_showInfo(std::int32_t chest) {
  const bool wasShown = obj_currentInfo && obj_currentInfo == obj_Infos[chest];
  if (obj_currentInfo) obj_currentInfo->SetActive(false);
  obj_currentInfo = nullptr;
  if (wasShown || !obj_Infos[chest]) return;
  obj_Infos[chest]->SetActive(true);
  obj_currentInfo = obj_Infos[chest];
}

void PopupCardStar::Btn_openChest(std::int32_t chest) {
  CollectionManager* cards = CollectionManager::ins.get();
  PopupPassChest* shown = popupCardStarChest.get();
  // Both are tested before BuyStarChest runs, so no stars are spent when there is no popup to show
  // the result in.
  if (!cards || !shown) {
    engine::log::Error("Star chest {} cannot open: no collection or chest popup", chest);
    return;
  }
  PressFeedback();
  const std::vector<BonusItems> rewards = CheckRewards(cards->BuyStarChest(chest));
  // With nothing to hand out the purchase ends here: no save, no chest popup, and the buttons stay
  // as drawn.
  if (rewards.empty()) return;
  // The bank's spending, the boosts and the queued packs reach the store in one save; the packs open at the claim.
  for (const BonusItems& reward : rewards) {
    if (reward.bonusItemTypes == RewardType::CardCollection) cards->QueuePack(CardPackKind(reward));
    else if (!GrantReward(reward, CollectionManager::kStarChestPlace))
      engine::log::Warning("A star chest reward of kind {} was not granted", static_cast<int>(reward.bonusItemTypes));
  }
  if (DataManager::Exists()) DataManager::instance->SaveData();
  // One chest popup serves all three chests, so its content is cleared and both flags are set anew
  // on each purchase. Chest 0 sets neither flag, chest 1 only vip, chest 2 both.
  shown->Clear();
  shown->vip = chest > 0;
  shown->violet = chest == kChests - 1;
  for (const BonusItems& reward : rewards) shown->SetUpReward(reward);
  shown->Open();
  // Redraws this popup underneath from the bank as it now stands, so chests that have become too
  // dear turn grey before the player returns to it.
  Open();
}

void PopupCardStar::Btn_close() {
  PressFeedback();
  gameObject().SetActive(false);
  // The album is optional: with an empty Ref the popup still closes and only the dot's check is
  // skipped.
  if (PopupCardCollecton* album = popupCardCollecton.get()) album->CheckNotiStarChest();
}

PopupCardStar& PlacePopupCardStar(engine::Context& ctx, engine::Transform& parent, LoadPopupHomeManager& registry) {
  kit::PopupPanel frame =
      kit::AddPopupPanel(ctx, parent, "PopupCardStar", kit::Term(ctx, "cards_star_chests"), kPanelSize, kPanelOffset);
  kit::AddDimmer(ctx, frame.root->transform()).transform().SetAsFirstSibling();
  engine::GameObject& object = frame.root->gameObject();
  auto& popup = object.AddComponent<PopupCardStar>();
  engine::Ref<PopupCardStar> self = &popup;
  // The listeners in this builder capture a Ref and test it on each click, so a click that finds
  // it empty does nothing.
  frame.closeButton->onClick.AddListener([self] {
    if (self) self->Btn_close();
  });
  kit::Column column =
      kit::AsColumn(*frame.content, {.spacing = 8, .padding = {0, 0, 8, 8}, .size = kit::StackSize::Placed});
  kit::Row bank = kit::AddRow(ctx, "Bank", column, {.spacing = 6});
  kit::AddLabel(ctx, "Label", bank, kit::Sized({110, 30}), kit::Term(ctx, "cards_your_stars"), type::kBody);
  kit::AddImage(ctx, "Star", bank, kit::Sized({28, 28}), kit::IconSprite(kit::IconKind::Star));
  popup.txt_starHava = &kit::AddLabel(ctx, "Count", bank, kit::Sized({70, 30}), "0", type::kHeading);

  for (std::int32_t i = 0; i < PopupCardStar::kChests; ++i) {
    const StarChest& chest = CollectionManager::StarChests()[i];
    kit::RoundedBox& box = kit::AddBox(ctx, "Chest" + std::to_string(i), column, kit::Sized(kChestRow), palette::kInset,
                                       palette::kPanelEdge, 14);
    kit::Column inside =
        kit::AsColumn(box.rectTransform(), {.spacing = 4, .padding = {8, 8, 8, 8}, .size = kit::StackSize::Placed});
    kit::Row top = kit::AddRow(ctx, "Top", inside, {.spacing = 6});
    kit::AddImage(ctx, "Look", top, kit::Sized({44, 44}), kit::IconSprite(kit::IconKind::Chest)).color = kChestTints[i];
    kit::Column name = kit::AddColumn(ctx, "Name", top, {});
    kit::AddLabel(ctx, "Title", name, kit::Sized({90, 22}), kit::Term(ctx, kChestNames[i]), type::kCaption);
    kit::Row price = kit::AddRow(ctx, "Price", name, {.spacing = 2});
    kit::AddImage(ctx, "Star", price, kit::Sized({20, 20}), kit::IconSprite(kit::IconKind::Star));
    kit::AddLabel(ctx, "Amount", price, kit::Sized({44, 22}), std::to_string(chest.price), type::kBody);
    // Holds the buying button and the grey box at the same size in the same place; Open decides
    // which of the two shows. The grey box gets no listener, so tapping it buys nothing.
    engine::RectTransform& buy = kit::AddRect(ctx, "Buy", top, kit::Sized(kBuySize));
    kit::KitButton active = kit::AddButton(ctx, buy.transform(),
                                           {"Open", kit::Term(ctx, "cards_open"), kit::ButtonStyle::Primary,
                                            kit::ButtonBadge::None, 0, kit::Sized(kBuySize)});
    active.button->onClick.AddListener([self, i] {
      if (self) self->Btn_openChest(i);
    });
    popup.obj_buttonActive[i] = &active.button->gameObject();
    kit::RoundedBox& grey =
        kit::AddBox(ctx, "Grey", buy.transform(), kit::Sized(kBuySize), palette::kSteel, palette::kSteelDark, 14);
    kit::AddLabel(ctx, "Label", grey.transform(), kit::Sized(kBuySize - engine::Vec2{8, 8}),
                  kit::Term(ctx, "cards_open"), type::kButton, palette::kInkSoft);
    popup.obj_buttonGray[i] = &grey.gameObject();
    kit::AddButton(ctx, top,
                   {"Info", "?", kit::ButtonStyle::Secondary, kit::ButtonBadge::None, 0, kit::Sized({44, 40})})
        .button->onClick.AddListener([self, i] {
          if (self) self->Btn_showInfo(i);
        });
    kit::Row tiles = kit::AddRow(ctx, "Tiles", inside, {.spacing = 4});
    for (std::size_t k = 0; k < chest.rewards.size(); ++k)
      AddRewardLook(ctx, tiles, "Tile" + std::to_string(k), chest.rewards[k], {kTile, kTile});
    // The info bubble: what the chest holds, in words.
    std::string holds;
    // The separator is added only once there is text before it, so two rewards read like "a 4-card
    // pack, 2 hammer" with no leading comma.
    for (const BonusItems& reward : chest.rewards) holds += (holds.empty() ? "" : ", ") + InWords(reward);
    kit::RoundedBox& info = kit::AddBox(ctx, "Info", box.transform(), kit::Sized(kChestRow - engine::Vec2{12, 12}),
                                        palette::kToast, palette::kToast, 12);
    kit::Free(info);
    kit::AddLabel(ctx, "Text", info.transform(), kit::Sized(kChestRow - engine::Vec2{28, 24}), "Holds: " + holds,
                  type::kCaption, palette::kTextLight);
    // The bubble is a button for its own chest, so tapping it while it is open reaches the toggle
    // in Btn_showInfo and closes it.
    info.gameObject().AddComponent<engine::Button>().onClick.AddListener([self, i] {
      if (self) self->Btn_showInfo(i);
    });
    info.gameObject().SetActive(false);
    popup.obj_Infos[i] = &info.gameObject();
  }
  // The chest shows over this popup; it has a tile for each reward of the biggest chest.
  std::size_t tiles = 0;
  // Takes the longest reward list, not the sum: lists of 2, 3 and 5 rewards give 5 tiles. A chest
  // extended with more rewards is therefore followed without a change here.
  for (const StarChest& chest : CollectionManager::StarChests()) tiles = std::max(tiles, chest.rewards.size());
  popup.popupCardStarChest = &BuildPopupPassChest(ctx, parent, tiles);
  // The same place that Btn_openChest passes to GrantReward, so both halves of a purchase carry
  // one label.
  popup.popupCardStarChest->place = CollectionManager::kStarChestPlace;
  object.SetActive(false);
  // The entry pairs the type's full name with the object, which is already inactive by now; it
  // first appears when Open activates it.
  registry.popupConfigModels.push_back({FullTypeName<PopupCardStar>(), &object});
  return popup;
}

}  // namespace game
