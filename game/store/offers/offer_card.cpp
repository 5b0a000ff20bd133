/*
 * Turns what an offer holds into icon-and-amount entries and draws them, by two separate paths.
 * For a fixed card, ItemsOf lists the contents and AddOfferCard lays them out once, leaving out
 * whatever is zero. For a card whose row changes, AddGrantLabels builds six permanent slots and
 * WriteGrant rewrites their texts, so the slots have to exist before the first write. The two note
 * functions work on a reference owned by the caller, which holds the note now open or null.
 */
#include "game/store/offers/offer_card.h"

#include <fmt/format.h>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/store/offer_config_records.h"
#include "game/store/offers/iap_price_txt.h"
#include "game/store/qa_manager.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/kit/rounded_box.h"

namespace game {
namespace {

constexpr engine::Vec2 kIconSize{30, 30};
constexpr engine::Vec2 kAmountSize{48, 20};
constexpr engine::Vec2 kTitleSize{220, 28};
constexpr engine::Vec2 kPriceSize{150, 44};
constexpr int kItemsPerRow = 6;

std::string Times(std::int32_t count) { return "x" + std::to_string(count); }

// Appends the boosters in a fixed display order and drops counts of zero or less. The four counts
// share one type, so swapped arguments compile without complaint; callers must keep hammer, key,
// unscrew, undo.
void AddBoosters(std::vector<OfferItem>& items, std::int32_t hammer, std::int32_t key, std::int32_t unscrew,
                 std::int32_t undo) {
  const std::pair<kit::IconKind, std::int32_t> boosters[] = {{kit::IconKind::Hammer, hammer},
                                                             {kit::IconKind::AddHoleKey, key},
                                                             {kit::IconKind::Unscrew, unscrew},
                                                             {kit::IconKind::Undo, undo}};
  for (const auto& [icon, count] : boosters)
    if (count > 0) items.push_back({icon, Times(count)});
}

}  // namespace

// Writes all six texts, zeros included, so a slot reused for another row cannot keep an old
// amount: a row without hammers shows "x0". Labels that were not set are skipped.
void OfferGrantLabels::WriteGrant(const OfferGrantData& row) {
  const std::pair<engine::Ref<engine::UiText>*, std::string> texts[] = {
      {&purchaseGoldRwText, std::to_string(row.purchaseGold)},
      {&purchaseKeyRwText, Times(row.purchaseKey)},
      {&purchaseHammerRwText, Times(row.purchaseHammer)},
      {&purchaseUndoRwText, Times(row.purchaseUndo)},
      {&purchaseUnscrewRwText, Times(row.purchaseUnscrew)},
      {&timeUnlimitedLiveText, QAManager::ConvertMinToTime(row.timeUnlimitedLive)}};
  for (const auto& [label, text] : texts)
    if (engine::UiText* l = label->get()) l->text = text;
}

void AddGrantLabels(engine::Context& context, engine::Transform& parent, OfferGrantLabels& labels) {
  const kit::Row items = kit::AddRow(context, "Items", parent, {.spacing = 2});
  // Holds the addresses of the references inside `labels`, so the loop below can assign each new
  // label to its field. The texts start empty and wait for WriteGrant.
  const std::pair<kit::IconKind, engine::Ref<engine::UiText>*> slots[] = {
      {kit::IconKind::Gold, &labels.purchaseGoldRwText},     {kit::IconKind::Hammer, &labels.purchaseHammerRwText},
      {kit::IconKind::AddHoleKey, &labels.purchaseKeyRwText}, {kit::IconKind::Unscrew, &labels.purchaseUnscrewRwText},
      {kit::IconKind::Undo, &labels.purchaseUndoRwText},     {kit::IconKind::Life, &labels.timeUnlimitedLiveText}};
  for (const auto& [icon, label] : slots) {
    const kit::Column item = kit::AddColumn(context, "Item", items);
    kit::AddImage(context, "Icon", item, kit::Sized({30, 30}), kit::IconSprite(icon));
    *label = &kit::AddLabel(context, "Amount", item, kit::Sized({48, 20}), "", kit::type::kCaption);
  }
}

void HideNoteOnPress(engine::Context& context, engine::Ref<engine::GameObject>& note) {
  const engine::Input* input = context.GetSubsystem<engine::Input>();
  if (!input || !input->GetMouseButtonDown(0) || !note) return;
  // Hide first, then clear: after the reference is null the note can no longer be reached from
  // here.
  note->SetActive(false);
  note = nullptr;
}

void OpenNote(engine::Ref<engine::GameObject>& open, engine::GameObject* next) {
  // Hiding comes before showing, so reopening the note that is already open leaves it visible.
  // With a null `next` this just closes the open one.
  if (open) open->SetActive(false);
  open = next;
  if (next) next->SetActive(true);
}

std::string DurationText(std::int32_t minutes) {
  // There is no unit above hours: 45 gives "45m", 120 gives "2h", 90 gives "1h 30m" and 1500 gives
  // "25h".
  if (minutes < 60) return fmt::format("{}m", minutes);
  if (minutes % 60 == 0) return fmt::format("{}h", minutes / 60);
  return fmt::format("{}h {}m", minutes / 60, minutes % 60);
}

std::vector<OfferItem> ItemsOf(const PackContents& pack) {
  std::vector<OfferItem> items;
  if (pack.gold > 0) items.push_back({kit::IconKind::Gold, std::to_string(pack.gold)});
  AddBoosters(items, pack.hammer, pack.key, pack.unscrew, pack.undo);
  // Pack times are in seconds while DurationText takes minutes. The division drops the remainder,
  // so 5400 becomes 90 and reads "1h 30m".
  if (pack.liveSeconds > 0) items.push_back({kit::IconKind::Life, DurationText(pack.liveSeconds / 60)});
  if (pack.lightningSeconds > 0) items.push_back({kit::IconKind::UnlimitedLightning, DurationText(pack.lightningSeconds / 60)});
  if (pack.hourglassSeconds > 0) items.push_back({kit::IconKind::UnlimitedHourglass, DurationText(pack.hourglassSeconds / 60)});
  if (pack.lightningStock > 0) items.push_back({kit::IconKind::Lightning, Times(pack.lightningStock)});
  if (pack.hourglassStock > 0) items.push_back({kit::IconKind::Hourglass, Times(pack.hourglassStock)});
  return items;
}

std::vector<OfferItem> ItemsOf(const OfferGrantData& row) {
  std::vector<OfferItem> items;
  if (row.purchaseGold > 0) items.push_back({kit::IconKind::Gold, std::to_string(row.purchaseGold)});
  AddBoosters(items, row.purchaseHammer, row.purchaseKey, row.purchaseUnscrew, row.purchaseUndo);
  // This record already counts in minutes, so nothing is divided here, unlike the pack version
  // above.
  if (row.timeUnlimitedLive > 0) items.push_back({kit::IconKind::Life, DurationText(row.timeUnlimitedLive)});
  return items;
}

void AddOfferItems(engine::Context& context, engine::Transform& parent, const std::vector<OfferItem>& items,
                   int perRow) {
  const kit::Column rows = kit::AddColumn(context, "Items", parent, {.spacing = 4});
  // Steps by whole rows: eight items at six per row start rows at 0 and 6, holding six and two.
  // `perRow` must be above zero, or `first` would not advance. An empty list adds just the empty
  // column.
  for (std::size_t first = 0; first < items.size(); first += perRow) {
    const kit::Row row = kit::AddRow(context, "Row", rows, {.spacing = 2});
    for (std::size_t i = first; i < items.size() && i < first + perRow; ++i) {
      const kit::Column item = kit::AddColumn(context, "Item", row);
      kit::AddImage(context, "Icon", item, kit::Sized(kIconSize), kit::IconSprite(items[i].icon));
      kit::AddLabel(context, "Amount", item, kit::Sized(kAmountSize), items[i].amount, kit::type::kCaption);
    }
  }
}

OfferCard AddOfferCard(engine::Context& context, engine::Transform& parent, std::string name, std::string title,
                       const std::vector<OfferItem>& items, std::string productId, std::string place,
                       engine::Vec2 size) {
  kit::RoundedBox& box =
      kit::AddBox(context, std::move(name), parent, kit::Sized(size), kit::palette::kPanel, kit::palette::kPanelEdge);
  const kit::Column face =
      kit::AsColumn(box.rectTransform(), {.spacing = 4, .padding = {6, 6, 6, 8}, .size = kit::StackSize::Placed});
  kit::AddLabel(context, "Title", face, kit::Sized(kTitleSize), std::move(title), kit::type::kHeading);
  AddOfferItems(context, face, items, kItemsPerRow);
  // Takes up the height left over, which keeps the price button at the foot however many item rows
  // there are.
  kit::AddSpring(context, face);
  IAP_priceTxt& price =
      AddPriceButton(context, face, "Buy", std::move(productId), std::move(place), kit::Sized(kPriceSize));
  // The pointers refer to objects living in the scene and pass no ownership. `face` lets a caller
  // insert further rows, and such callers rely on the order title, items, spring, button.
  return {&box.rectTransform(), &face.rect(), &price};
}

}  // namespace game
