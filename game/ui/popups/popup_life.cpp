#include "game/ui/popups/popup_life.h"

#include <string>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/analytics/analytics_service.h"
#include "game/core/data_manager.h"
#include "game/core/game_const.h"
#include "game/core/game_manager.h"
#include "game/core/haptics_service.h"
#include "game/core/save_data.h"
#include "game/core/sound_service.h"
#include "game/ui/form_home_2.h"
#include "game/ui/game_helper.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_icons.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_panel.h"
#include "game/ui/popups/popup_interaction_ui.h"

namespace game {
namespace {

void Click() {
  Sound().PlaySound(SOUND_TYPE::UI_CLICK);
  Haptics().TriggerVibrate();
}

void Set(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

void Refilled(SaveData& data) {
  data.life = data.maxLive;
  if (GameManager* central = GameManager::instance.get()) central->StopCountFillLife();
}

}  // namespace

void Popup_Life::OnEnable() {
  SaveData* data = DataManager::LiveData();
  GameManager* central = GameManager::instance.get();
  if (!data || !central || !central->InternetTimeKnown()) return;
  const std::int32_t today = GameConst::DayNumber(central->GetTimeLocal());
  if (today > data->dayFreeLive) {
    data->dayFreeLive = today;
    data->freeFillLiveToday = false;
  }
}

void Popup_Life::Update() {
  const SaveData* data = DataManager::LiveData();
  if (!data) return;
  if (txt_countLive) txt_countLive->text = std::to_string(data->life);
  if (txt_plus1) txt_plus1->text = "+" + std::to_string(data->maxLive);
  const bool full = data->life >= data->maxLive;
  Set(obj_clock, !full);
  Set(obj_FullLife, full);
  if (full) {
    Set(obj_noFullHasButton, false);
    Set(obj_nofullClock, false);
    return;
  }
  if (txt_time) txt_time->text = GameHelper::FormatTimeMMSS(data->timeCountFillHeart);
  const bool none = data->life <= 0;
  Set(obj_noFullHasButton, none);
  Set(obj_nofullClock, !none);
  Set(obj_buttonFree, none && !data->freeFillLiveToday);
  Set(obj_buttonNormal, none && data->freeFillLiveToday);
}

void Popup_Life::Open(const char* place) {
  gameObject().SetActive(true);
  if (auto* interaction = gameObject().GetComponent<PopupInteractionUI>()) interaction->SetPopupPlace(place);
}

void Popup_Life::Btn_FillLive() {
  SaveData* data = DataManager::LiveData();
  GameManager* central = GameManager::instance.get();
  Click();
  Analytics().button_press("btn_fill_live_gold", "scene_live", "gameplay");
  if (!data || !central) return;
  FormHome_2* bar = HomeMenuBar();
  if (data->gold < kRefillPrice) {
    if (bar) bar->Btn_shop();
    gameObject().SetActive(false);
    return;
  }
  central->ChangeGold(-kRefillPrice, "live", "fill_live");
  if (bar) bar->TweenGold(data->gold + kRefillPrice, data->gold);
  Refilled(*data);
}

void Popup_Life::Btn_fillFree() {
  SaveData* data = DataManager::LiveData();
  Click();
  if (!data || data->freeFillLiveToday) return;
  data->freeFillLiveToday = true;
  Refilled(*data);
}

void Popup_Life::Btn_Close() {
  Click();
  gameObject().SetActive(false);
}

Popup_Life& BuildPopupLife(engine::Context& context, engine::Transform& parent) {
  kit::PopupPanel frame = kit::AddPopupPanel(context, parent, "Popup_Life", "Lives", {320, 380});
  kit::AddDimmer(context, frame.root->transform()).transform().SetAsFirstSibling();
  engine::GameObject& root = frame.root->gameObject();
  // The day's check runs each time it is shown, not when it is built.
  root.SetActive(false);
  auto& popup = root.AddComponent<Popup_Life>();
  root.AddComponent<PopupInteractionUI>();
  engine::Transform& content = frame.content->transform();
  kit::AddImage(context, "Heart", content, {{0.5f, 1}, {0, -60}, {100, 100}}, kit::IconSprite(kit::IconKind::Life));
  popup.txt_countLive = &kit::AddLabel(context, "Lives", content, {{0.5f, 1}, {0, -60}, {60, 40}}, "",
                                       kit::type::kTitle, kit::palette::kTextLight);
  popup.txt_plus1 = &kit::AddLabel(context, "Max", content, {{0.5f, 1}, {80, -60}, {60, 30}}, "", kit::type::kBody);
  popup.obj_FullLife = &kit::AddLabel(context, "Full", content, {{0.5f, 0.5f}, {0, -20}, {260, 36}}, "Your lives are full",
                                      kit::type::kHeading)
                            .gameObject();
  engine::RectTransform& clock = kit::AddRect(context, "Clock", content, {{0.5f, 0.5f}, {0, -10}, {260, 36}});
  popup.obj_clock = &clock.gameObject();
  kit::AddLabel(context, "Next", clock.transform(), {{0, 0.5f}, {70, 0}, {140, 30}}, "Next life in", kit::type::kBody);
  popup.txt_time = &kit::AddLabel(context, "Time", clock.transform(), {{1, 0.5f}, {-50, 0}, {90, 30}}, "",
                                  kit::type::kHeading);
  popup.obj_nofullClock = &kit::AddLabel(context, "Wait", content, {{0.5f, 0}, {0, 50}, {260, 30}},
                                         "Play on while lives come back", kit::type::kBody)
                               .gameObject();
  engine::RectTransform& refill = kit::AddRect(context, "Refill", content, {{0.5f, 0}, {0, 50}, {280, 64}});
  popup.obj_noFullHasButton = &refill.gameObject();
  engine::Ref<Popup_Life> owner = &popup;
  kit::KitButton gold = kit::AddButton(context, refill.transform(),
                                       {"Refill", "Refill", kit::ButtonStyle::Primary, kit::ButtonBadge::Price,
                                        Popup_Life::kRefillPrice, {{0.5f, 0.5f}, {0, 0}, {240, 60}}});
  gold.button->onClick.AddListener([owner] { if (owner) owner->Btn_FillLive(); });
  popup.obj_buttonNormal = &gold.button->gameObject();
  kit::KitButton free = kit::AddButton(context, refill.transform(),
                                       {"RefillFree", "Refill free", kit::ButtonStyle::Secondary, kit::ButtonBadge::None,
                                        0, {{0.5f, 0.5f}, {0, 0}, {240, 60}}});
  free.button->onClick.AddListener([owner] { if (owner) owner->Btn_fillFree(); });
  popup.obj_buttonFree = &free.button->gameObject();
  frame.closeButton->onClick.AddListener([owner] { if (owner) owner->Btn_Close(); });
  root.SetActive(false);
  return popup;
}

}  // namespace game
