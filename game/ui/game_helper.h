#pragma once
// The screens' shared time and number formats: count-downs of events,
// offers, collections and boosts, reward amounts and tier numerals. Every
// screen uses these, so two screens showing the same time show the same text.
// Also the data's shared shuffle, and the copy of a data asset that can be
// changed without touching the loaded one.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/fwd.h"
#include "engine/records/record_json.h"
#include "engine/util/random.h"

namespace game {

class GameHelper {
 public:
  /// The shared random generator of the running game (it drives list shuffles).
  static engine::Random& rng(engine::Context& context);

  /// MM:SS below an hour, else HH:MM:SS.
  static std::string FormatTime(std::int32_t second);
  /// Minutes (not capped: 3600 s reads 60:00) and seconds, both at least two digits.
  static std::string FormatTimeMMSS(std::int32_t second);
  /// Hours, minutes and seconds, each at least two digits.
  static std::string FormatTimeHHMMSS(std::int32_t second);
  /// "2d 2h" for 50 hours.
  static std::string FormatDDHH(std::int32_t hours);
  /// "1H 5M" for 65 minutes.
  static std::string FormatHHMM(std::int32_t min);
  /// "15M", "1H", "1H 30M"; a zero number prints as nothing.
  static std::string FormatHHMM2(std::int32_t min);
  /// "1d 1h" from a day, "2h 1m" from an hour, else MM:SS.
  static std::string StringTime(std::int32_t second);
  /// The Roman numeral of 1 to 3999; "N/A" for any other number.
  static std::string ConvertToRoman(std::int32_t number);

  /// Shuffles `list` in place (Fisher-Yates, last entry first) with the game's shared generator.
  template <class T>
  static void Shuffle(engine::Context& context, std::vector<T>& list) {
    rng(context).Shuffle(list);
  }

  /// A new record of type T with the fields of `asset`, copied through its JSON text.
  template <class T>
  static T CloneScriptableObject(const engine::Record& asset) {
    T copy;
    engine::ReadRecordJson(engine::WriteRecordJson(asset), copy);
    return copy;
  }
};

}  // namespace game
