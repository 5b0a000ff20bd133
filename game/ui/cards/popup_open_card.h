#pragma once
// The pack-opening popup of Home: the pack flies in, the player taps it open,
// its cards fly to their slots and turn (new ones last, with a flourish);
// on close new cards vanish and each duplicate sends its stars to the chest
// button. Closing hands the pack back to the collection, which opens the
// next one queued or checks for completions.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_manager.h"
#include "game/progression/reward_chest_type.h"
#include "game/ui/cards/card_view.h"

namespace game {

class LoadPopupHomeManager;

/// One card of the pack on screen: its view, and whether its face is turned.
class AnimCardOpen final : public engine::Component {
 public:
  CardView view;
  /// The back shown until the card turns.
  engine::Ref<engine::UiImage> back;
  /// Star rating of the card shown.
  std::int32_t star = 0;
  /// The face is turned up.
  bool hasBack = false;

  /// Shows a card: name, art, rating, and the new-card tag when new.
  void SetCard(std::int32_t card, bool isNew);
  /// Face down again, hidden, its tag off.
  void Reset();
  /// Shows the face (or the back).
  void ShowFace(bool face);
  bool isNew() const;
};

class PopupOpenCard final : public engine::Component {
 public:
  /// Most cards a pack holds.
  static constexpr std::int32_t kMaxCards = 6;
  /// The card slots of each layout row (0..3), in card order, from the popup's centre.
  static const std::array<std::vector<engine::Vec2>, 4>& posPacks();

  /// The pack's body, its open button and the hints.
  engine::Ref<engine::RectTransform> anim_pack_down;
  engine::Ref<engine::UiImage> packImage;
  engine::Ref<engine::GameObject> obj_buttonOpen;
  engine::Ref<engine::RectTransform> title_trans;
  engine::Ref<engine::RectTransform> txtTapToOpen_trans;
  engine::Ref<engine::GameObject> obj_buttonClose;
  engine::Ref<engine::RectTransform> txtTapToClose_trans;
  engine::Ref<engine::GameObject> obj_skip;
  /// Title 0 (a pack), title 1 (the album's first-visit gift).
  std::array<engine::Ref<engine::GameObject>, 2> obj_title;
  /// The card views, one per card place.
  std::vector<engine::Ref<AnimCardOpen>> animCardOpens;
  /// Per card: the star that flies to the chest and its "+n" label.
  std::vector<engine::Ref<engine::RectTransform>> stars;
  std::vector<engine::Ref<engine::UiText>> txt_stars;
  /// Where the stars fly: the star-chest button.
  engine::Ref<engine::RectTransform> chestTrans;

  /// Cards and layout row of the pack on screen, and the cards drawn for it.
  std::int32_t soThe = 0;
  std::int32_t indexPos = 0;
  std::vector<std::int32_t> idChoose;
  /// Placement label of the pack on screen, for analytics.
  std::string placeOpen;
  /// The close button was used for the pack on screen.
  bool closed = false;
  /// Stars already sent during this close.
  std::int32_t coutDelay = 0;

  /// Opens a pack on the popup, which the caller has shown: draws it (saved before anything shows) and flies it in.
  void FlyPack(RewardChestType packType, const engine::RectTransform* packTrans, const std::string& place);
  void Btn_OpenPack();
  void Btn_skip();
  void Btn_close();
  /// Shows the popup (the queue contract's first step).
  void Show();

 private:
  void Reset();
  engine::Vec2 SlotOf(std::int32_t i) const;
  engine::Routine ie_FlyPack();
  engine::Routine ie_animOpenPack();
  engine::Routine ie_RotateCard(AnimCardOpen& card, bool isNew, float wait);
  engine::Routine ie_waitClaim();
  engine::Routine ie_flyStar(engine::Vec2 at, std::int32_t i, std::int32_t points);
  void MoveTo(engine::RectTransform& rect, engine::Vec2 to, float seconds, engine::Ease ease);
  void ScaleTo(engine::Transform& t, float to, float seconds, engine::Ease ease, float delay = 0);
  /// A hint or title shown by growing from nothing, or hidden by shrinking to it.
  void Pop(engine::RectTransform* rect, bool in, float seconds, engine::Ease ease);
  static void Hide(engine::RectTransform* rect);
  static void ShowNow(engine::RectTransform* rect);

  std::vector<engine::Tween> tweens_;
};

/// Builds the popup, inactive, under `parent` and registers it in Home's popup registry.
PopupOpenCard& PlacePopupOpenCard(engine::Context& context, engine::Transform& parent, LoadPopupHomeManager& registry);

}  // namespace game
