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
struct SaveData;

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

  /// One layout of the screen: the default one, or the hard or very hard level's.
  struct WinStreakUI {
    engine::Ref<engine::GameObject> root;
    /// The explanation layer and the normal layer.
    engine::Ref<engine::GameObject> obj_info;
    engine::Ref<engine::GameObject> obj_default;
    engine::Ref<engine::UiText> txt_level;
    /// Streak pictures 0 to 3, their explanations for streaks 1 to 3, and the lock of the row below its level.
    engine::Ref<engine::GameObject> obj_tools_streak[4];
    engine::Ref<engine::GameObject> obj_tools_streak_info[3];
    engine::Ref<engine::GameObject> obj_tool_lock;
    BoosterCell lightning;
    BoosterCell hourGlass;
  };

  WinStreakUI defaultUI, hardUI, superHardUI;
  /// The layout shown, once the screen has been set up.
  WinStreakUI* currentUI = nullptr;
  /// The explanation layer is open.
  bool showInfo = false;
  /// The hard level's warning and the first explanation of the streak.
  engine::Ref<engine::GameObject> obj_warningHard;
  engine::Ref<engine::GameObject> obj_infoWinstreak;
  /// The centre panel, raised above the banner ad while one shows.
  engine::Ref<engine::RectTransform> centerTrans;
  /// The free-booster tutorial: its panel, its lightning and hourglass pages, where the cell came from.
  engine::Ref<engine::GameObject> obj_tutPanel;
  engine::Ref<engine::GameObject> obj_tut1;
  engine::Ref<engine::GameObject> obj_tut2;
  engine::Ref<engine::Transform> transformParent;
  bool tut = false;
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
  /// A cell whose unlimited time ran out shows its stock again.
  void UpdateLightning();
  void UpdateHourGlass();
  /// The explanation layer; back from it; the two overlays' closes.
  void Btn_info();
  void Btn_closeWarningHard();
  void Btn_closeInfoWinStreak();

  /// Seconds between the set-up and an overlay it opens, input blocked meanwhile.
  static constexpr float kOverlayDelay = 0.5f;
  /// The centre panel's rise while the banner ad shows: 180 layout units of a screen three times ours.
  static constexpr float kBannerRise = 180.f / 3;

  /// The set-up each time the screen shows.
  void OnEnable() override;
  /// The unlimited boosters' time left, every frame.
  void Update() override;

 private:
  void UseUpBoosters(bool unlimitedAlwaysSelects);
  void ChooseLayout(std::int32_t level);
  void SetUpStreakRow(const SaveData& data);
  void SetUpTutorial(SaveData& data);
  // Blocks input, and after the delay unblocks it and runs `then`.
  void AfterOverlayDelay(std::function<void()> then);
  void UpdateUnlimited(BoosterCell& cell, std::int32_t secondsLeft, bool& wasUnlimited, void (PopupWinStreak::*ended)());
  bool lightningUnlimited_ = false;
  bool hourGlassUnlimited_ = false;
  bool PassGate(LevelStartFrom from);
  bool shown_ = false;
};

/// Builds the screen, inactive, under `parent`; its start button is the start of the scene `from`.
PopupWinStreak& BuildPopupWinStreak(engine::Context& context, engine::Transform& parent, LevelStartFrom from);

}  // namespace game
