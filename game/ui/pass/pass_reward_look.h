#pragma once
// How the pass screens show a pass reward: its kit icon and its label on a
// tier cell, a list's preview text, and the season-end summary's times.

#include <string>
#include <vector>

#include "game/progression/pass/pass_data.h"
#include "game/ui/kit/kit_icons.h"

namespace engine {
class Context;
}

namespace game {

/// The kit icon of a reward kind.
kit::IconKind PassRewardIcon(RewardPass kind);

/// The label a tier cell shows: "x" and the count, whole hours ("2h") from an hour of time else minutes ("30m"),
/// nothing for the packs and the spin.
std::string PassCellLabel(const RewardPassData& reward);

/// A season-end time: whole hours and "h", then a blank, the rest's minutes and "m" when some are left
/// (5400 gives "1h 30m", 1800 gives " 30m", 7200 gives "2h").
std::string PassEndDuration(std::int32_t seconds);

/// A list's preview: one reward a line.
std::string PassListPreview(engine::Context& context, const std::vector<RewardPassData>& rewards);

}  // namespace game
