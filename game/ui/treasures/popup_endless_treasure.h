#pragma once
// The endless treasure: the week's chain of steps, six on screen, the first
// open and the others locked. A free step is claimed with its button, a pack
// step is bought in the store; the step's grant and the chain's move reach
// the store together, then the chain slides up and the next step comes in.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"
#include "game/events/treasures/treasure_data.h"

namespace game {

class PopupEndlessTreasure;
class PopupPassChest;

/// One step's view.
class TreasureEndless final : public engine::Component {
 public:
  /// The step this view shows (`id` is the engine object's own).
  std::int32_t stepId = 0;
  engine::Ref<engine::RectTransform> rect;
  engine::Ref<engine::GameObject> obj_lock;
  engine::Ref<engine::GameObject> obj_buttonFree, obj_buttonIAP;
  engine::Ref<engine::UiText> txt_price;
  engine::Ref<engine::GameObject> obj_tick;
  engine::Ref<engine::GameObject> obj_info;
  /// The reward icons and amounts the step shows.
  std::vector<engine::Ref<engine::UiImage>> rewardIcons;
  std::vector<engine::Ref<engine::UiText>> rewardAmounts;
  /// The icons that fly out of a taken step, one per reward icon, kept under `parent` so they outlive the view.
  std::vector<engine::Ref<engine::UiImage>> rewards_fly;
  engine::Ref<engine::RectTransform> parent;
  TreasureData treasureData;
  /// While set both buttons do nothing.
  bool isLock = true;
  /// Whole seconds of the app clock when the view was last shown.
  std::int32_t timeShow = 0;
  engine::Ref<PopupEndlessTreasure> popup;

  /// Shows the step's data.
  void SetUp(std::int32_t step, const TreasureData& data);
  void Btn_showInfo();
  void Btn_claimFree();
  void Btn_iap();
  /// The step is taken: the chain moves on and is saved, and the view goes.
  void Claim();

 private:
  engine::Routine ClaimSuccess();
  /// Starts the fly-out of the taken step's rewards on the central state manager.
  void ShowAllReward();
  /// The seconds since the view was shown.
  std::int64_t ShownFor() const;
};

class PopupEndlessTreasure final : public engine::Component {
 public:
  /// Six slot positions, slot 0 (the open step) first.
  std::vector<engine::Vec2> rectsPos;
  /// One view per step, in step order.
  std::vector<engine::Ref<TreasureEndless>> treasureEndless;
  /// The next step with no view on screen yet.
  std::int32_t idGen = 0;
  /// The views on screen, slot order.
  std::vector<engine::Ref<TreasureEndless>> activeTreasures;
  /// The extra chests of two steps.
  engine::Ref<PopupPassChest> popupPassChest;
  /// The connectors: connector k joins slot k and slot k + 1.
  std::vector<engine::Ref<engine::GameObject>> thanhs;
  engine::Ref<engine::GameObject> obj_currentInfo;
  /// Fades the connectors the chain no longer needs as it shortens ("anim1" with five steps left to "anim5").
  engine::Ref<engine::Animator> _animator;
  /// The chain's steps.
  std::vector<TreasureData> treasureDatas = DefaultEndlessTreasures();

  void OnEnable() override;
  /// A press anywhere closes the open information bubble.
  void Update() override;
  void Close();
  /// Starts the chain's advance after a step was taken.
  void Move();
  /// The state the advance plays with `onScreen` steps left on screen and `idGen` the next step to come in;
  /// empty for none.
  static std::string_view ChainState(std::size_t onScreen, std::int32_t idGen);

 private:
  engine::Routine ie_move();
  void Place(TreasureEndless& view, std::int32_t slot, bool open);
};

/// Takes step `step` of the chain (when it is the next one): the chain moves on and the record is saved with
/// whatever the caller granted before; false for a step that is not the next.
bool TakeEndlessStep(std::int32_t step);

/// The popup, hidden, over `parent`.
PopupEndlessTreasure& BuildPopupEndlessTreasure(engine::Context& context, engine::Transform& parent);

}  // namespace game
