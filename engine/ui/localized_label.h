#pragma once
// Shows a term's text in the current language, with its {0}..{2}
// parameters filled, on the UiText of its object; it rewrites the text when
// the language changes while it is enabled.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/util/event.h"

namespace engine {

class LocalizedLabel : public Component {
 public:
  /// The term shown; set before Awake by a builder, or with SetTerm.
  std::string term;
  /// The values of {0}, {1} and {2}.
  std::vector<std::string> parameters;

  /// Changes the term (and, when given, the parameters) and rewrites the text.
  void SetTerm(std::string newTerm, std::vector<std::string> newParameters = {});
  /// Changes the parameters and rewrites the text.
  void SetParameters(std::vector<std::string> newParameters);
  /// Writes the text now.
  void Refresh();

  void OnEnable() override;
  void OnDisable() override;

 private:
  HandlerId subscription_ = 0;
};

}  // namespace engine
