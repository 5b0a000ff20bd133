// Home's Dira Deror button: its dot while today's quest waits to be played,
// its clock to midnight (where the day's quest starts over), and the press
// that opens the quest's popup once trusted time is known.

#include "game/ui/home_lava_quest.h"

#include <string>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/procedural_sprites.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/events/lava_quest_steps.h"
#include "game/ui/form_home_2.h"
#include "game/ui/game_helper.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_style.h"
#include "game/ui/popups/load_popup_home_manager.h"
#include "game/ui/popups/popup_lava_quest.h"

namespace game {
namespace {

constexpr engine::Vec2 kMarkSize{16, 16};

// The button's clock: once a second the seconds to midnight by trusted time; at midnight the day resets.
class LavaQuestHomeClock final : public engine::Component {
 public:
  engine::Ref<FormHome_2> bar;

  void Update() override {
    sinceTick_ += context().time.unscaledDeltaTime;
    if (sinceTick_ < 1 && shown_) return;
    sinceTick_ = 0;
    GameManager* central = GameManager::instance.get();
    const SaveData* data = DataManager::LiveData();
    FormHome_2* menu = bar.get();
    if (!central || !data || !menu || !central->InternetTimeKnown()) return;
    shown_ = true;
    const std::int32_t left = SecondsToMidnight(central->GetTimeLocal());
    // A new day: the old one's quest is over.
    if (left > menu->timeLeftLavaQuest && menu->timeLeftLavaQuest > 0) central->CheckLavaQuest();
    menu->timeLeftLavaQuest = left;
    if (engine::UiText* clock = menu->txt_timeLeftLavaQuest.get()) clock->text = GameHelper::FormatTimeHHMMSS(left);
    kit::SetShown(menu->obj_notiLavaQuest,
                  !data->doneLavaQuestToday && !data->loseLavaQuestToday && !data->startSessionLava);
  }

 private:
  double sinceTick_ = 0;
  bool shown_ = false;
};

}  // namespace

void FormHome_2::Btn_openLavaQuest() {
  if (FeaturePressed(true)) OpenLavaQuestPopup();
}

void FormHome_2::OpenLavaQuestPopup() {
  if (PopupLavaQuest* popup = popupLavaQuest.get()) popup->gameObject().SetActive(true);
}

void PlaceHomeLavaQuest(engine::Context& ctx, engine::Transform& root, FormHome_2& bar, LoadPopupHomeManager& registry) {
  PopupLavaQuest& popup = BuildPopupLavaQuest(ctx, root, false);
  registry.popupConfigModels.push_back({FullTypeName<PopupLavaQuest>(), &popup.gameObject()});
  bar.popupLavaQuest = &popup;
  engine::GameObject* button = bar.obj_buttonLavaQuest.get();
  if (!button) return;
  engine::Transform& t = button->transform();
  engine::RectTransform& mark = kit::AddRect(ctx, "Noti", t, {{1, 1}, {-4, -4}, kMarkSize});
  mark.gameObject().AddComponent<engine::UiImage>(engine::sprites::kCircle).color = kit::palette::kClose;
  mark.gameObject().SetActive(false);
  bar.obj_notiLavaQuest = &mark.gameObject();
  bar.txt_timeLeftLavaQuest = &kit::AddIconButtonStatus(ctx, *button, "Time");
  button->AddComponent<LavaQuestHomeClock>().bar = &bar;
}

}  // namespace game
