/*
 * Shows a timed gift of unlimited lives and grants it when the player collects it. ShowBonus loads
 * the length in seconds into bonusTime, pops the heart in and holds the Collect button back for a
 * moment. That button runs the Close routine, which flies the heart to the lives counter, then
 * grants, records and saves the gift, and hides the popup. Close pays from the stored bonusTime,
 * so ShowBonus has to run first.
 */
#include "game/ui/popups/popup_daily_free_heart_ui.h"

#include <string>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/analytics/analytics_service.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/progression/daily_bonus_manager.h"
#include "game/server/profile_manager.h"
#include "game/ui/form_home.h"
#include "game/ui/game_helper.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_icons.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_panel.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/ui_manager.h"

namespace game {

void PopupDailyFreeHeartUI::ShowBonus() {
  const DailyBonusManager* bonus = DailyBonusManager::instance.get();
  // Falls back to 0 seconds when the manager or its model is absent. The field stays in seconds,
  // while the label and analytics take whole minutes: 1800 gives 30, and 90 is cut to 1.
  bonusTime = bonus && bonus->dailyFreeHeartModel ? bonus->dailyFreeHeartModel->bonusTime : 0;
  if (lblTime) lblTime->text = GameHelper::FormatHHMM2(bonusTime / 60);
  if (btnClose) btnClose->SetActive(false);
  if (engine::RectTransform* heart = heartBonusItem.get()) {
    // Scaled to zero before it is activated, so the heart doesn't flash at full size during the
    // 0.35 s delay. It finishes growing at about 0.65 s, well before the button returns at 1.7 s.
    heart->transform().SetLocalScale({0, 0, 1});
    heart->gameObject().SetActive(true);
    engine::DOScale(heart->transform(), 1.2f, 0.3f).SetEase(engine::Ease::OutBack).SetDelay(0.35f).SetUpdate(true);
  }
  engine::Ref<engine::GameObject> close = btnClose;
  context().tweens().DelayedCall(1.7f, [close] { if (close) close->SetActive(true); }).SetTarget(*this);
}

void PopupDailyFreeHeartUI::CloseAction() { StartRoutine(Close()); }

engine::Routine PopupDailyFreeHeartUI::Close() {
  // Hidden before the first wait, so a second tap can't start another routine and grant the gift
  // twice.
  if (btnClose) btnClose->SetActive(false);
  co_await engine::NextFrame{};
  if (engine::RectTransform* heart = heartBonusItem.get(); heart && targetLive) {
    engine::DOMove(heart->transform(), targetLive->transform().position(), 0.5f).SetUpdate(true);
    engine::DOScale(heart->transform(), 0.8f, 0.5f).SetEase(engine::Ease::OutBack).SetUpdate(true);
  }
  // Matches the 0.5 s flight, so the heart disappears on arrival. The wait also runs when there is
  // no heart or target to animate.
  co_await engine::WaitRealSeconds{0.5f};
  if (heartBonusItem) heartBonusItem->gameObject().SetActive(false);
  // Without live save data nothing is granted, marked or sent, yet the popup still closes below.
  if (SaveData* data = DataManager::LiveData()) {
    // The claimed mark and the added time are both set before SaveData, and the push to the server
    // comes after it. The level is reported counting from one, so a stored 0 is sent as "1".
    data->dailyHeartClaim = true;
    if (GameManager* central = GameManager::instance.get()) central->AddLive_tl(bonusTime);
    Analytics().Unlimitedlive_earn(std::to_string(data->level + 1), "daily_free_heart", std::to_string(bonusTime / 60));
    DataManager::instance->SaveData();
    ProfileManager::Ins(context()).PushDataToServer();
  }
  co_await engine::WaitRealSeconds{1};
  if (UIManager* shell = UIManager::instance.get(); shell && shell->formHome) shell->formHome->claimFreeDailyHeart = false;
  gameObject().SetActive(false);
}

namespace {

constexpr engine::Vec2 kPanelSize{300, 340};
constexpr engine::Vec2 kHeartSize{110, 110};
constexpr engine::Vec2 kTimeSize{240, 36};
constexpr engine::Vec2 kCollectSize{200, 60};
constexpr float kTopInset = 15;
constexpr float kBottomInset = 10;

}  // namespace

PopupDailyFreeHeartUI& BuildPopupDailyFreeHeart(engine::Context& context, engine::Transform& parent,
                                                engine::RectTransform& lives) {
  kit::PopupPanel frame = kit::AddPopupPanel(context, parent, "PopupDailyFreeHeart", "Free lives", kPanelSize);
  // The dimmer is added after the frame's own parts, so it must be moved to first place to lie
  // behind them.
  kit::AddDimmer(context, frame.root->transform()).transform().SetAsFirstSibling();
  auto& popup = frame.root->gameObject().AddComponent<PopupDailyFreeHeartUI>();
  // Top down: the heart, how long it lasts, Collect at the foot.
  const kit::Column content =
      kit::AsColumn(*frame.content, {.padding = {0, 0, kTopInset, kBottomInset}, .size = kit::StackSize::Placed});
  // The heart flies to the lives counter when taken: it sits in a slot of its own, which the column places.
  engine::Transform& slot = kit::AddRect(context, "HeartSlot", content, kit::Sized(kHeartSize)).transform();
  popup.heartBonusItem =
      &kit::AddImage(context, "Heart", slot, kit::Sized(kHeartSize), kit::IconSprite(kit::IconKind::Life)).rectTransform();
  popup.lblTime = &kit::AddLabel(context, "Time", content, kit::Sized(kTimeSize), "", kit::type::kHeading);
  kit::AddSpring(context, content);
  kit::KitButton close = kit::AddButton(
      context, content, {"Close", "Collect", kit::ButtonStyle::Primary, kit::ButtonBadge::None, 0, kit::Sized(kCollectSize)});
  // Collect is the button that ShowBonus and Close hide and show; the frame's own close button
  // plays no part in the flow.
  popup.btnClose = &close.button->gameObject();
  popup.targetLive = &lives;
  engine::Ref<PopupDailyFreeHeartUI> owner = &popup;
  close.button->onClick.AddListener([owner] { if (owner) owner->CloseAction(); });
  // The gift is taken through its own button.
  frame.closeButton->gameObject().SetActive(false);
  frame.root->gameObject().SetActive(false);
  return popup;
}

}  // namespace game
