/*
 * Turns a pass reward into what the screens draw: an icon, a short label, a term name and time
 * text. The functions keep no state between calls. PassListPreview joins the pieces, putting the
 * translated kind before the same label a tier cell shows, so both places give the same amount.
 */
#include "game/ui/pass/pass_reward_look.h"

#include "game/ui/kit/kit_layout.h"

namespace game {
namespace {

using R = RewardPass;
constexpr std::int32_t kHour = 3600;
constexpr std::int32_t kMinute = 60;

// For these kinds `value` is a length in seconds; plain lightning and hourglass are counts and get
// the "x" label.
bool IsTime(R kind) { return kind == R::live || kind == R::lightning_infinity || kind == R::hourglass_infinity; }

// Whole-number division drops the rest: 5400 gives "1h" and 90 gives "1m".
std::string CellDuration(std::int32_t seconds) {
  return seconds >= kHour ? std::to_string(seconds / kHour) + "h" : std::to_string(seconds / kMinute) + "m";
}

const char* KindTerm(R kind) {
  switch (kind) {
    case R::undo: return "pass_kind_undo";
    case R::key: return "pass_kind_key";
    case R::unscrew: return "pass_kind_unscrew";
    case R::hammer: return "pass_kind_hammer";
    case R::gold: return "pass_kind_gold";
    case R::live: return "pass_kind_live";
    case R::skin: return "pass_kind_skin";
    case R::spin: return "pass_kind_spin";
    case R::lightning: return "pass_kind_lightning";
    case R::lightning_infinity: return "pass_kind_lightning_infinity";
    case R::hourglass: return "pass_kind_hourglass";
    case R::hourglass_infinity: return "pass_kind_hourglass_infinity";
    case R::x2Reward: return "pass_kind_x2";
    case R::packCard_2:
    case R::packCard_3:
    case R::packCard_4:
    case R::packCard_6:
    case R::packCard_6new: return "pass_kind_pack";
  }
  // Reached by a value that no case names; PassRewardIcon falls back to gold in the same way, so
  // name and icon still agree.
  return "pass_kind_gold";
}

}  // namespace

kit::IconKind PassRewardIcon(RewardPass kind) {
  switch (kind) {
    case R::undo: return kit::IconKind::Undo;
    case R::key: return kit::IconKind::AddHoleKey;
    case R::unscrew: return kit::IconKind::Unscrew;
    case R::hammer: return kit::IconKind::Hammer;
    case R::gold: return kit::IconKind::Gold;
    case R::live: return kit::IconKind::Life;
    case R::spin: return kit::IconKind::Wheel;
    case R::lightning:
    case R::lightning_infinity: return kit::IconKind::Lightning;
    case R::hourglass:
    case R::hourglass_infinity: return kit::IconKind::Hourglass;
    case R::skin:
    case R::x2Reward: return kit::IconKind::Star;
    case R::packCard_2:
    case R::packCard_3:
    case R::packCard_4:
    case R::packCard_6:
    case R::packCard_6new: return kit::IconKind::CardPack;
  }
  return kit::IconKind::Gold;
}

std::string PassCellLabel(const RewardPassData& reward) {
  if (IsTime(reward.RewardPass)) return CellDuration(reward.value);
  if (IsCardPack(reward.RewardPass) || reward.RewardPass == R::spin) return {};
  return "x" + std::to_string(reward.value);
}

std::string PassEndDuration(std::int32_t seconds) {
  std::string text = seconds >= kHour ? std::to_string(seconds / kHour) + "h" : std::string();
  // `%` and `/` bind equally, from left to right: 5400 % 3600 leaves 1800, and 1800 / 60 is 30.
  // Zero seconds writes neither part and gives an empty string.
  if (seconds % kHour > 0) text += " " + std::to_string(seconds % kHour / kMinute) + "m";
  return text;
}

std::string PassListPreview(engine::Context& context, const std::vector<RewardPassData>& rewards) {
  std::string text;
  for (const RewardPassData& reward : rewards) {
    // The break goes before each entry but the first, so the text never ends in an empty line.
    if (!text.empty()) text += "\n";
    const std::string label = PassCellLabel(reward);
    // A reward without a label shows its name alone, with no blank after it.
    text += kit::Term(context, KindTerm(reward.RewardPass)) + (label.empty() ? "" : " " + label);
  }
  return text;
}

}  // namespace game
