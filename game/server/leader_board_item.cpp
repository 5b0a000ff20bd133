/*
 * Builds the country card and fills it with a place, a country code and a score. One builder makes
 * the root, its row of labels and the badge, and stores references to them in the component. The
 * popup's prefab and the directly placed card both come from that builder, so a layout change
 * reaches both. A new card has empty texts and a hidden badge until Init is called.
 */
#include "game/server/leader_board_item.h"

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/scene/prefabs.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/server/leaderboard_sprites.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/kit/kit_style.h"
#include "game/ui/kit/rounded_box.h"

namespace game {
namespace {

constexpr engine::Vec2 kRow{276, 44};
constexpr engine::Vec2 kBadge{34, 34};
constexpr engine::Vec2 kPlace{40, 30};
constexpr engine::Vec2 kCode{120, 30};
constexpr engine::Vec2 kScore{70, 30};

}  // namespace

// Can be called again on the same row, since it overwrites all three texts and sets the badge both
// ways. A reference that is not set is skipped.
void LeaderBoardItem::Init(std::int32_t stt, const std::string& countryCode, const std::string& score, bool) {
  engine::UiImage* badge = imgTop.get();
  // The lower bound is tested before the cast, so a negative place never turns into a huge index.
  // The place itself is the index: with four sprites, place 3 passes because 3 < 4, while place 4
  // is stopped by the upper bound.
  const bool topPlace = !isPlayerCard && stt >= 1 && stt <= 3 && static_cast<std::size_t>(stt) < spriteTops.size();
  if (badge) {
    // Switching off matters too: a row refilled from place 2 to place 7 must lose its medal.
    badge->SetEnabled(topPlace);
    if (topPlace) badge->sprite = spriteTops[static_cast<std::size_t>(stt)];
  }
  if (engine::UiText* place = txtSTT.get()) place->text = std::to_string(stt);
  if (engine::UiText* code = txtCountryCode.get()) code->text = countryCode;
  if (engine::UiText* total = txtTotalScore.get()) total->text = score;
}

namespace {

// A row on its own root: the popup's rows come from the prefab, the player's card is placed the same way.
LeaderBoardItem& BuildCard(engine::Context& context, bool isPlayerCard) {
  // The root starts without a parent, so the caller decides where the card goes.
  engine::RectTransform& root = engine::CreateUiElement(context, isPlayerCard ? "PlayerCard" : "LeaderCard", nullptr);
  root.SetSize(kRow);
  const kit::Row row = kit::AsRow(root, {.spacing = 6, .padding = {8, 8, 0, 0}, .size = kit::StackSize::Placed});
  const engine::Color face = isPlayerCard ? kit::palette::kWoodLight : kit::palette::kInset;
  kit::Free(kit::AddBox(context, "Back", row, kit::Sized(kRow), face, kit::palette::kPanelEdge, 10));
  auto& item = root.gameObject().AddComponent<LeaderBoardItem>();
  item.isPlayerCard = isPlayerCard;
  item.spriteTops = LeaderboardPlaceSprites();
  item.imgTop = &kit::AddImage(context, "Top", row, kit::Sized(kBadge), "");
  // Hidden until Init knows the place, because the image has no sprite yet.
  item.imgTop->SetEnabled(false);
  item.txtSTT = &kit::AddLabel(context, "Place", row, kit::Sized(kPlace), "", kit::type::kBody);
  item.txtCountryCode = &kit::AddLabel(context, "Country", row, kit::Sized(kCode), "", kit::type::kBody);
  kit::AddSpring(context, row);
  item.txtTotalScore = &kit::AddLabel(context, "Score", row, kit::Sized(kScore), "", kit::type::kBody);
  return item;
}

}  // namespace

LeaderBoardItem& AddLeaderCard(engine::Context& context, engine::Transform& parent, bool isPlayerCard) {
  LeaderBoardItem& item = BuildCard(context, isPlayerCard);
  item.transform().SetParent(&parent, false);
  return item;
}

// Rows made from the prefab are never the player's card, so the first three places can show their
// badge.
void RegisterLeaderCard(engine::Prefabs& prefabs) {
  prefabs.Register(LeaderBoardItem::kPrefab,
                   [](engine::Context& context) -> engine::GameObject& { return BuildCard(context, false).gameObject(); });
}

}  // namespace game
