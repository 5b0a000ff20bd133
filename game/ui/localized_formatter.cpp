/*
 * Writes translated text into a label and rewrites it when the language changes. Showing the label
 * subscribes it and writes once; disabling it ends the subscription. Callers set parameters and
 * optionally a new term through SetAllParam, and every path ends in WriteFormatted, which reads
 * the term from the Localize component.
 */
#include "game/ui/localized_formatter.h"

#include "engine/core/context.h"
#include "engine/localization/localization.h"
#include "engine/ui/ui_text.h"
#include "game/ui/localize.h"

namespace game {

void LocalizedTextBase::Awake() {
  // References that are already set are kept; only missing ones are looked up on the same object.
  if (!localizedTmp) localizedTmp = GetComponent<engine::UiText>();
  if (!localize) localize = GetComponent<Localize>();
}

void LocalizedTextBase::OnShown() {
  FollowLanguage();
  UpdateLocalizedText();
}

// The handler captures this object, so it is removed under the same key that FollowLanguage
// registers it with.
void LocalizedTextBase::OnDisable() {
  if (auto* localization = context().GetSubsystem<engine::Localization>())
    localization->languageChanged.RemoveAll(this);
}

void LocalizedTextBase::FollowLanguage() {
  if (auto* localization = context().GetSubsystem<engine::Localization>())
    localization->languageChanged.Set(this, [this](const std::string&) { UpdateLocalizedText(); });
}

void LocalizedTextBase::WriteFormatted(const std::vector<std::string>& parameters) {
  engine::UiText* label = localizedTmp.get();
  const auto* localization = context().GetSubsystem<engine::Localization>();
  const Localize* term = localize.get();
  // If the label, the localization or the term is missing, the old text stays.
  if (!label || !localization || !term) return;
  label->text = localization->Format(term->Term, parameters);
}

void FormatStringLocalization::UpdateLocalizedTextManual() {
  FollowLanguage();
  UpdateLocalizedText();
}

void LocalizeStringFormatter::UseTerm(const std::string& mainTerm) {
  // An empty term means "keep the current one", so callers can change parameters alone.
  if (Localize* term = localize.get(); term && !mainTerm.empty()) term->SetTerm(mainTerm);
}

// Only the first parameter changes here: a second and third from an earlier call stay and are
// passed to the formatter again.
void LocalizeStringFormatter::SetAllParam(std::string first, const std::string& mainTerm) {
  UseTerm(mainTerm);
  param1 = std::move(first);
  UpdateLocalizedText();
}

void LocalizeStringFormatter::SetAllParam(std::string first, std::string second, const std::string& mainTerm) {
  UseTerm(mainTerm);
  param1 = std::move(first);
  param2 = std::move(second);
  UpdateLocalizedText();
}

void LocalizeStringFormatter::SetAllParam(std::string first, std::string second, std::string third,
                                          const std::string& mainTerm) {
  UseTerm(mainTerm);
  param1 = std::move(first);
  param2 = std::move(second);
  param3 = std::move(third);
  UpdateLocalizedText();
}

void LocalizeStringFormatter::UpdateLocalizedText() { WriteFormatted({param1, param2, param3}); }

}  // namespace game
