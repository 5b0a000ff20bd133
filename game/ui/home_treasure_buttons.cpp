// Home's weekly treasure buttons: the treasure of the day's part of the week,
// faded in at the arrival, swapped when that part ends, and gone offline;
// each dressed with its time, progress and reward, opening its track popup.

#include "game/ui/home_treasures.h"

#include <string>
#include <utility>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/analytics/firebase_manager.h"
#include "game/core/game_manager.h"
#include "game/events/balloon_rise_manager.h"
#include "game/core/haptics_service.h"
#include "game/core/sound_service.h"
#include "game/events/big_event_treasure_manager.h"
#include "game/store/offers/show_pack_session_start.h"
#include "game/ui/form_home.h"
#include "game/ui/form_home_2.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_icons.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/rounded_box.h"
#include "game/ui/popups/load_popup_home_manager.h"
#include "game/ui/popups/popup_type_name.h"
#include "game/ui/treasures/popup_earn_big_event.h"
#include "game/ui/treasures/popup_endless_treasure.h"
#include "game/ui/treasures/popup_treasure_track.h"
#include "game/ui/treasures/treasure_home_button.h"
#include "game/ui/treasures/x2show.h"
#include "game/ui/views/space_mission_player_ui.h"

namespace game {
namespace {

namespace p = kit::palette;

constexpr float kTreasureFadeSeconds = 0.4f;
// Where the points badge pops up before it flies into the button.
constexpr engine::Vec2 kBadgeStart{96, 0};

template <class T>
void Register(LoadPopupHomeManager& registry, T& popup) {
  registry.popupConfigModels.push_back({FullTypeName<T>(), &popup.gameObject()});
}

// Under the button's name its time over its progress ("Locked" or "Complete" in its place), the reward on its
// corner.
TreasureHomeButton& DressTreasureButton(engine::Context& context, engine::GameObject& button, TreasureKind kind,
                                        PopupEarnBigEvent& reward) {
  TreasureHomeButton& view = kind == TreasureKind::Zidud ? static_cast<TreasureHomeButton&>(button.AddComponent<Btn_zidudTreasure>())
                                                         : button.AddComponent<Btn_specialTreasure>();
  view.popupReward = &reward;
  engine::Transform& t = button.transform();
  const kit::IconButtonBar state = kit::AddIconButtonBar(context, button, "Time");
  view.obj_unlock = state.shown;
  view.txt_time = state.text;
  view.img_process = state.fill;
  const engine::Vec2 line = state.line->sizeDelta();
  view.obj_lock = &kit::AddLabel(context, "Locked", state.line->transform(), kit::Sized(line), kit::Term(context, "locked"),
                                 kit::type::kMinimum, p::kTextLight).gameObject();
  view.obj_winAll = &kit::AddLabel(context, "Complete", state.line->transform(), kit::Sized(line),
                                   kit::Term(context, "complete"), kit::type::kMinimum, p::kGold).gameObject();
  engine::UiImage& icon = kit::AddImage(context, "Reward", t, {{1, 1}, {-2, -2}, {24, 24}}, kit::IconSprite(kit::IconKind::Chest));
  view.img_reward = &icon;
  view.img_target = &icon.rectTransform();
  kit::RoundedBox& badge = kit::AddBox(context, "Points", t, {{0.5f, 0.5f}, kBadgeStart, {64, 34}}, p::kGold, p::kGoldEdge, 17);
  view.txt_fx = &kit::AddLabel(context, "Count", badge.transform(), kit::Sized({58, 26}), "", kit::type::kBody, p::kTextLight);
  view.fx_badge = &badge.rectTransform();
  view.obj_animx2 = &kit::AddLabel(context, "Double", t, {{0.5f, 0.5f}, kBadgeStart + engine::Vec2{0, 28}, {40, 22}}, "x2",
                                   kit::type::kBody, p::kGreen).gameObject();
  badge.gameObject().SetActive(false);
  view.obj_animx2->SetActive(false);
  return view;
}

void Click() {
  Sound().PlaySound(SOUND_TYPE::UI_CLICK);
  Haptics().TriggerVibrate();
}

}  // namespace

void PlaceTreasures(engine::Context& context, engine::Transform& root, LoadPopupHomeManager& registry, FormHome& home,
                    FormHome_2& bar) {
  PopupEndlessTreasure& endless = BuildPopupEndlessTreasure(context, root);
  Register(registry, endless);
  // The week's chain ends with the week, even while it is open.
  if (GameManager* central = GameManager::instance.get())
    central->OnEndlessWeekEnded.Add(&endless, [&endless] { endless.gameObject().SetActive(false); });
  PopupEarnBigEvent& reward = BuildPopupEarnBigEvent(context, root);
  Register(registry, reward);
  home.popupEarnBigEvent = &reward;
  auto& zidud = static_cast<PopupZidudTreasure&>(BuildPopupTreasureTrack(context, root, TreasureKind::Zidud));
  auto& special = static_cast<PopupSpecialTreasure&>(BuildPopupTreasureTrack(context, root, TreasureKind::Special));
  Register(registry, zidud);
  Register(registry, special);
  home.popupZidudTreasure = &zidud;
  home.popupSpecialTreasure = &special;
  // Each play button tells which treasure a win scores for.
  for (const engine::Ref<engine::GameObject>& play : {bar.obj_btnPlayNormal, bar.obj_btnPlayHard, bar.obj_btnPlayVeryHard})
    if (play) AddTreasureBadges(context, *play);
  if (engine::GameObject* button = home.obj_btnZidudTreasure.get()) DressTreasureButton(context, *button, TreasureKind::Zidud, reward);
  if (engine::GameObject* button = home.obj_btnSpecialTreasure.get())
    DressTreasureButton(context, *button, TreasureKind::Special, reward);

  // The visit's greeting and the session rotation open the treasures by name; other names go on to the features
  // that own them.
  engine::Ref<FormHome> owner = &home;
  bar.openFeature = [owner, next = std::move(bar.openFeature)](std::string_view feature) {
    if (owner && (feature == "ZidudTreasure" || feature == "SpecialTreasure"))
      owner->OpenTreasureTrack(feature == "ZidudTreasure" ? TreasureKind::Zidud : TreasureKind::Special);
    else if (next)
      next(feature);
  };
  if (ShowPackSessionStart* rotation = bar.showPackSessionStart.get())
    rotation->treasurePopup = [owner](bool screw) -> engine::GameObject* {
      if (!owner) return nullptr;
      const engine::Ref<PopupTreasureTrack>& popup = screw ? owner->popupZidudTreasure : owner->popupSpecialTreasure;
      return popup ? &popup->gameObject() : nullptr;
    };
}

void FormHome::Btn_openZidudTreasure() {
  Click();
  OpenTreasureTrack(TreasureKind::Zidud);
}

void FormHome::Btn_openSpecialTreasure() {
  Click();
  OpenTreasureTrack(TreasureKind::Special);
}

void FormHome::OpenTreasureTrack(TreasureKind kind) {
  const bool zidud = kind == TreasureKind::Zidud;
  if (PopupTreasureTrack* other = (zidud ? popupSpecialTreasure : popupZidudTreasure).get()) other->gameObject().SetActive(false);
  PopupTreasureTrack* popup = (zidud ? popupZidudTreasure : popupSpecialTreasure).get();
  if (!popup) return;
  // Shown afresh: a showing reads the track again.
  popup->gameObject().SetActive(false);
  popup->gameObject().SetActive(true);
}

void FormHome::OnStart() {
  timeNow = GameManager::instance->GetTimeLocal();
  CheckDailyReward();
  CheckDailyReward2();
  CheckDailyChallengeNoti();
  if (BigEventTreasureManager* treasures = BigEventTreasureManager::ins.get(); treasures && !treasures->checkMotLan)
    treasures->CheckWhatEvent();
  // The button of the day shows at every level, before the treasures themselves run.
  showSpecial = BigEventTreasureManager::IsSpecialTreasureDay(timeNow.dayOfWeek());
  showZidud = !showSpecial;
  ShowTreasureButtons();
  // Before its start-up has loaded the season the ladder has nothing to start.
  if (BalloonRiseManager* ladder = BalloonRiseManager::instance.get(); ladder && ladder->balloonRiseSaveModel)
    ladder->CheckEventStart();
  if (FirebaseManager* analytics = FirebaseManager::Ins.get()) analytics->CheckAppsFlyer();
  OpenKeptCardPacks();
  arrivalChecked = true;
}

void FormHome::SwapTreasureButtons(bool screwTreasureEnded) {
  // Told which part ended rather than flipped: a part may report its end more than once.
  showZidud = !screwTreasureEnded;
  showSpecial = screwTreasureEnded;
  ShowTreasureButtons();
}

void FormHome::ShowTreasureButtons() {
  for (const auto& [button, shown] : {std::pair{obj_btnZidudTreasure, showZidud}, {obj_btnSpecialTreasure, showSpecial}}) {
    engine::GameObject* object = button.get();
    if (!object) continue;
    object->SetActive(shown);
    engine::CanvasGroup* group = object->GetComponent<engine::CanvasGroup>();
    if (!shown || !group) continue;
    group->alpha = 0;
    FadeGroup(context(), *group, 1, kTreasureFadeSeconds);
  }
}

void FormHome::Update() {
  HideInforOnTouch();
  const bool online = FormHome_2::Online();
  for (const auto& [button, shown] : {std::pair{obj_btnZidudTreasure, showZidud}, {obj_btnSpecialTreasure, showSpecial}}) {
    engine::GameObject* object = button.get();
    if (object && (!online || shown)) object->SetActive(online);
  }
}

}  // namespace game
