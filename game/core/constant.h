#pragma once
// Small constants shared by the board and the screens.

#include <cstdint>

namespace game {

struct Constant {
  /// Tag of every plate object.
  static constexpr const char* TAG_IRON = "Iron";
  /// Prefix of level titles (with its trailing blank).
  static constexpr const char* LEVEL = "Level ";
  /// Booster numbers.
  static constexpr std::int32_t BOOSTER_UNSCREW = 0;
  static constexpr std::int32_t BOOSTER_KEY = 1;
  static constexpr std::int32_t BOOSTER_UNDO = 2;
  static constexpr std::int32_t BOOSTER_HAMMER = 3;
};

}  // namespace game
