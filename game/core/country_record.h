#pragma once
// One country of the country leaderboard.

#include <cstdint>
#include <string>

namespace game {

/// One row of the country leaderboard; never stored.
struct CountryRecord {
  /// The country's code.
  std::string countryCode;
  /// The country's score or win count.
  std::int32_t score = 0;
  bool operator==(const CountryRecord&) const = default;
};

}  // namespace game
