/*
 * Finds a booster's fixed data and its saved count by one shared number, so the table's order and
 * the switch's cases must stay in step.
 */
#include "game/ui/level/booster_catalogue.h"

#include "game/core/save_data.h"

namespace game {
namespace {

constexpr BoosterInfo kBoosters[kBoosterCount] = {
    {"unscrew", kit::IconKind::Unscrew, 1900, "ads_unscrew", 2},
    {"key", kit::IconKind::AddHoleKey, 2300, "ads_key", 1},
    {"undo", kit::IconKind::Undo, 1000, "ads_undo", 0},
    {"hammer", kit::IconKind::Hammer, 1400, "ads_hammer", 3},
};

bool Known(std::int32_t index) { return index >= 0 && index < kBoosterCount; }

}  // namespace

const BoosterInfo& Booster(std::int32_t index) { return kBoosters[Known(index) ? index : 0]; }

// Returns a reference into `data`, so writing to it changes the record. Unknown numbers share the
// unscrew's stock, matching Booster's fallback to entry 0.
std::int32_t& BoosterStock(SaveData& data, std::int32_t index) {
  switch (index) {
    case 1: return data.tl_punching;
    case 2: return data.tl_undo;
    case 3: return data.tl_hammer;
    default: return data.tl_unscrew;
  }
}

}  // namespace game
