#pragma once
// The treasure reward popup: shows what the treasure levels just reached
// granted (the manager has granted and saved them already) in one of three
// looks (one plain level's reward, a chest level's tiles, or every level of
// a run that passed several), then on claim or close counts Home's gold up
// and opens the run's card pack through the collection's queue.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"
#include "game/events/big_event_treasure_manager.h"

namespace game {

class rewardChest;
namespace kit {
class RoundedBox;
}

/// One level's badge of the several-levels look.
struct EarnedLevelBadge {
  engine::Ref<engine::GameObject> root;
  engine::Ref<engine::UiText> number;
  engine::Ref<engine::UiImage> icon;
};

class PopupEarnBigEvent final : public engine::Component {
 public:
  engine::Ref<engine::UiText> txt_title;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  /// The close button (plain and several-levels looks) and the claim button (chest look).
  engine::Ref<engine::GameObject> obj_close;
  engine::Ref<engine::GameObject> obj_buttonClaim;
  /// The plain look: the level's reward icon and its amount.
  engine::Ref<engine::GameObject> obj_plain;
  engine::Ref<engine::UiImage> img_plainReward;
  engine::Ref<engine::UiText> txt_plainReward;
  /// The chest look: the chest, shaded by `indexGift`, and its tiles.
  engine::Ref<engine::GameObject> obj_chestLook;
  engine::Ref<kit::RoundedBox> chest;
  std::vector<engine::Ref<rewardChest>> rewards;
  /// The several-levels look: one badge per level reached.
  engine::Ref<engine::GameObject> obj_levels;
  std::vector<EarnedLevelBadge> nhanNhieu;

  /// Gold granted by this showing, counted up on Home at the close.
  std::int32_t goldReward = 0;
  /// Tiles filled so far.
  std::int32_t soLuongQua = 0;
  bool isChest = false;
  /// The screw treasure's level (false: the special treasure's).
  bool zidud = true;
  std::int32_t indexGift = 0;
  /// Several levels were reached in one run, listed here (0-based).
  bool nhieuQua = false;
  std::vector<std::int32_t> listNhieuQua;
  /// The card pack to open at the close; none when the showing has none.
  std::optional<RewardChestType> packType;

  /// Shows the run's levels: one plain or chest level, or several.
  void ShowRun(TreasureKind kind, const TreasureRun& run);
  void Btn_claim();
  void Btn_close();
  /// Seconds after which a popup left alone closes itself.
  static constexpr float kAutoCloseSeconds = 10;

 private:
  void SetUpReward(RewardChestType type, std::int32_t timeLive);
  engine::Routine ie_activeButtonClose();
  engine::Routine ie_Start();
  engine::Routine ie_runNhanQua();
  void Finish();
  std::int32_t shownAt_ = 0;
};

/// The popup, hidden, over `parent`.
PopupEarnBigEvent& BuildPopupEarnBigEvent(engine::Context& context, engine::Transform& parent);

}  // namespace game
