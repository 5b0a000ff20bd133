#pragma once
// The one popup that greets the player at the end of a home visit.

#include <cstdint>

namespace game {

enum class SessionPopup { None, SessionStartOffers, TreasureInvitation, EventPack, RemoveAds };

/// What the choice looks at.
struct SessionPopupInputs {
  /// A race has just ended: its own result popup takes the visit.
  bool raceEnded = false;
  /// A pass season end waits for its reward popup.
  bool waitingEndPass = false;
  /// The session-start offers already ran in this run of the app.
  bool sessionOffersShown = false;
  std::int32_t level = 0;
  /// Internet time known and the network reachable.
  bool online = false;
  /// The treasure of the day was started (its invitation is not shown again).
  bool treasureStarted = false;
  /// An event pack is due.
  bool hasEventPack = false;
};

/// Treasures invite from this saved level on.
inline constexpr std::int32_t kTreasureLevel = 30;

/// The popup the visit opens; the remove-ads offer may still hand over to the event pack when it is not due.
SessionPopup ChooseSessionPopup(const SessionPopupInputs& in);

}  // namespace game
