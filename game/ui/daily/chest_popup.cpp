/*
 * Runs the opening that the chest popups share and lays out the objects it moves. The filling code
 * sets soLuongQua to 0, fills tiles through NextTile while raising that count, then calls Show,
 * which starts IEOpen. That routine fades the panel in, pops the chest, raises the counted tiles
 * one by one and last shows the claim button. The button's active state doubles as the sign that
 * the opening is over, which Opened reports.
 */
#include "game/ui/daily/chest_popup.h"

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/ui/daily/reward_chest.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_icons.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

constexpr float kFadeSeconds = 0.5f;
constexpr float kRiseSeconds = 0.8f;
constexpr float kBetweenTiles = 0.15f;
constexpr float kBeforeClaim = 1;
constexpr float kStartScale = 0.3f;
constexpr engine::Vec2 kChestSize{110, 110};
constexpr engine::Vec2 kClaimSize{200, 60};
constexpr std::int32_t kTilesARow = 3;

}  // namespace

float ChestPopup::TileScale(std::int32_t tiles, float twoTiles) {
  if (tiles <= 1) return 1.3f;
  return tiles == 2 ? twoTiles : 1.f;
}

// IEOpen hides the button at its start and shows it at its end, so this stays false during the
// animation and turns false again once a claim hides the button.
bool ChestPopup::Opened() const { return obj_buttonClaim && obj_buttonClaim->activeSelf(); }

// Only looks the tile up: the caller has to raise soLuongQua itself, or the next call returns the
// same tile.
rewardChest* ChestPopup::NextTile() {
  if (soLuongQua < 0 || soLuongQua >= static_cast<std::int32_t>(rewards.size())) return nullptr;
  return rewards[soLuongQua].get();
}

void ChestPopup::Show() {
  gameObject().SetActive(true);
  gameObject().transform().SetAsLastSibling();
  StartRoutine(IEOpen());
}

engine::Routine ChestPopup::IEOpen() {
  if (canvasGroup) canvasGroup->alpha = 0;
  if (canvasGroup_qua) canvasGroup_qua->alpha = 0;
  if (obj_buttonClaim) obj_buttonClaim->SetActive(false);
  // The count may exceed the tiles, so it is capped: 6 rewards on 5 tiles raise 5. It is read
  // once, before the first wait.
  const std::int32_t used = std::min<std::int32_t>(soLuongQua, static_cast<std::int32_t>(rewards.size()));
  for (std::size_t i = 0; i < rewards.size(); ++i)
    if (rewardChest* tile = rewards[i].get()) {
      // Filled tiles are hidden as well; the loop below brings back only the counted ones, each
      // starting from the small icon scale.
      tile->gameObject().SetActive(false);
      if (tile->currentReward) tile->currentReward->transform().SetLocalScale({kStartScale, kStartScale, 1});
    }
  if (engine::CanvasGroup* group = canvasGroup.get())
    context().tweens().Float(0, 1, kFadeSeconds, [group = engine::Ref<engine::CanvasGroup>(group)](float a) {
      if (group) group->alpha = a;
    }).SetTarget(*this);
  co_await engine::WaitSeconds{kFadeSeconds};
  if (engine::RectTransform* chest = animHopQua.get()) {
    chest->transform().SetLocalScale({0.8f, 0.8f, 1});
    engine::DOScale(chest->transform(), 1.f, ChestSeconds() / 2).SetEase(engine::Ease::OutBack);
  }
  co_await engine::NextFrame{};
  // The group can turn opaque at once because its tiles are still inactive.
  if (canvasGroup_qua) canvasGroup_qua->alpha = 1;
  // The chest's own tween takes half of this time, 0.9 of 1.8 seconds for the quest chest, so it
  // rests before the tiles come.
  co_await engine::WaitSeconds{ChestSeconds()};
  const float scale = TileScale(used, TwoTileScale());
  for (std::int32_t i = 0; i < used; ++i) {
    rewardChest* tile = rewards[i].get();
    if (!tile) continue;
    tile->gameObject().SetActive(true);
    if (tile->currentReward)
      engine::DOScale(tile->currentReward->transform(), scale, kRiseSeconds).SetEase(engine::Ease::OutBack);
    co_await engine::WaitSeconds{kBetweenTiles};
  }
  // When the loop ends, the last tile has been rising for 0.15 of its 0.8 seconds. The remaining
  // 0.65 and the pause of 1 make 1.65 seconds.
  co_await engine::WaitSeconds{kRiseSeconds - kBetweenTiles + kBeforeClaim};
  if (obj_buttonClaim) obj_buttonClaim->SetActive(true);
  if (UIManager* shell = UIManager::instance.get()) shell->UnblockInput();
}

void BuildChestPopupLayout(engine::Context& context, ChestPopup& popup, engine::RectTransform& root,
                           engine::RectTransform& content, std::function<void()> claim) {
  popup.canvasGroup = root.gameObject().GetComponent<engine::CanvasGroup>();
  if (!popup.canvasGroup) popup.canvasGroup = &root.gameObject().AddComponent<engine::CanvasGroup>();
  const kit::Column column = kit::AsColumn(content, {.spacing = 10, .padding = {0, 0, 10, 12}, .size = kit::StackSize::Placed});
  popup.animHopQua =
      &kit::AddImage(context, "Chest", column, kit::Sized(kChestSize), kit::IconSprite(kit::IconKind::Chest)).rectTransform();
  // Three tiles a row: five fit the panel in two rows.
  const kit::Column tiles = kit::AddColumn(context, "Tiles", column, {.spacing = 6});
  popup.canvasGroup_qua = &tiles.rect().gameObject().AddComponent<engine::CanvasGroup>();
  const kit::Row rows[] = {kit::AddRow(context, "Row0", tiles, {.spacing = 6}), kit::AddRow(context, "Row1", tiles, {.spacing = 6})};
  // Tiles 0 to 2 go into rows[0], 3 and 4 into rows[1]. Two rows hold six, so a kMaxTiles above 6
  // would index past the array.
  for (std::int32_t i = 0; i < ChestPopup::kMaxTiles; ++i)
    popup.rewards.emplace_back(&AddRewardChest(context, rows[i / kTilesARow], "Tile" + std::to_string(i)));
  kit::AddSpring(context, column);
  kit::KitButton button =
      kit::AddButton(context, column, {"Claim", "Claim", kit::ButtonStyle::Primary, kit::ButtonBadge::None, 0, kit::Sized(kClaimSize)});
  popup.obj_buttonClaim = &button.button->gameObject();
  button.button->onClick.AddListener(std::move(claim));
  root.gameObject().SetActive(false);
}

}  // namespace game
