#pragma once
// A weekly treasure's track popup: a start frame the first time it opens in a
// window (which starts the treasure: its points count from then on), else the
// track of its levels, done or locked, the progress toward the current
// level's target with a marker on its reward, and the time left.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"
#include "game/core/game_config.h"
#include "game/events/treasures/big_event_treasure_data.h"

namespace game {

/// One level's point on a track.
class ZidudTreasurePoint final : public engine::Component {
 public:
  engine::Ref<engine::UiText> txt_index;
  engine::Ref<engine::UiText> txt_indexDone;
  engine::Ref<engine::GameObject> obj_pointDone;
  engine::Ref<engine::GameObject> obj_pointNotDone;
  engine::Ref<engine::GameObject> obj_lock;
  engine::Ref<engine::GameObject> obj_done;
  /// The level's reward icon and amount.
  engine::Ref<engine::UiImage> img_reward;
  engine::Ref<engine::UiText> txt_reward;
  /// The marker shown while this is the current level.
  engine::Ref<engine::GameObject> obj_current;

  /// Shows the point as done or not.
  void Show(std::int32_t index, bool done);
};

class PopupTreasureTrack : public engine::Component {
 public:
  engine::Ref<engine::GameObject> obj_startFrame;
  engine::Ref<engine::GameObject> obj_trackFrame;
  std::vector<engine::Ref<ZidudTreasurePoint>> points;
  /// One current-reward marker per level.
  std::vector<engine::Ref<engine::GameObject>> obj_phanQua;
  engine::Ref<engine::UiImage> img_progress;
  engine::Ref<engine::UiText> txt_progress;
  engine::Ref<engine::UiText> txtTime;
  /// The scrolled content of the track and the height of one point with its gap.
  engine::Ref<engine::RectTransform> content;
  engine::Ref<engine::RectTransform> viewport;
  float pointStride = 0;

  TreasureKind kind() const { return kind_; }
  void OnEnable() override;
  /// The start frame's button: the track shows.
  void Btn_start();
  void Btn_close();
  /// Scrolls the track so that the current level shows near its top.
  void ScrollToTargetItem();
#if NEMBRIX_MARKETING_BUILD
  /// Marketing builds: a score typed here replaces the treasure's when the popup closes.
  engine::Ref<engine::InputField> cheatZidud;
  void TakeCheatScore();
#endif

 protected:
  explicit PopupTreasureTrack(TreasureKind kind) : kind_(kind) {}

 private:
  /// Each point done or locked by the saved level.
  void SetUpPoints();
  engine::Routine ScrollAfterLayout();
  TreasureKind kind_;
  engine::RoutineHandle clock_;
};

class PopupZidudTreasure final : public PopupTreasureTrack {
 public:
  PopupZidudTreasure() : PopupTreasureTrack(TreasureKind::Zidud) {}
};

class PopupSpecialTreasure final : public PopupTreasureTrack {
 public:
  PopupSpecialTreasure() : PopupTreasureTrack(TreasureKind::Special) {}
};

/// The treasure's track popup, hidden, over `parent`.
PopupTreasureTrack& BuildPopupTreasureTrack(engine::Context& context, engine::Transform& parent, TreasureKind kind);

}  // namespace game
