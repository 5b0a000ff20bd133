/*
 * Writes localized labels from values their owners set. A setter stores its value or term first
 * and then calls UpdateLocalizedTextManual, and the UpdateLocalizedText overrides hand the current
 * values to WriteFormatted, so a label can be rewritten without its owner passing them again.
 */
#include "game/ui/text_formatters.h"

#include "game/core/data_manager.h"
#include "game/ui/localize.h"

namespace game {

void ParamTextFormatter::SetParam(std::string value) {
  param = std::move(value);
  UpdateLocalizedTextManual();
}

void ParamTextFormatter::UpdateLocalizedText() { WriteFormatted({param}); }

void TermParamTextFormatter::SetTerm(const std::string& term, std::string value) {
  // The term is changed before SetParam, because SetParam is what triggers the writing.
  if (Localize* holder = localize.get()) holder->SetTerm(term);
  SetParam(std::move(value));
}

void SkinTargetTextFormatter::SetTerm(const std::string& term, std::string value) {
  if (Localize* holder = localize.get()) holder->SetTerm(term, "font");
  SetParam(std::move(value));
}

void SkinNameTextFormatter::SetTerm(const std::string& term) {
  if (Localize* holder = localize.get()) holder->SetTerm(term);
  UpdateLocalizedTextManual();
}

void SkinNameTextFormatter::UpdateLocalizedText() { WriteFormatted({}); }

void PlayedTimeFormatter::SetPlayedTime(std::string time) {
  playedTime = std::move(time);
  UpdateLocalizedTextManual();
}

void PlayedTimeFormatter::UpdateLocalizedText() { WriteFormatted({playedTime}); }

void SpinUnlockTextFormatter::SetParam(std::int32_t level) {
  // Before the second level the spin opens at level 3, whatever the caller counts.
  constexpr std::int32_t kFirstSpinLevel = 3;
  unlockLevel = level;
  const SaveData* data = DataManager::LiveData();
  std::string term;
  // At saved level 1 the label shows 3 even if the caller passed 5. From level 2, or without save
  // data, a passed 1 picks the one-level term and a passed 4 the plural one.
  if (data && data->level < 2) {
    term = "unlock_at_level_x";
    unlockLevel = kFirstSpinLevel;
  } else {
    term = level < 2 ? "spin_unlock_1_level" : "spin_unlock_x_levels";
  }
  if (Localize* holder = localize.get()) holder->SetTerm(term);
  UpdateLocalizedTextManual();
}

void SpinUnlockTextFormatter::UpdateLocalizedText() { WriteFormatted({std::to_string(unlockLevel)}); }

void UserRankTextFormatter::UpdateLocalizedText() {
  const SaveData* data = DataManager::LiveData();
  // Without save data the placeholder is filled with nothing.
  WriteFormatted({data ? std::to_string(data->userRank) : ""});
}

void DayTextLocalizeFormatter::Start() { OnShown(); }

void DayTextLocalizeFormatter::OnShown() {
  // Copied before the base handler runs, so that it works with the current day.
  param1 = dayValue;
  LocalizeStringFormatter::OnShown();
}

}  // namespace game
