/*
 * Splits a list of rewards into one or two rows, sizes the preview to the longer one and hands
 * each row to FillRow. Icons and pluses from earlier calls are used again, and more are built only
 * when a row outgrows them. The containers made by the builder place their children side by side,
 * so the code here sets no positions within a row.
 */
#include "game/ui/views/popup_list_bonus_item_ui.h"

#include <algorithm>
#include <string>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "engine/util/log.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_reward_tile.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/views/bonus_item_asset_data.h"
#include "game/ui/views/bonus_item_ui.h"

namespace game {
namespace {

// A row's rewards with a plus between neighbours; the popup's width follows its longest row.
constexpr float kPlusSize = 30;
constexpr float kTileGap = 13;
// One tile, one plus and a gap on each side of the plus: 30 + 2 * 13 = 56 on top of the tile's
// size.
constexpr float kStep = kit::kRewardTileSize + kPlusSize + 2 * kTileGap;
constexpr float kMargin = 120;
constexpr std::size_t kOneRowAtMost = 3;
constexpr float kRowGap = 100;
constexpr engine::Vec2 kPreviewSize{400, 220};

}  // namespace

float PopupListBonusItemUI::WidthFor(std::size_t longestRow) {
  // The count is raised to at least 2, so shorter rows share one width; five rewards give 5 *
  // kStep + 120.
  return static_cast<float>(std::max<std::size_t>(longestRow, 2)) * kStep + kMargin;
}

bool PopupListBonusItemUI::FirstRowKind(RewardType type) {
  switch (type) {
    case RewardType::TIME:
    case RewardType::LIVE:
    case RewardType::UnlimitedLighting:
    case RewardType::UnlimitedHourglass:
    case RewardType::Lighting:
    case RewardType::HourGlass: return true;
    default: return false;
  }
}

void PopupListBonusItemUI::SetSize(float width, float height) {
  if (auto* rect = gameObject().GetComponent<engine::RectTransform>()) rect->SetSizeDelta({width, height});
}

void PopupListBonusItemUI::ShowListBonusItem(const std::vector<BonusItems>& rewards) {
  if (rewards.empty()) {
    gameObject().SetActive(false);
    return;
  }
  gameObject().SetActive(true);
  std::vector<BonusItems> row1;
  std::vector<BonusItems> row2;
  // Up to three rewards share row1 whatever their kind. With four, such as TIME, Lighting and two
  // of kinds that FirstRowKind refuses, each row gets two. Within a row the list's order is kept.
  for (const BonusItems& reward : rewards)
    (rewards.size() <= kOneRowAtMost || FirstRowKind(reward.bonusItemTypes) ? row1 : row2).push_back(reward);
  const auto* rect = gameObject().GetComponent<engine::RectTransform>();
  // Only the width changes; the present height is read back and passed on.
  SetSize(WidthFor(std::max(row1.size(), row2.size())), rect ? rect->sizeDelta().y : 0);
  if (line2Trans) {
    line2Trans->gameObject().SetActive(!row2.empty());
    // Runs for an empty row too, which switches off the icons left by an earlier, longer list.
    FillRow(row2, line2Plus, line2BonusItemUI, *line2Trans);
  }
  if (line1Trans) FillRow(row1, line1Plus, line1BonusItemUI, *line1Trans);
}

// The two lists run in parallel: plus[i] stands before icons[i]. Lists filled beforehand must have
// equal lengths, because only the icons' length is checked before both are indexed.
void PopupListBonusItemUI::FillRow(const std::vector<BonusItems>& row, std::vector<engine::Ref<engine::GameObject>>& plus,
                                   std::vector<engine::Ref<BonusItemUI>>& icons, engine::RectTransform& container) {
  const BonusItemAssetData& catalogue = bonusItemAssetData ? *bonusItemAssetData : BonusItemAssetData::Default();
  // The row sets them side by side: each reward after the first has its plus before it.
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (i >= icons.size()) {
      // The plus is created before its icon so that the children stand in reading order.
      plus.push_back(&kit::AddLabel(context(), "Plus" + std::to_string(plus.size()), container.transform(),
                                    kit::Sized({kPlusSize, kPlusSize}), "+", kit::type::kHeading)
                          .gameObject());
      icons.push_back(&AddBonusItemUI(context(), container.transform(), "Reward" + std::to_string(icons.size())));
    }
    // The first reward has a plus as well, kept hidden, so that one index serves both lists.
    plus[i]->SetActive(i > 0);
    BonusItemUI& icon = *icons[i];
    icon.gameObject().SetActive(true);
    if (const BonusItemAssetModel* itemTemplate = catalogue.GetItemWithType(row[i].bonusItemTypes))
      icon.SetItemData(row[i], *itemTemplate);
    else
      engine::log::Warning("No icon for a reward of kind {}", static_cast<int>(row[i].bonusItemTypes));
  }
  // Surplus entries are hidden rather than destroyed, ready for a later call: after a row of four,
  // a row of two turns off entries 2 and 3.
  for (std::size_t j = row.size(); j < icons.size(); ++j) {
    icons[j]->gameObject().SetActive(false);
    plus[j]->SetActive(false);
  }
}

PopupListBonusItemUI& AddPopupListBonusItemUI(engine::Context& context, engine::Transform& parent) {
  engine::RectTransform& root = kit::AddRect(context, "Rewards", parent, kit::Sized(kPreviewSize));
  auto& preview = root.gameObject().AddComponent<PopupListBonusItemUI>();
  // The two rows keep their places whether or not the second shows.
  const auto line = [&](const char* name, float y) -> engine::RectTransform& {
    return kit::AddRow(context, name, root.transform(), {.spacing = kTileGap, .placement = {{0.5f, 0.5f}, {0, y}, {}}})
        .rect();
  };
  // The rows sit at 50 and -50 from the centre, so their middles are kRowGap apart.
  preview.line1Trans = &line("Line1", kRowGap / 2);
  preview.line2Trans = &line("Line2", -kRowGap / 2);
  return preview;
}

}  // namespace game
