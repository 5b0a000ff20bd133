#pragma once
// Dozur Evezori's board: the stage's title, planet and prize, one lane per
// participant in the season's order, a countdown to the window's end, and the
// claim of the stage's prize by the player who got there first. An opponent's
// lane at the target ends the stage for the player.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"
#include "game/core/singleton_component.h"
#include "game/events/space_mission_player_data.h"

namespace game {

class PopupListBonusItemUI;

inline constexpr const char* kSpaceMissionBoardPrefab = "PopupSystemSpaceMissionDetail";
inline constexpr const char* kSpaceMissionBoardBannerPrefab = "PopupSystemSpaceMissionDetailAdsBanner";

/// One participant's lane: a ship from the start to the finish as the row's wins grow.
class SpaceMissionLine final : public engine::Component {
 public:
  engine::Ref<engine::SkeletonGraphic> spaceship;
  /// The place-1 badge.
  engine::Ref<engine::GameObject> rankObj;
  engine::Ref<engine::UiText> lblRank;
  engine::Ref<engine::UiText> lblCurPoint;
  engine::Ref<engine::Transform> prizeObj;
  engine::Ref<engine::UiText> lblName;
  engine::Ref<engine::Transform> topTrans;
  engine::Ref<engine::Transform> bottomTrans;
  engine::Ref<PopupListBonusItemUI> popupListBonusItem;
  engine::Ref<engine::GameObject> particleWinFX;
  bool isClaimItem = false;
  std::int32_t lastPoint = 0;

  /// Binds the lane to row `index` of the season and draws it.
  void SetPlayerdata(std::size_t index, bool startAnim);
  /// Binds the row and shows its name, place and points at once, before any ship moves.
  void ShowStanding(std::size_t index);
  /// Moves the ship and counts the points on from what the lane shows.
  void ReloadUI();
  /// The finish: the player's prize opens; an opponent's ends the stage.
  void ShowGift();
  /// The player's prize button: claims the stage's prizes once, when the player got there first.
  void ShowListBonusItem();
  void OnClosePopupClaim();
  /// The row shown, or null once the season no longer has it.
  SpaceMissionPlayerData* GetPlayerData();

  /// Where a ship with `points` of `target` stands between `start` and `finish`.
  static engine::Vec3 ProgressPosition(engine::Vec3 start, engine::Vec3 finish, std::int32_t points,
                                       std::int32_t target);

 private:
  void MoveShip(bool finished, float duration, std::int32_t from);
  engine::Routine LoseAfterOpponent();
  std::size_t rowIndex_ = 0;
  bool bound_ = false;
};

class PopupSpaceMissionDetail final : public SingletonComponent<PopupSpaceMissionDetail> {
 public:
  static constexpr const char* kTitleText = "DOZUR EVEZORI {0}";
  static constexpr const char* kDesText =
      "Beat {0} consecutive rounds on your first try before others to complete the mission!";
  static constexpr const char* kFailedText = "Mission failed!\n Better luck next time!";
  /// The lost popup waits this long after an opponent's finish.
  static constexpr float kLoseDelay = 1.25f;

  std::vector<engine::Ref<engine::UiText>> lblSeasonName;
  engine::Ref<engine::UiText> lblPlanet;
  engine::Ref<engine::UiText> lblTime;
  engine::Ref<engine::UiText> lblDes;
  std::vector<engine::Ref<SpaceMissionLine>> listLineRace;
  /// Makes one more lane like the second (a season with more rows than lanes).
  std::function<SpaceMissionLine&(std::size_t index)> cloneLine;
  engine::Ref<engine::Button> btnClose;
  engine::Ref<PopupListBonusItemUI> popupListBonusItem;
  engine::Ref<engine::UiText> lblRankPrize;
  /// The stage prize's bubble with its caption.
  engine::Ref<engine::GameObject> prizeBubble;
  /// Closing asks the home button to offer the next season.
  bool suggestNewSeason = false;

  /// The countdown's step for `seconds` left: hours, minutes or seconds.
  static std::int32_t CountdownStep(std::int32_t seconds);
  /// The lost popup, unless one is open or the player reached the target.
  static void OpenLoseIfBehind(engine::Context& context);

  void Start() override;
  void ReloadUI();
  void TopPrizeAction();
  void InfoAction();
  void CloseAction();
  void SetCloseEndEvent(bool suggest) { suggestNewSeason = suggest; }

 private:
  // The title, the stage, what to do and every lane with its row's name, place and points: the board reads
  // from its first frame.
  void ShowBoard();
  engine::Routine Opening();
  engine::Routine Countdown();
  SpaceMissionLine* Lane(std::size_t index);
};

/// Registers the board's two layouts (plain and above a banner ad).
void RegisterSpaceMissionBoards(engine::Prefabs& prefabs);

}  // namespace game
