#pragma once
// What the two race buttons on Home share: their parts (the panel with its
// title, place, countdown, badge and bubble, the small ship that flies banked
// wins in), when they show, the "Open" look once the race is over for the
// player, and the fly-in.

#include <functional>
#include <string>

#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"
#include "engine/ui/rect_transform.h"
#include "game/events/space_mission_player_data.h"

namespace game {

class AlertHomeEventUI;
namespace kit {
class RoundedBox;
}

struct RaceHomeButtonFields {
  engine::Ref<engine::GameObject> contentObj;
  /// The button's place in Home's side column, taken only while its content shows.
  engine::Ref<engine::LayoutElement> columnSlot;
  engine::Ref<engine::UiText> lblRank;
  engine::Ref<engine::UiText> lblTime;
  engine::Ref<kit::RoundedBox> imgBg;
  engine::Ref<engine::UiText> lblCounter;
  /// The small ship that flies into the button with banked wins.
  engine::Ref<engine::Transform> spaceShiptemp;
  engine::Ref<engine::Transform> spaceShip;
  engine::Ref<engine::GameObject> notifiObj;
  engine::Ref<AlertHomeEventUI> alertEventUI;

  /// Shown while the race is active, or for a player with standing while online.
  static bool RaceShown(bool eventActive, const SpaceMissionPlayerData* player);
  /// Shows or hides the content, and with it the button's place in its column.
  void ShowContent(bool shown);
  /// The content when `shown`, else the whole `button` hidden; returns `shown`.
  bool ShowIf(bool shown, engine::GameObject& button);
  /// The player's place.
  void ShowPlace(const SpaceMissionPlayerData* player);
  /// The "Open" look: green panel, "Open" for the time, the badge on.
  void ShowOpenLook();
  /// Shows `total` seconds counting down to 0, then waits a frame and a second more.
  engine::Routine CountDown(std::int32_t total);
  /// The banked wins' ship grows in and flies onto the button's, then `done` runs (at once without a ship).
  void FlyWinsIn(engine::Context& context, std::function<void()> done);
};

/// Shows `total` seconds on `label` and counts it down by the second to 0.
engine::Routine CountDownLabel(engine::Ref<engine::UiText> label, std::int32_t total);

/// A race button named `name` titled `title` in `parent` (Home's side column); its parts in `parts`.
engine::RectTransform& BuildRaceHomeButtonLook(engine::Context& context, engine::Transform& parent, std::string name,
                                               std::string title, RaceHomeButtonFields& parts);

}  // namespace game
