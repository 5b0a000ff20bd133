#pragma once
// The daily challenge calendar: the month's 6 x 7 grid, today's free play,
// a past day played for an ad or a ticket, the completed-day bar with its
// five progress rewards, each paid once and saved with its claimed mark.
// A chosen day's level is played in the level screen.

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/time/date_time.h"
#include "game/progression/bonus_items.h"

namespace game {

namespace kit {
class RoundedBox;
}

class LoadPopupHomeManager;
class PopupChallengeReward;

/// One cell of the calendar.
class ChallengeBtn final : public engine::Component {
 public:
  /// Index into the per-cell lists and the challenge level number.
  std::int32_t levelID = 0;
  engine::Ref<engine::UiText> dayText;
  /// The cell's face, coloured by its state.
  engine::Ref<kit::RoundedBox> spriteImg;
  engine::Ref<engine::Button> btn;
  bool isDone = false;
  /// Today's cell.
  bool isCurrent = false;
  /// Day of the month.
  std::int32_t dayPlay = 0;
  /// Shown on today's cell while its free play is open.
  engine::Ref<engine::GameObject> noti;

  /// The cell's tap: it becomes the chosen one.
  void ChooseDaily();
  void InitBtn();
  void SetupDay(std::int32_t day);
  void DisableBtn();
};

class PopupDailyChallenge final : public engine::Component {
 public:
  /// The 42 cells row by row, the first column Sunday.
  std::vector<engine::Ref<ChallengeBtn>> allChallengeBtns;
  engine::Ref<ChallengeBtn> currentChallengeBtn;
  engine::Ref<engine::UiText> monthYearText;
  /// The grid's sixth row, shown only by months that need it.
  engine::Ref<engine::GameObject> lastRow;
  /// The cells' faces: not done, not yet available, chosen, done.
  engine::Color notDoneSpr, notAvailableSpr, choosenSpr, doneSpr;
  /// Today's free play; the ad and ticket group of a past day; the mark of a done day.
  engine::Ref<engine::GameObject> playBtn;
  engine::Ref<engine::GameObject> adsBtn;
  engine::Ref<engine::GameObject> doneBtn;
  /// The tickets held, on the ticket button.
  engine::Ref<engine::UiText> ticketText;
  /// The completed-day bar.
  engine::Ref<engine::UiImage> fillProgress;
  /// The five reward markers and their ticks.
  std::vector<engine::Ref<engine::GameObject>> allTargetGos;
  std::vector<engine::Ref<engine::GameObject>> allTargetTicks;
  std::int32_t countWin = 0;
  std::int32_t passCount = 0;
  std::int32_t rewardTicks = 0;
  /// The reward preview panel and whether one is open.
  engine::Ref<PopupChallengeReward> obj_info;
  bool isOpenGift = false;
  /// Today as the home screen's arrival read it.
  engine::DateTime today;

  void PlayDailyChallenge();
  void AdsPlayDaily();
  void TicketPlayDaily();
  /// The close button; back to the quest list when opened from it.
  void Close();
  void CloseOpen();
  /// Shows the rewards of progress reward `index`.
  void Btn_XemTruoc(std::int32_t index);
  void ChooseNewBtn(ChallengeBtn& newBtn);

  void OnEnable() override;
  void Update() override;

 private:
  void FirstShow();
  void SetupCalendar();
  void SetupTarget();
  void SetupProgressReward();
  void PayReward();
  /// Shows what progress reward `k` paid: gold counted up, or the chest popup's tiles.
  void ShowProgressReward(std::int32_t k, const std::vector<BonusItems>& rewards);
  void SetupChoosen(ChallengeBtn& cell);
  void SetupButton(bool isDone, bool isCurrent);
  void SetupAvailable(ChallengeBtn& cell);
  void SetupNotAvailable(ChallengeBtn& cell);
  void PlayChallenge();
  void Paint(ChallengeBtn& cell, engine::Color face);

  bool shownOnce_ = false;
  bool waitingAd_ = false;
};

/// The calendar placed inactive under `parent` and listed in `registry`.
PopupDailyChallenge& PlacePopupDailyChallenge(engine::Context& context, engine::Transform& parent,
                                              LoadPopupHomeManager& registry);

}  // namespace game
