#pragma once
// The level screen's heads-up display: the level badge, the gold, and the
// four booster buttons (undo, add hole, unscrew, hammer). It unlocks the
// boosters as the player advances, opens their tutorial, lays the buttons out
// by how many are unlocked, and turns a tap into a use from the stock, the
// buy popup, or (in a daily challenge) the challenge's booster popup.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"
#include "engine/tween/tween_manager.h"
#include "game/board/booster_change.h"

namespace game {

class GamePlay;
class LevelManager;
class PopupBoosterChallenge;
class PopupBuyBooster;
class PopupMasterPass;
class PopupTutorial;
class PopupUseAddHole;
struct SaveData;

/// One booster's button and what shows on it.
struct BoosterSlot {
  engine::Ref<engine::Button> button;
  /// The lock that stands where the button appears.
  engine::Ref<engine::GameObject> lock;
  /// The stock badge and its number; the gold-price badge shown at stock 0.
  engine::Ref<engine::GameObject> countBadge;
  engine::Ref<engine::UiText> countText;
  engine::Ref<engine::GameObject> priceBadge;
};

/// Where the four buttons sit, in layout units (about 230 a button); none keeps a button where it is.
struct BoosterPositions {
  std::optional<float> undo, addHole, unscrew, hammer;
};

class FormGame_2 final : public engine::Component {
 public:
  /// Layout units to UI pixels: the layouts are drawn for a screen three times ours.
  static constexpr float kLayoutScale = 1.f / 3;
  /// Seconds the hammer button waits after a use or a strike.
  static constexpr float kHammerGuard = 1;
  /// The buy popup's and tutorial's numbers of the boosters.
  static constexpr std::int32_t kUnscrew = 0, kAddHole = 1, kUndo = 2, kHammer = 3;

  BoosterSlot undoBtn, addHole, zidudBtn, hammerBtn;
  /// The bar of the four buttons, kept above the banner; the board fits above it.
  engine::Ref<engine::RectTransform> boosterBar;
  /// The add-hole button's overlay while the level has no ad hole left.
  engine::Ref<engine::GameObject> obj_cantHole;
  engine::Ref<engine::Button> replayBtn;
  /// The explanation shown before the player's first replay.
  engine::Ref<engine::GameObject> obj_popupIntroReplay;
  /// The level badge: its normal, hard and super-hard variants, and the challenge's.
  engine::Ref<engine::GameObject> obj_displayLevelNormal, obj_displayLevelNormal_normal, obj_displayLevelNormal_hard,
      obj_displayLevelNormal_superHard, obj_displayLevelChallenge;
  engine::Ref<engine::UiText> txt_levelChallenge;
  engine::Ref<engine::UiText> txt_gold;
  engine::Ref<engine::GameObject> obj_highLightUnscrew;
  engine::Ref<engine::GameObject> obj_usingHammer;
  /// The add-hole punch, moved onto the hole the booster opens, and its figure ("Punching").
  engine::Ref<engine::Transform> anim_key;
  engine::Ref<engine::SkeletonAnimation> skeletonGraphic;
  engine::Ref<PopupBuyBooster> popupBuyBooster;
  engine::Ref<PopupTutorial> popupTutorial;
  engine::Ref<PopupUseAddHole> popupUseAddHole;
  /// The daily challenge's booster offer, when the scene has one.
  engine::Ref<PopupBoosterChallenge> popupBoosterChallenge;
  /// The level start screen (its start button restarts the level), the in-level shop and the Dira Deror
  /// popup, when the scene has them.
  engine::Ref<engine::GameObject> popupWinStreak, obj_shop, popupLavaQuest;
  /// The remove-ads pack, and the button that opens it (just above the banner, for players who see ads).
  engine::Ref<engine::GameObject> obj_packRemoveAds, obj_buttonRemoveAds;
  /// The rating popup.
  engine::Ref<engine::GameObject> popupRate;
  /// The level's own pass screen, hidden: a pass bought here opens its pass side.
  engine::Ref<PopupMasterPass> popupMasterPass;
  /// The level whose outcomes close the daily challenge's booster popup.
  engine::Ref<LevelManager> levelManager;

  /// Unscrew mode: the next tapped screw is removed.
  bool usingUnscrew = false;
  /// A booster from an offer or a revive is in use: booster taps wait for it.
  bool usingReviveUnscrew = false;
  /// The hammer is out.
  bool usingHammer = false;
  /// The hammer out was not taken from the stock.
  bool hammerAds = false;
  /// False for a second after each hammer use or strike.
  bool canUseHammer = true;

  /// Unlock catch-up: the unlock index a saved level brings at least.
  static std::int32_t UnlockFloor(std::int32_t level);
  /// The buttons by unlock index (the first set-up's layout).
  static BoosterPositions LayoutByUnlock(std::int32_t unlockIndex);
  /// The buttons of a step 1 without ad holes: the add hole hidden, the others centred.
  static BoosterPositions LayoutWithoutAddHole(std::int32_t unlockIndex);
  /// The four buttons of step 2 in a row.
  static BoosterPositions LayoutAllFour();
  /// The tutorial a saved level's step 2 opens (tutorial booster number), or none.
  static std::optional<std::int32_t> TutorialAt(std::int32_t level);

  /// The set-up routine: unlocks, layout, tutorial, then the step's own buttons once it is built.
  void SetUp();
  void Btn_Undo(bool inPopupBoosterChallenge);
  void Btn_boosterPunching(bool inPopupBoosterChallenge);
  void Btn_boosterUnZidud(bool inPopupBoosterChallenge);
  void Btn_boosterHammer(bool inPopupBoosterChallenge);
  /// Booster uses, the stock left alone.
  void UseUndo();
  void UseKey();
  void UseUnscrew();
  void UseHammer(bool ads);
  /// After a strike: the hammer button is back in its place.
  void BackParentHammer();
  void CheckStatusBooster();
  void CheckBtnAddHole();
  void CheckBtnReplay();
  void SetUpDisplayLevel();
  /// Shows the rating popup over a still board and a paused countdown.
  void OpenPopupRate();
  /// The pause button: the settings popup over a still board and a paused countdown (not while the hammer is out).
  void Btn_OpenPause();
  /// Shows the in-level shop and holds the board still.
  void Btn_openShop();
  /// Hides the shop; the level goes on unless the lose or buy-booster popup still holds it.
  void Btn_closeShop();
  /// Buys a store product; with Btn_isPopup first, the purchase counts as made from a popup.
  void Btn_purchase(const std::string& id);
  void Btn_isPopup();
  /// The remove-ads pack over a held level, and its close (the level goes on unless the pause popup holds it).
  void Btn_OpenRemoveAds();
  void Btn_CloseRemoveAds();
  /// The gold label counts from `oldGold` to `newGold` in a second.
  void TweenGold(std::int32_t oldGold, std::int32_t newGold);
  /// The no-move warning's offers: a booster used at once for its gold price (the shop when gold is
  /// short), or for a rewarded ad; each offer's button slides back once used.
  void Btn_goldOfferUnscrew();
  void Btn_goldOfferHammer();
  void Btn_goldOfferUndo();
  void Btn_UnscrewAds();
  void Btn_adsOfferUndo();
  /// The unscrew button pulses until `OffHighlightUnscrew`, which puts its scale back to 1.
  void HighlightUnscrew();
  void OffHighlightUnscrew();
  void UpdateGold(std::int32_t oldGold, std::int32_t newGold) { TweenGold(oldGold, newGold); }
  /// Replays the step under way from its start: free on the first five levels, for a rewarded ad after.
  void Btn_replay();
  /// The replay's explanation closed: the replay follows.
  void Btn_closeIntroReplay();

  void OnEnable() override;
  void Start() override;
  /// While the level is at stake its quit is marked, so a killed app books it at the next launch.
  void OnApplicationQuit() override;
  void OnDestroy() override;

  /// The board whose booster uses this bar follows (set by the scene's builder).
  engine::Ref<GamePlay> board;

  /// While a booster is still locked, every shown slot (earned button or locked tile) takes its place in one
  /// row laid out by how many show, so none covers another; with all four earned the placements stand.
  void LayOutBoosterBar();

 private:
  // Takes an offer's gold price, or opens the shop when gold is short (false).
  bool PayGoldOffer(std::int32_t cost, const char* item);
  // Shows an offer's rewarded ad; `reward` runs on the HUD once it has paid out.
  void ShowOfferAd(const char* buttonName, void (*reward)(FormGame_2&));
  // Moves the punch onto a hole and plays it once.
  void PlayPunching(engine::Vec3 at);
  void ListenToLevel();
  void ListenToBoard();
  void ListenToStore();
  void OnBoosterChanged(BoosterChange change);
  engine::Routine IESetUp();
  engine::Routine IEReparentHammer();
  void Place(const BoosterPositions& positions);
  /// Above the banner, and shown only to a player who still sees ads.
  void SetUpRemoveAdsButton();
  void ShowUnlocked(std::int32_t unlockIndex);
  void OpenTutorial(std::int32_t booster);
  void LeaveUnscrewMode();
  void PutHammerAway();
  void HammerGuard();
  /// The challenge's popup or the buy popup when the stock is empty; true when one opened.
  bool OpenedInstead(std::int32_t booster, std::int32_t stock, bool inPopupBoosterChallenge);
  void Spent(const char* name, const char* button);
  /// The replay's own steps once it is paid for (or free).
  void Replay();
  /// The start screen opens again and the abandoned step's pass wood is taken back.
  void ReopenStartScreen();

  engine::RoutineHandle reparent_;
  engine::Tween goldTween_;
  engine::Tween unscrewPulse_;
};

}  // namespace game
