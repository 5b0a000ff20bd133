/*
 * Shows one completed category and claims its reward on a tap. Open stores the category, fills in
 * the art, name and reward, and starts the pop-in together with a timer. Btn_close ignores taps
 * until that timer has set canClose, then hides the popup, claims the stored category and lets
 * Home's gold counter run up. The builder creates the widgets once with the values of category 0
 * and leaves the object inactive, so each Open refills the same popup.
 */
#include "game/ui/cards/popup_category_complete.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/data_manager.h"
#include "game/core/haptics_service.h"
#include "game/core/save_data.h"
#include "game/core/sound_service.h"
#include "game/progression/collection_manager.h"
#include "game/ui/cards/card_sprites.h"
#include "game/ui/cards/press_feedback.h"
#include "game/ui/cards/reward_look.h"
#include "game/ui/form_home_2.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_panel.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/popups/load_popup_home_manager.h"
#include "game/ui/popups/popup_type_name.h"
#include "game/ui/views/bonus_item_asset_data.h"
#include "game/ui/views/bonus_item_ui.h"

namespace game {
namespace {

constexpr engine::Vec2 kPanelSize{320, 440};
constexpr engine::Vec2 kArtSize{120, 168};

}  // namespace

void PopupCategoryComplete::Open(std::int32_t category) {
  canClose = false;
  // Kept for Btn_close, which claims this category later.
  _index = category;
  const CollectionManager* cards = CollectionManager::ins.get();
  const SaveData* data = DataManager::LiveData();
  if (categoryArt) categoryArt->sprite = CategorySprite(category);
  if (const CardCollectionTypeModel* model = cards ? cards->catalogue.GetCardData(category) : nullptr;
      model && categoryName)
    categoryName->text = model->name;
  // Without a save the reward of phase 0 is shown.
  const BonusItems prize = CollectionManager::CategoryReward(category, data ? data->collectionPhase : 0);
  if (BonusItemUI* look = reward.get())
    if (const BonusItemAssetModel* kind = BonusItemAssetData::Default().GetItemWithType(prize.bonusItemTypes))
      look->SetItemData(prize, *kind);
  // The art, name and reward are set first, so the popup does not appear with those of the
  // category before.
  gameObject().SetActive(true);
  Anim();
}

void PopupCategoryComplete::Anim() {
  for (std::size_t i = 0; i < transAnim.size(); ++i) {
    if (!transAnim[i]) continue;
    engine::Transform& t = transAnim[i]->transform();
    // Back to zero on each Open, since the same objects were left at full scale by the last
    // pop-in.
    t.SetLocalScale({0, 0, 1});
    // The entries start 0.1 s apart. With the builder's four they start at 0.2, 0.3, 0.4 and 0.5
    // s, and the last one ends at 0.8 s, just before kWaitToClose (0.9 s) lets a tap through.
    engine::DOScale(t, 1, 0.3f).SetEase(engine::Ease::OutBack).SetDelay(0.2f + 0.1f * static_cast<float>(i));
  }
  StartRoutine(ie_waitToClose());
}

engine::Routine PopupCategoryComplete::ie_waitToClose() {
  co_await engine::WaitSeconds{kWaitToClose};
  canClose = true;
}

void PopupCategoryComplete::Btn_close() {
  if (!canClose) return;
  // Cleared at the first accepted tap, so a second one cannot claim the same category again.
  canClose = false;
  PressFeedback();
  // Hidden before the claim, not after: if the claim opens this popup for the next category, a
  // later SetActive(false) would close it again.
  gameObject().SetActive(false);
  SaveData* data = DataManager::LiveData();
  // Read before the claim changes the balance; it is where the counter starts.
  const std::int32_t goldBefore = data ? data->gold : 0;
  // The claim goes on to the next completion, the grand prize or the end.
  if (CollectionManager* cards = CollectionManager::ins.get()) cards->ClaimCategory(_index);
  // The data pointer is the live save, so its gold is now the balance after the claim. A reward
  // without gold leaves both values equal and the counter still.
  if (FormHome_2* bar = HomeMenuBar(); bar && data && data->gold != goldBefore) bar->TweenGold(goldBefore, data->gold);
}

PopupCategoryComplete& PlacePopupCategoryComplete(engine::Context& ctx, engine::Transform& parent,
                                                  LoadPopupHomeManager& registry) {
  kit::PopupPanel frame =
      kit::AddPopupPanel(ctx, parent, "PopupCategoryComplete", kit::Term(ctx, "cards_category_complete"), kPanelSize);
  // First sibling, so the dimmer is drawn behind the rest of the panel.
  kit::AddDimmer(ctx, frame.root->transform()).transform().SetAsFirstSibling();
  // The claim is the way out of this popup, so the panel's own close button is not offered.
  frame.closeButton->gameObject().SetActive(false);
  engine::GameObject& object = frame.root->gameObject();
  auto& popup = object.AddComponent<PopupCategoryComplete>();
  engine::Ref<PopupCategoryComplete> self = &popup;
  kit::Column column =
      kit::AsColumn(*frame.content, {.spacing = 8, .padding = {0, 0, 10, 12}, .size = kit::StackSize::Placed});
  engine::UiImage& art = kit::AddImage(ctx, "Art", column, kit::Sized(kArtSize), CategorySprite(0));
  popup.categoryArt = &art;
  popup.categoryName = &kit::AddLabel(ctx, "Name", column, kit::Sized({260, 32}), "", kit::type::kHeading);
  popup.reward = &AddRewardLook(ctx, column, "Reward", CollectionManager::CategoryReward(0, 0), {84, 84});
  kit::AddSpring(ctx, column);
  engine::UiText& hint = kit::AddLabel(ctx, "TapToClaim", column, kit::Sized({260, 28}),
                                       kit::Term(ctx, "cards_tap_to_claim"), kit::type::kBody, kit::palette::kInkSoft);
  for (engine::Component* popping : std::initializer_list<engine::Component*>{&art, popup.categoryName.get(), &hint})
    popup.transAnim.push_back(popping->gameObject().GetComponent<engine::RectTransform>());
  // The loop has pushed art, name and hint; index 2 puts the reward between the last two, giving
  // art, name, reward, hint. What scales is the rect of the reward's parent, not that of the
  // reward itself.
  popup.transAnim.insert(popup.transAnim.begin() + 2,
                         popup.reward->transform().parent()->gameObject().GetComponent<engine::RectTransform>());
  // A tap anywhere claims, once the popup has settled.
  engine::RectTransform& tap = kit::AddStretched(ctx, "Tap", frame.root->transform());
  tap.gameObject().AddComponent<engine::UiImage>().color = engine::Color::Clear();
  // The handler holds a Ref and tests it, so it does nothing once the popup is gone.
  tap.gameObject().AddComponent<engine::Button>().onClick.AddListener([self] {
    if (self) self->Btn_close();
  });
  object.SetActive(false);
  registry.popupConfigModels.push_back({FullTypeName<PopupCategoryComplete>(), &object});
  return popup;
}

}  // namespace game
