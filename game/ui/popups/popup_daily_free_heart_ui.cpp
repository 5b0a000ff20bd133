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
#include "game/ui/ui_manager.h"

namespace game {

void PopupDailyFreeHeartUI::ShowBonus() {
  const DailyBonusManager* bonus = DailyBonusManager::instance.get();
  bonusTime = bonus && bonus->dailyFreeHeartModel ? bonus->dailyFreeHeartModel->bonusTime : 0;
  if (lblTime) lblTime->text = GameHelper::FormatHHMM2(bonusTime / 60);
  if (btnClose) btnClose->SetActive(false);
  if (engine::RectTransform* heart = heartBonusItem.get()) {
    heart->transform().SetLocalScale({0, 0, 1});
    heart->gameObject().SetActive(true);
    engine::DOScale(heart->transform(), 1.2f, 0.3f).SetEase(engine::Ease::OutBack).SetDelay(0.35f).SetUpdate(true);
  }
  engine::Ref<engine::GameObject> close = btnClose;
  context().tweens().DelayedCall(1.7f, [close] { if (close) close->SetActive(true); }).SetTarget(*this);
}

void PopupDailyFreeHeartUI::CloseAction() { StartRoutine(Close()); }

engine::Routine PopupDailyFreeHeartUI::Close() {
  if (btnClose) btnClose->SetActive(false);
  co_await engine::NextFrame{};
  if (engine::RectTransform* heart = heartBonusItem.get(); heart && targetLive) {
    engine::DOMove(heart->transform(), targetLive->transform().position(), 0.5f).SetUpdate(true);
    engine::DOScale(heart->transform(), 0.8f, 0.5f).SetEase(engine::Ease::OutBack).SetUpdate(true);
  }
  co_await engine::WaitRealSeconds{0.5f};
  if (heartBonusItem) heartBonusItem->gameObject().SetActive(false);
  if (SaveData* data = DataManager::LiveData()) {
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

PopupDailyFreeHeartUI& BuildPopupDailyFreeHeart(engine::Context& context, engine::Transform& parent,
                                                engine::RectTransform& lives) {
  kit::PopupPanel frame = kit::AddPopupPanel(context, parent, "PopupDailyFreeHeart", "Free lives", {300, 340});
  kit::AddDimmer(context, frame.root->transform()).transform().SetAsFirstSibling();
  auto& popup = frame.root->gameObject().AddComponent<PopupDailyFreeHeartUI>();
  engine::Transform& content = frame.content->transform();
  popup.heartBonusItem = &kit::AddImage(context, "Heart", content, {{0.5f, 1}, {0, -70}, {110, 110}},
                                        kit::IconSprite(kit::IconKind::Life))
                              .rectTransform();
  popup.lblTime = &kit::AddLabel(context, "Time", content, {{0.5f, 0.5f}, {0, -20}, {240, 36}}, "", kit::type::kHeading);
  kit::KitButton close = kit::AddButton(
      context, content, {"Close", "Collect", kit::ButtonStyle::Primary, kit::ButtonBadge::None, 0, {{0.5f, 0}, {0, 40}, {200, 60}}});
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
