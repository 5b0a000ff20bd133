#pragma once
// Ziv Arev's board: a lane per participant of the season, standing in place
// order, a countdown to the end of the race window, and the end check that
// opens the end popup once the race is over for the player.

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"
#include "game/core/singleton_component.h"

namespace game {

class SkyRaceLineUI;

class PopupSkyRaceDetail final : public SingletonComponent<PopupSkyRaceDetail> {
 public:
  std::vector<engine::Ref<engine::UiText>> lblSeasonName;
  engine::Ref<engine::UiText> lblTime;
  engine::Ref<engine::UiText> lblDes;
  std::vector<engine::Ref<SkyRaceLineUI>> listLineRace;
  /// Makes one more lane like the second (a season may have more rows than lanes).
  std::function<SkyRaceLineUI&(std::size_t index)> cloneLane;
  engine::Ref<engine::Transform> centerTrans;
  engine::Ref<engine::Button> btnclose;
  /// Closing the board asks the home button to offer the next season.
  bool suggestNewSeason = false;
  /// Slot i: where the lane of place i + 1 stands.
  std::map<int, engine::Vec3> dictLineRankPos;
  bool isInit = false;
  bool isReloadUI = false;

  /// The countdown's step for the seconds left when it starts: an hour, a minute or a second.
  static std::int32_t CountdownStep(std::int32_t secondsLeft);

  void OnEnable() override;
  /// Redraws the lanes after the standings changed; reloads run one after the other.
  void ReloadUI();
  /// Opens the end popup (once) when the race is over for the player.
  void CheckLoseEvent();
  /// Records where the lane of each place stands now.
  void ReUpdateLocalPos();
  void CloseAction();
  void SetCloseEndEvent(bool suggest) { suggestNewSeason = suggest; }

 private:
  // The title, what the race is and every lane with its row's name, place and points, in place order:
  // the board reads from its first frame.
  void ShowBoard();
  engine::Routine Opening();
  engine::Routine IEReloadUI();
  engine::Routine IECounterTime();
  engine::Routine LoseCheck();
  SkyRaceLineUI* Lane(std::size_t index);
  bool loseCheckRuns_ = false;
};

/// The board's content on a popup root; `bannerRoom` leaves the screen's foot to a banner ad.
PopupSkyRaceDetail& BuildPopupSkyRaceDetail(engine::Context& context, engine::GameObject& root, bool bannerRoom);

}  // namespace game
