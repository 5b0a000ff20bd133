#pragma once
// One node of the home screen's level path: the level number, whether it is
// played, current or still ahead, its difficulty and its chest.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"

namespace game {

class UI_level_menu final : public engine::Component {
 public:
  engine::Ref<engine::UiText> txt_level;
  engine::Ref<engine::GameObject> obj_current;
  engine::Ref<engine::GameObject> obj_notPlayed;
  engine::Ref<engine::GameObject> obj_Played;
  engine::Ref<engine::GameObject> obj_hard;
  engine::Ref<engine::GameObject> obj_veryHard;
  /// Filled from 0 to 1 as the path advances past the node.
  engine::Ref<engine::UiImage> img_processPlayed;
  engine::Ref<engine::GameObject> obj_chest;
  engine::Ref<engine::GameObject> obj_gift_close;
  engine::Ref<engine::GameObject> obj_gift_open;
  engine::Ref<engine::GameObject> obj_warning;
  /// The 0-based level the node shows.
  std::int32_t levelIndex = 0;

  /// Shows level `index` as played, current or ahead of the level `current`, with its marks and chest.
  void Show(std::int32_t index, std::int32_t current, std::int32_t saved);
  /// Level numbers 5, 13, 23, 33, ... carry a chest.
  static bool IsChestLevel(std::int32_t levelNumber);
};

}  // namespace game
