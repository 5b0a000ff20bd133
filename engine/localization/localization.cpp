/*
 * Keeps texts in one map per language and looks terms up in the current language only, with no
 * fallback to another. LoadTable merges tables into that map, TryGet does the lookup, and Get and
 * Format build on it, so an unknown term comes out as its own name.
 */
#include "engine/localization/localization.h"

#include <nlohmann/json.hpp>

namespace engine {

std::optional<std::string> Localization::LoadTable(std::string_view json) {
  // With exceptions turned off, bad JSON comes back as a discarded value.
  auto table = nlohmann::json::parse(json, nullptr, false);
  if (table.is_discarded() || !table.is_object()) return "a localization table must be a JSON object";
  // The whole table is checked before anything is stored, so a rejected one leaves the texts
  // unchanged.
  for (const auto& [language, terms] : table.items()) {
    if (!terms.is_object()) return "language " + language + ": expected an object of terms";
    for (const auto& [term, text] : terms.items())
      if (!text.is_string()) return language + "." + term + ": expected a text";
  }
  for (const auto& [language, terms] : table.items())
    for (const auto& [term, text] : terms.items()) texts_[language][term] = text.get<std::string>();
  return std::nullopt;
}

void Localization::SetLanguage(std::string language) {
  if (language == language_) return;
  language_ = std::move(language);
  // Raised after the switch, so listeners already read the new language.
  languageChanged.Invoke(language_);
}

std::optional<std::string> Localization::TryGet(std::string_view term) const {
  auto lang = texts_.find(language_);
  if (lang == texts_.end()) return std::nullopt;
  auto it = lang->second.find(term);
  if (it == lang->second.end()) return std::nullopt;
  return it->second;
}

std::string Localization::Get(std::string_view term) const { return TryGet(term).value_or(std::string(term)); }

std::string Localization::Format(std::string_view term, const std::vector<std::string>& args) const {
  const std::string text = Get(term);
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only {0}, {1} and {2} are parameters; other braces stay as written.
    if (text[i] == '{' && i + 2 < text.size() && text[i + 2] == '}' && text[i + 1] >= '0' && text[i + 1] <= '2') {
      const std::size_t n = static_cast<std::size_t>(text[i + 1] - '0');
      // A parameter without an argument stays as written: "{0} of {1}" with only "3" gives "3 of
      // {1}".
      if (n < args.size()) {
        out += args[n];
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

}  // namespace engine
