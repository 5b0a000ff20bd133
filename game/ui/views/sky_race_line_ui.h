#pragma once
// One lane of Ziv Arev's board: a participant's place, name and points, and
// a ship that travels from the start to the finish as the points grow; the
// first three finishers get a prize plate, the player's a claim button.

#include <cstddef>
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "game/events/space_mission_player_data.h"

namespace game {
namespace kit {
class RoundedBox;
}

class SkyRaceLineUI final : public engine::Component {
 public:
  /// The ship: blue for the player, red for an opponent.
  engine::Ref<engine::SkeletonGraphic> spaceship;
  engine::Ref<engine::GameObject> rankObj;
  engine::Ref<engine::UiText> lblRank;
  engine::Ref<engine::UiText> lblCurPoint;
  /// The points label's holder, shown or hidden as a whole.
  engine::Ref<engine::GameObject> pointsHolder;
  engine::Ref<engine::Transform> prizeObj;
  engine::Ref<kit::RoundedBox> prizeImage;
  engine::Ref<engine::Button> prizeButton;
  engine::Ref<kit::RoundedBox> imgBg;
  engine::Ref<engine::UiText> lblName;
  /// The finish and the start of the ship's path.
  engine::Ref<engine::Transform> topTrans;
  engine::Ref<engine::Transform> bottomTrans;
  engine::Ref<engine::GameObject> particleWinFX;
  engine::Ref<kit::RoundedBox> imgChest;
  engine::Ref<engine::UiText> lblClaim;
  /// The lane has shown its finish: the ship stays hidden.
  bool _isFinished = false;
  /// The claim has started; set once, never cleared.
  bool isClaimItem = false;
  /// The points the lane shows.
  std::int32_t curPoint = -1;

  /// Binds the season's row `rowIndex` and draws the lane.
  void SetPlayerdata(std::size_t rowIndex, bool startAnim);
  /// Binds the row and shows its name, place and points at once, before any ship moves.
  void ShowStanding(std::size_t rowIndex);
  /// Redraws the lane for the row's points and moves it to `slot`.
  void ReloadUI(engine::Vec3 slot);
  /// The finish: ship hidden, and for places 1 to 3 the prize plate with its chest.
  void ShowGift();
  /// The prize button: the player's prize paid through the claim popup, once.
  void ShowListBonusItem();
  /// The row shown, or null when the season no longer holds it.
  SpaceMissionPlayerData* GetPlayerData();
  std::size_t RowIndex() const { return rowIndex_; }

  /// Where a ship of `rankPoint` of `numbLevel` stands between `start` and `finish`.
  static engine::Vec3 ProgressPosition(engine::Vec3 start, engine::Vec3 finish, std::int32_t rankPoint,
                                       std::int32_t numbLevel);

 private:
  void DrawLook(SpaceMissionPlayerData& row);
  void ShowPlace(const SpaceMissionPlayerData& row);
  void OnClosePopupClaim();
  std::size_t rowIndex_ = 0;
};

/// A lane under `parent` standing at `position`.
SkyRaceLineUI& BuildSkyRaceLine(engine::Context& context, engine::Transform& parent, engine::Vec2 position);

}  // namespace game
