#pragma once
// Texts by term per language, from asset tables. A table is one JSON object:
// language -> { term -> text }. Texts may carry parameters {0} to {2}.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/subsystem.h"
#include "engine/util/event.h"

namespace engine {

class Localization final : public Subsystem {
 public:
  explicit Localization(Context& context, std::string language = "en")
      : Subsystem(context), language_(std::move(language)) {}

  /// Adds (or replaces) the terms of a table; the error when it is not a table.
  std::optional<std::string> LoadTable(std::string_view json);

  const std::string& language() const { return language_; }
  /// Changes the language; raises languageChanged when it differs.
  void SetLanguage(std::string language);
  /// Raised with the new language.
  Event<const std::string&> languageChanged;

  /// The term's text in the current language, or nothing.
  std::optional<std::string> TryGet(std::string_view term) const;
  /// The term's text, or the term itself when it has none (so a gap shows).
  std::string Get(std::string_view term) const;
  /// The text with {0}, {1} and {2} replaced by the arguments.
  std::string Format(std::string_view term, const std::vector<std::string>& args) const;

 private:
  std::string language_;
  std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> texts_;
};

}  // namespace engine
