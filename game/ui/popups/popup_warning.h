#pragma once
// The level-start banner: a warning, hard or very hard level. It closes by
// itself after about 2.4 s (real time) and the countdown starts; on step 2
// the element tutorials get their turn, and the win streak's in-level
// tutorial may hold the countdown first.

#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"

namespace game {

class GameManager;

class PopupWarning final : public engine::Component {
 public:
  /// Seconds (real time) the banner shows.
  static constexpr float kShowSeconds = 2.3636363f;
  /// Screens wider than this (width / height) get larger normal and hard banners.
  static constexpr float kWideAspect = 0.5625f;
  static constexpr float kWideScale = 1.4f;
  /// The saved level index of the win streak's in-level tutorial, and above which step 2 checks the tutorials.
  static constexpr int kStreakTutorialLevel = 18;
  static constexpr int kTutorialsAbove = 20;

  engine::Ref<engine::GameObject> popupGO;
  /// The banners: normal, hard, very hard.
  engine::Ref<engine::GameObject> obj_bthg, obj_hard, obj_very;
  /// Runs once after the automatic close (setting).
  std::function<void()> end_action;

  /// The start of play.
  void Close();
  /// Level number `number` (1-based) opens with the banner: a warning, hard or very hard level.
  static bool IsDue(const GameManager& central, int number);

  void OnEnable() override;
};

/// The warning popup laid out from the kit under `parent`, hidden.
PopupWarning& BuildPopupWarning(engine::Context& context, engine::Transform& parent);

}  // namespace game
