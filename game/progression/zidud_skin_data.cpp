/*
 * Gives a skin its unlock text, loads its character and finds its saved row. The text and the load
 * both go through the live ZidudSkinManager, since the rules and the catalogue entries are kept
 * there and can change after start.
 */
#include "game/progression/zidud_skin_data.h"

#include <fmt/format.h>

#include "engine/core/context.h"
#include "engine/tween/tween_manager.h"
#include "engine/util/log.h"
#include "game/progression/zidud_skin_characters.h"
#include "game/progression/zidud_skin_manager.h"

namespace game {

// Reads the manager's working rule rather than the original table, so an event skin whose event
// has passed shows the gold text. Without a manager or a rule the text is empty.
std::string ZidudSkinData::GetZidudSkinDes() const {
  if (!ZidudSkinManager::Exists()) return {};
  const ZidudSkinUnlockData* rule = ZidudSkinManager::instance->GetZidudUnlockSkinWithID(zidudId);
  if (!rule) return {};
  switch (rule->t) {
    case ZidudSkinUnlockType::Free:
      return "Free";
    case ZidudSkinUnlockType::Gold:
      return "Unlock by <color=yellow>Gold</color>";
    case ZidudSkinUnlockType::Level:
      return fmt::format("Unlock at level <color=green>{}</color>", rule->v1);
    case ZidudSkinUnlockType::DailyLogin:
      return "Unlock in <color=green> Daily Login</color>";
    case ZidudSkinUnlockType::DailyChallenger:
      return "Unlock in <color=green> Daily Challenger</color>";
    case ZidudSkinUnlockType::EventPack:
      return rule->des.empty() ? "Unlock in <color=green> Special Event</color>" : rule->des;
    case ZidudSkinUnlockType::WinStreak:
      return fmt::format("Unlock at Winstreak <color=green>{}</color>", rule->v1);
  }
  return {};
}

void ZidudSkinData::LoadZidudSkinByAddress(engine::Context& context, ZidudSkinData& zidudSkin,
                                           std::function<void()> onLoaded) {
  // With no address the callback runs inside this call, not in a later frame, so callers must be
  // ready for both.
  if (zidudSkin.zidudAnimAddress.empty()) {
    if (onLoaded) onLoaded();
    return;
  }
  // Like any load by address, the character arrives in a later frame.
  const std::string address = zidudSkin.zidudAnimAddress;
  // The id is kept instead of a reference to the entry, because OnStart can rebuild the catalogue
  // before the delayed call runs.
  const std::int32_t id = zidudSkin.zidudId;
  context.tweens().DelayedCall(0, [address, id, onLoaded = std::move(onLoaded)] {
    // The entry is looked up again in the manager. If it is gone the character is dropped, and
    // `onLoaded` still runs.
    ZidudSkinData* entry = ZidudSkinManager::Exists() ? ZidudSkinManager::instance->GetZidudSkinWithID(id) : nullptr;
    if (auto character = LoadZidudCharacter(address)) {
      if (entry) entry->zidudAnimAsset = std::move(character);
    } else {
      engine::log::Error("The screw character at {} cannot be loaded", address);
    }
    if (onLoaded) onLoaded();
  });
}

// The pointer leads into the vector, so adding a row can invalidate it.
ZidudSkinItemSave* ZidudSkinSaveData::GetZidudSkinItemSave(std::int32_t zidudID) {
  for (auto& row : skinUnlock)
    if (row.zidudID == zidudID) return &row;
  return nullptr;
}

ZidudSkinSaveData ZidudSkinSaveData::Default() {
  ZidudSkinSaveData state;
  state.skinUnlock.push_back({0, 0, true});
  return state;
}

}  // namespace game
