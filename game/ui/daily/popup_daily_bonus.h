#pragma once
// The login-bonus ladder of the daily popup's login tab: one cell a row of
// the day's table, the first free, each later one free or for a rewarded ad.

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "game/progression/daily_bonus_manager.h"

namespace game {

class DailyBonusCell final : public engine::Component {
 public:
  engine::Ref<engine::GameObject> imgFull1;
  engine::Ref<engine::GameObject> btnFree, btnAds, btnLock, claimedObj;
  engine::Ref<engine::UiText> lblLock;
  engine::Ref<engine::UiImage> icon;
  engine::Ref<engine::UiText> amount;
  DailyBonusModel dailyBonusModel;
  /// Told after a claim: the popup's cells and the daily dots follow.
  std::function<void()> onClaimed;

  void SetData(const DailyBonusModel& row);
  void ReloadUI();
  void ClaimFree();
  /// Plays the row's ad; its claim when the ad has paid out. A press while the ad runs does nothing.
  void ClaimAds();

 private:
  bool adRunning_ = false;
  void Claimed();
};

class PopupDailyBonus final : public SingletonComponent<PopupDailyBonus> {
 public:
  std::vector<engine::Ref<DailyBonusCell>> cells;

  /// Gives every cell its row of the table in use.
  void SetUp();
  void ReloadUI();
};

/// Builds the ladder into `content` with a cell for each row a table may hold; `onClaimed` follows each claim.
PopupDailyBonus& BuildPopupDailyBonus(engine::Context& context, engine::Transform& content, std::function<void()> onClaimed);

}  // namespace game
