#pragma once
// The album, Home's collection tab: the 15 categories with their progress,
// rewards and new-card badges, the total out of 135, the season's time left,
// the grand prize of the phase, the star-chest button with its dot, and the
// collection tutorial whose first close gives a free pack.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"
#include "game/progression/card_catalogue.h"

namespace game {

class PopupCardStar;
class PopupTutorialPass;
class PopupCategoryCard;
class PopupOpenCard;

/// One category row of the album.
class UI_Card_Category final : public engine::Component {
 public:
  /// The category shown (the design's `id`, which would hide the object's own id).
  std::int32_t category = 0;
  engine::Ref<engine::UiText> txt_name;
  engine::Ref<engine::UiText> txt_progress;
  engine::Ref<engine::UiImage> img_progress;
  engine::Ref<engine::UiImage> img_bg;
  /// Child 0 shows the first-phase reward, child 1 the second-phase one.
  engine::Ref<engine::RectTransform> parentReward;
  engine::Ref<engine::GameObject> obj_done;
  engine::Ref<engine::GameObject> obj_progress;
  engine::Ref<engine::GameObject> obj_notiNewCard;
  engine::Ref<engine::UiText> txt_numNewCard;
  /// The detail it opens.
  engine::Ref<PopupCategoryCard> popupCategoryCard;

  void Btn_ShowDetailCategory();
  /// Name and artwork from the category's model.
  void ReloadUI();
  /// The badge with the number of owned cards not seen yet; hidden at 0.
  void ShowNotWatchedCard(std::int32_t count);
};

class PopupCardCollecton final : public engine::Component {
 public:
  /// The star bank from which the chest dot shows.
  static constexpr std::int32_t kStarsForChest = 100;

  std::array<engine::Ref<UI_Card_Category>, kCardCategories> uI_Card_Categories;
  engine::Ref<engine::UiText> txt_progressAll;
  engine::Ref<engine::UiImage> img_progressAll;
  engine::Ref<engine::UiText> txt_time;
  engine::Ref<engine::RectTransform> ScrollViewTrans;
  engine::Ref<engine::GameObject> obj_lock;
  engine::Ref<engine::GameObject> obj_unlock;
  engine::Ref<engine::GameObject> obj_notiChest;
  std::vector<engine::Ref<engine::UiText>> txt_golds;
  std::vector<engine::Ref<engine::UiText>> txt_boosters;
  engine::Ref<engine::GameObject> obj_pha1;
  engine::Ref<engine::GameObject> obj_pha2;
  engine::Ref<engine::GameObject> obj_progress;
  engine::Ref<engine::GameObject> obj_done;
  /// The collection tutorial, shown on the first visit and from the help button.
  engine::Ref<PopupTutorialPass> popupTutorial;
  /// The star chests and the pack popup it hands the first-visit gift to.
  engine::Ref<PopupCardStar> popupCardStar;
  engine::Ref<PopupOpenCard> popupOpenCard;

  /// Draws the album.
  void Open();
  void CheckWatchedCard();
  void CheckNotiStarChest();
  /// The season's time left.
  void ShowTimeLeft(std::int32_t seconds);
  void Btn_openCardStar();
  void Btn_openCollectionTutorial();
  /// The tutorial's close: the first time from the open level, the free 4-card pack.
  void Btn_closeCollectionTutorial();
  /// Rows scrolled out of the list's view take no touches.
  void LateUpdate() override;

 private:
  engine::Routine ie_lanDauMoThe();
  bool firstVisitRunning_ = false;
};

/// Builds the album on `panel` (the collection tab's panel of Home).
PopupCardCollecton& BuildCardCollection(engine::Context& context, engine::RectTransform& panel);
/// The collection tutorial, hidden, over `parent`: its close gives the first-visit gift.
void PlaceCollectionTutorial(engine::Context& context, engine::Transform& parent, PopupCardCollecton& album);

}  // namespace game
