#pragma once
// Dira Deror's popup, one copy on Home and one in the level scene: the start
// frame, the search for the hundred players, the path of seven stones over
// the lava with the avatars hopping and falling, the completed and lost
// frames with their clocks, and the shared reward at the end.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"

namespace game {

class FormGame_2;
class LoadPopupHomeManager;

/// One avatar of the path or the grid: a skin picture in a profile frame.
class Avatar_lava final : public engine::Component {
 public:
  engine::Ref<engine::UiImage> img_avatar, img_frame;
  /// The splash under a faller.
  engine::Ref<engine::GameObject> water;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  float _angle = 0;

  /// Sinks into the lava tilted by `angle` degrees, then fades out.
  void Die(float angle);
};

class PopupLavaQuest final : public engine::Component {
 public:
  /// Steps of the path; the last one wins the reward.
  static constexpr std::int32_t kSteps = 7;
  /// The field's size at the start of a run.
  static constexpr std::int32_t kPlayers = 100;

  engine::Ref<engine::GameObject> obj_startFrame, obj_findFrame, obj_lavaQuestFrame, obj_wonFrame, obj_failFrame,
      obj_winLava;
  engine::Ref<engine::GameObject> obj_title, obj_title_lose;
  engine::Ref<engine::UiText> txt_notiLava;
  engine::Ref<engine::UiText> txt_timeStart, txt_timeLava, txt_wonFrame, txt_timeHome;
  engine::Ref<engine::UiText> txt_failFrame;
  engine::Ref<engine::UiText> txt_levelProcess, txt_playerProcess;
  engine::Ref<engine::UiText> txt_goldCanEarn, txt_congrats;
  engine::Ref<engine::UiText> txt_countFindUser;
  engine::Ref<engine::GameObject> obj_buttonClose, obj_buttonClose_big, obj_continueWinLava, obj_butonContinue,
      obj_infoPanel;
  engine::Ref<engine::GameObject> obj_tut1, obj_tut2, obj_tut3, obj_btnNextTutorial;

  /// The grid of the search, the avatars on the path (element 0 is the player) and the other winners.
  std::vector<engine::Ref<Avatar_lava>> avatar_Lavas, avatar_playing, winAvatars;
  /// The seven stones, index = step.
  std::vector<engine::Ref<engine::RectTransform>> step_Lavas;
  /// The first places of the path avatars.
  std::vector<engine::Vec3> oldTrans;
  /// The skin and frame given to path avatars 1, 2, ... in order; the reward frame shows the same ones.
  std::vector<std::int32_t> saveAvatarEnd, saveFrameEnd;
  engine::Ref<Avatar_lava> avatarMe;

  /// Seconds until local midnight.
  std::int32_t timeLeft = 0;
  std::string timeString;
  /// Closing in the level scene goes home; otherwise the retry's start screen opens.
  bool backHomeIngame = true;
  bool playedAnimBG = false;
  std::int32_t indexTutorial = 0;
  /// This copy lives in the level scene.
  bool inLevel = false;

  void OnEnable() override;
  void Update() override;

  void Btn_startLava();
  void Btn_continueAfterFind();
  void btn_openInfo();
  void Btn_close();
  void Btn_nextTutorial();
  /// Shows a won step: the hop to the next stone, or the reward after the last.
  void JumpStep();
  /// Shows a lost run's fall; `backHome` chooses where closing goes.
  void JumpStep_fail(bool backHome);
  /// The cool-down ended: the start frame again.
  void OpenStartLava();
  /// The reward frame: the gold shared with the players still standing.
  void OpenWinLava();

 private:
  engine::Routine CalculateTimeLeft();
  engine::Routine FindPlayers();
  engine::Routine JumpAvatar(bool won);
  engine::Routine Tutorial();
  void ChooseFrame();
  void ShowOnly(const engine::Ref<engine::GameObject>& frame);
  void ShowTimeLeft();
  void DressAvatars();
  void PlaceOnStone(std::int32_t stone);
  void CountPlayers();
  void Hop(Avatar_lava& avatar, std::int32_t stone, std::size_t mark);
  void Fall(Avatar_lava& avatar, std::int32_t stone, std::size_t mark);

  engine::RoutineHandle clock_;
  bool dressed_ = false;
};

/// Builds a hidden Dira Deror popup under `parent`; `inLevel` for the level scene's copy.
PopupLavaQuest& BuildPopupLavaQuest(engine::Context& context, engine::Transform& parent, bool inLevel);

/// The level scene's copy, over its end-of-level popups.
void AddLevelLavaQuest(engine::Context& context, FormGame_2& hud);

/// A won level advanced a running quest: the level scene's popup shows the hop. False when there is none to show.
bool ShowLavaQuestWin(FormGame_2* hud);
/// A lost level during a run: books the fall once and shows it; `backHome` chooses where closing goes. False
/// when no run was going (or it was already booked).
bool ShowLavaQuestLoss(FormGame_2* hud, bool backHome, engine::Random& random);

}  // namespace game
