#pragma once
// The category detail: a category's 9 cards (owned ones face up with a tag
// on those not seen yet, missing ones as locked backs), its progress and its
// reward, paging round the 15 categories, and a tapped card zoomed.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/tween/tween_manager.h"
#include "game/progression/card_catalogue.h"
#include "game/ui/cards/card_view.h"

namespace game {

class BonusItemUI;
class LoadPopupHomeManager;
class PopupCategoryCard;
class PopupCardCollecton;

/// One card of a category frame.
class UI_card final : public engine::Component {
 public:
  /// The owned look (the part that zooms) and the locked one.
  CardView view;
  engine::Ref<engine::GameObject> obj_lock;
  engine::Ref<engine::GameObject> obj_unlock;
  engine::Ref<engine::UiText> txt_nameCard2;
  /// The locked look's rating.
  std::array<engine::Ref<engine::GameObject>, kStarTiers> obj_star_lock;
  engine::Ref<PopupCategoryCard> popupCategoryCard;
  /// The card shown.
  std::int32_t card = 0;

  void ShowStar(std::int32_t stars);
  void Btn_ZoomCard();
};

/// The frame that shows one category's cards.
class FrameDetailCollection final : public engine::Component {
 public:
  /// The category shown (the design's `id`, which would hide the object's own id).
  std::int32_t category = 0;
  engine::Ref<engine::UiText> lblName;
  std::array<engine::Ref<UI_card>, kCardsPerCategory> uI_Cards;
  engine::Ref<PopupCategoryCard> popupCategoryCard;
  engine::Ref<engine::UiText> txt_progress;
  engine::Ref<engine::UiImage> img_progress;
  /// The category's reward in the current phase.
  engine::Ref<BonusItemUI> reward;
  engine::Ref<engine::GameObject> obj_done;
  engine::Ref<engine::GameObject> obj_progress;
  /// The new-card tags of the category shown are set and its cards marked seen.
  bool checkedNew = false;

  /// Progress, done mark and the phase's reward.
  void SetUp();
  /// The cards: names and ratings for all, faces for the owned ones.
  void LoadUI();
  void Btn_Close();
};

class PopupCategoryCard final : public engine::Component {
 public:
  std::int32_t indexCategory = 0;
  engine::Ref<FrameDetailCollection> frameDetailCollection;
  engine::Ref<engine::UiText> txt_index;
  engine::Ref<engine::GameObject> obj_index;
  /// The zoom: its dark background, its close button and the card shown big.
  engine::Ref<engine::UiImage> img_bg_ZoomCard;
  engine::Ref<engine::GameObject> obj_closeZoomCard;
  CardView zoomCard;
  engine::Ref<UI_card> parentCurrentCard;
  bool closingZoom = false;
  /// The album, whose badges drop the cards just seen when this closes.
  engine::Ref<PopupCardCollecton> popupCardCollecton;

  /// Shows category `c`: its new cards tagged, then marked seen.
  void Open(std::int32_t c);
  void UpdateIndex(std::int32_t c);
  void SetUpFrame(std::int32_t c);
  void NextAction();
  void PrevAction();
  void Btn_close();
  /// Zooms a card of the frame.
  void ZoomCard(UI_card& card);
  void Btn_closeZoomCard();

 private:
  std::vector<engine::Tween> zoomTweens_;
};

/// Builds the detail, inactive, under `parent` and registers it in Home's popup registry.
PopupCategoryCard& PlacePopupCategoryCard(engine::Context& context, engine::Transform& parent,
                                          LoadPopupHomeManager& registry);

}  // namespace game
