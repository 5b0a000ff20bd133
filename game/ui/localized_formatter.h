#pragma once
// Labels whose text is a translated term with its {0} to {2} filled in: the
// translation of the term on the label's Localize, rebuilt when the label is
// shown and at every language change while it is shown.
//
// FormatStringLocalization: the base of the one-parameter formatters, whose
// own UpdateLocalizedText writes nothing. LocalizeStringFormatter: a base
// that keeps three parameters and writes them.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"

namespace game {

class Localize;

/// What both bases share: the label, the term holder and the language-change hook.
class LocalizedTextBase : public engine::Component {
 public:
  /// The label written; taken from the object when not set.
  engine::Ref<engine::UiText> localizedTmp;
  /// The term holder; taken from the object when not set.
  engine::Ref<Localize> localize;

  /// Rebuilds the text.
  virtual void UpdateLocalizedText() = 0;

  void Awake() override;
  void OnEnable() override { OnShown(); }
  void OnDisable() override;

 protected:
  /// The show handler: hears language changes and rebuilds the text.
  virtual void OnShown();
  /// Runs UpdateLocalizedText at every language change from now on.
  void FollowLanguage();
  /// Writes the term's translation with {0}, {1}, {2} filled by `parameters`.
  void WriteFormatted(const std::vector<std::string>& parameters);
};

class FormatStringLocalization : public LocalizedTextBase {
 public:
  /// Follows language changes and rebuilds the text now; owners call it after setting values.
  void UpdateLocalizedTextManual();
  void UpdateLocalizedText() override {}
};

class LocalizeStringFormatter : public LocalizedTextBase {
 public:
  std::string param1, param2, param3;

  /// A non-empty `mainTerm` becomes the term; the given parameters are kept; the text is rebuilt.
  virtual void SetAllParam(std::string first, const std::string& mainTerm);
  virtual void SetAllParam(std::string first, std::string second, const std::string& mainTerm);
  virtual void SetAllParam(std::string first, std::string second, std::string third, const std::string& mainTerm);
  void UpdateLocalizedText() override;

 private:
  void UseTerm(const std::string& mainTerm);
};

}  // namespace game
