#pragma once
// The level start screen: the next level's number, the win streak and what
// it brings, and the lightning and hourglass starting boosters, chosen here,
// used up by the start.

#include <cstdint>
#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/util/event.h"
#include "game/ui/level_start_gate.h"

namespace game {

class PopupBuyBooster_winStreak;

class PopupWinStreak final : public engine::Component {
 public:
  /// The views of one starting booster.
  struct BoosterCell {
    engine::Ref<engine::GameObject> lock;
    engine::Ref<engine::GameObject> cell;
    engine::Ref<engine::GameObject> tichLuy;
    engine::Ref<engine::UiText> txt_tichLuy;
    engine::Ref<engine::GameObject> select;
    engine::Ref<engine::GameObject> infinity;
    engine::Ref<engine::UiText> txt_infinity;
    engine::Ref<engine::GameObject> plus;
    engine::Ref<engine::GameObject> free;
  };

  engine::Ref<engine::UiText> txt_level;
  /// Streak pictures 0 to 3, and the lock of the streak row below its level.
  engine::Ref<engine::GameObject> obj_tools_streak[4];
  engine::Ref<engine::GameObject> obj_tool_lock;
  BoosterCell lightning;
  BoosterCell hourGlass;
  /// The offer of boosters for gold.
  engine::Ref<PopupBuyBooster_winStreak> popupBuyBooster_WinStreak;
  /// Opens the scene's lives popup when a start finds no life (setting).
  std::function<void()> openLives;
  /// Raised when the player closes the screen.
  engine::Event<> OnClosed;

  /// The free lightning of level index 10 and the free hourglass of 12, while on offer.
  static bool isFreeLightning();
  static bool isFreeHourGlass();

  /// The home copy's start: through the life gate, then the chosen boosters are used up.
  void Btn_startGame();
  /// The level screen copy's start, through the same gate; the step under way is kept.
  void Btn_replay();
  void Btn_close();
  void Btn_clickLightning();
  void Btn_clickHourGlass();
  /// A booster with no stock and no free offer leads to its purchase.
  void Btn_openBuyLightning();
  void Btn_openBuyHourGlass();
  /// Refreshes the cells of boosters not chosen after their stock changed elsewhere.
  void UpdateBoosterStatus();

  /// The set-up each time the screen shows.
  void OnEnable() override;

 private:
  void UseUpBoosters(bool unlimitedAlwaysSelects);
  bool PassGate(LevelStartFrom from);
  bool shown_ = false;
};

/// Builds the screen, inactive, under `parent`; its start button is the start of the scene `from`.
PopupWinStreak& BuildPopupWinStreak(engine::Context& context, engine::Transform& parent, LevelStartFrom from);

}  // namespace game
