#pragma once
// The term a localized label shows, as the scene sets it; the label's
// formatter reads it and writes the text.

#include <string>

#include "engine/core/component.h"

namespace game {

class Localize final : public engine::Component {
 public:
  /// The term whose translation the label shows.
  std::string Term;
  /// A second term (the font of the text); no text is built from it.
  std::string SecondaryTerm;

  void SetTerm(std::string primary) { Term = std::move(primary); }
  void SetTerm(std::string primary, std::string secondary) {
    Term = std::move(primary);
    SecondaryTerm = std::move(secondary);
  }
};

}  // namespace game
