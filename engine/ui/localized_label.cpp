/*
 * Writes the term's translated text to the UiText on the same object. SetTerm, SetParameters,
 * enabling and a language change all end in Refresh.
 */
#include "engine/ui/localized_label.h"

#include "engine/core/context.h"
#include "engine/localization/localization.h"
#include "engine/ui/ui_text.h"
#include "engine/util/log.h"

namespace engine {

void LocalizedLabel::SetTerm(std::string newTerm, std::vector<std::string> newParameters) {
  term = std::move(newTerm);
  // An empty list keeps the old parameters; SetParameters can clear them.
  if (!newParameters.empty()) parameters = std::move(newParameters);
  Refresh();
}

void LocalizedLabel::SetParameters(std::vector<std::string> newParameters) {
  parameters = std::move(newParameters);
  Refresh();
}

void LocalizedLabel::Refresh() {
  auto* text = GetComponent<UiText>();
  const auto* localization = context().GetSubsystem<Localization>();
  if (!text || !localization) {
    log::Warning("Localized label '{}' needs a UiText and the localization", name());
    return;
  }
  // An empty term leaves the text as it was.
  if (!term.empty()) text->text = localization->Format(term, parameters);
}

void LocalizedLabel::OnEnable() {
  if (auto* localization = context().GetSubsystem<Localization>())
    subscription_ = localization->languageChanged.Add([this](const std::string&) { Refresh(); });
  // Catches up with a language change that came while the label was disabled.
  Refresh();
}

void LocalizedLabel::OnDisable() {
  // The handler captures this label, so it must not stay subscribed after the label is disabled.
  if (auto* localization = context().GetSubsystem<Localization>()) localization->languageChanged.Remove(subscription_);
  subscription_ = 0;
}

}  // namespace engine
