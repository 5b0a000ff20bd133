/*
 * Keeps two treasure badges on a button in step with the save and the treasure manager.
 * AddTreasureBadges builds them and refreshes once; after that, enabling and each update call
 * Refresh, which works the state out anew and stores nothing.
 */
#include "game/ui/treasures/x2show.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/core/data_manager.h"
#include "game/core/save_data.h"
#include "game/events/big_event_treasure_manager.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_style.h"
#include "game/ui/kit/rounded_box.h"

namespace game {
namespace {

namespace p = kit::palette;

constexpr engine::Vec2 kBadgeSize{74, 20};

// Only one treasure runs on a day, so both badges take the same spot.
engine::GameObject& AddBadge(engine::Context& context, engine::Transform& button, const char* name, const char* term,
                             engine::Color fill, engine::Color rim) {
  kit::RoundedBox& badge = kit::AddBox(context, name, button, {{0.5f, 1}, {0, 2}, kBadgeSize}, fill, rim, 10);
  // Lets clicks on the badge reach the button beneath it.
  badge.raycastTarget = false;
  kit::AddLabel(context, "Text", badge.transform(), kit::Sized(kBadgeSize - engine::Vec2{6, 2}), kit::Term(context, term),
                kit::type::kMinimum, p::kTextLight);
  return badge.gameObject();
}

}  // namespace

void x2show::Refresh() {
  const SaveData* data = DataManager::LiveData();
  const BigEventTreasureManager* treasures = BigEventTreasureManager::ins.get();
  // Needs time left and an unfinished track; a missing save or manager hides both badges.
  const bool zidud = data && treasures && treasures->timeLeftZidudTreasure > 0 &&
                     data->zidudTreasureLevel < RulesOf(TreasureKind::Zidud).levels;
  const bool special = data && treasures && treasures->timeLeftSpecialTreasure > 0 &&
                       data->specialTreasureLevel < RulesOf(TreasureKind::Special).levels;
  kit::SetShown(obj_zidud, zidud);
  kit::SetShown(obj_special, special);
}

x2show& AddTreasureBadges(engine::Context& context, engine::GameObject& button) {
  auto& badges = button.AddComponent<x2show>();
  badges.obj_zidud = &AddBadge(context, button.transform(), "ZidudBadge", "treasure_badge_zidud", p::kGold, p::kGoldEdge);
  badges.obj_special =
      &AddBadge(context, button.transform(), "SpecialBadge", "treasure_badge_special", p::kPurple, p::kPurpleEdge);
  // Comes after both references are set, so the badges start in the right state instead of both
  // showing until the next update.
  badges.Refresh();
  return badges;
}

}  // namespace game
