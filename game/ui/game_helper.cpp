/*
 * Turns counts of seconds, minutes or hours into short display texts, and small numbers into Roman
 * numerals. The time formats use integer division and remainder, so whatever is smaller than the
 * last unit shown is cut off, not rounded. FormatTime and StringTime choose a layout by the size
 * of the value and pass short times on to FormatTimeMMSS.
 */
#include "game/ui/game_helper.h"

#include <utility>

#include "engine/core/context.h"

namespace game {
namespace {

constexpr std::int32_t kMinute = 60;
constexpr std::int32_t kHour = 3600;
constexpr std::int32_t kDay = 86400;

// "0" in front of the number when `padded`.
std::string Padded(std::int32_t value, bool padded) { return (padded ? "0" : "") + std::to_string(value); }

// The digit pattern "##": zero prints as nothing.
std::string OptionalDigits(std::int32_t value) { return value == 0 ? "" : std::to_string(value); }

// Largest value first, with the subtractive pairs in their places: ConvertToRoman takes the first
// value that fits, so with 500 ahead of 900 the number 900 would read DCCCC instead of CM.
constexpr std::pair<std::int32_t, const char*> kRomanMap[] = {
    {1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
    {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"},
};

}  // namespace

engine::Random& GameHelper::rng(engine::Context& context) { return context.random(); }

std::string GameHelper::FormatTime(std::int32_t second) {
  return second < kHour ? FormatTimeMMSS(second) : FormatTimeHHMMSS(second);
}

std::string GameHelper::FormatTimeMMSS(std::int32_t second) {
  const std::int32_t seconds = second % kMinute;
  return Padded(second / kMinute, second < 10 * kMinute) + ":" + Padded(seconds, seconds < 10);
}

std::string GameHelper::FormatTimeHHMMSS(std::int32_t second) {
  const std::int32_t rest = second % kHour;
  const std::int32_t seconds = second % kMinute;
  // The minutes are padded by testing the seconds they come from: 3725 leaves a rest of 125, which
  // is below 600, and gives 01:02:05.
  return Padded(second / kHour, second < 10 * kHour) + ":" + Padded(rest / kMinute, rest < 10 * kMinute) + ":" +
         Padded(seconds, seconds < 10);
}

std::string GameHelper::FormatDDHH(std::int32_t hours) {
  return std::to_string(hours / 24) + "d " + std::to_string(hours % 24) + "h";
}

std::string GameHelper::FormatHHMM(std::int32_t min) {
  return std::to_string(min / kMinute) + "H " + std::to_string(min % kMinute) + "M";
}

std::string GameHelper::FormatHHMM2(std::int32_t min) {
  // Zero minutes is the one input whose number is left out, giving just "M"; the branches below
  // print numbers of at least 1.
  if (min < kMinute) return OptionalDigits(min) + "M";
  if (min % kMinute == 0) return OptionalDigits(min / kMinute) + "H";
  return OptionalDigits(min / kMinute) + "H " + OptionalDigits(min % kMinute) + "M";
}

std::string GameHelper::StringTime(std::int32_t second) {
  if (second >= kDay) return std::to_string(second / kDay) + "d " + std::to_string(second % kDay / kHour) + "h";
  if (second >= kHour) return std::to_string(second / kHour) + "h " + std::to_string(second % kHour / kMinute) + "m";
  return FormatTimeMMSS(second);
}

std::string GameHelper::ConvertToRoman(std::int32_t number) {
  // Above 3999 the loop would go on adding M, as in MMMM for 4000, and below 1 it would add
  // nothing.
  if (number < 1 || number > 3999) return "N/A";
  std::string numeral;
  for (const auto& [value, letters] : kRomanMap)
    while (number >= value) {
      // 1994 takes M, CM, XC and IV in turn, leaving 994, 94, 4 and 0.
      numeral += letters;
      number -= value;
    }
  return numeral;
}

}  // namespace game
