/*
 * Shows one booster's panel at a time and offers two ways to use it: from stock, through the HUD's
 * ordinary booster buttons, or for a rewarded ad, which calls the HUD's use methods directly. Open
 * blocks the board and pauses the clock; Hide unblocks the board, and the clock restarts from
 * OnDisable. Booster numbers 0 to 3 index the tables here, so names, panels and handlers must keep
 * the same order. A waiting flag keeps a second ad from being requested before the first has
 * reported back.
 */
#include "game/ui/level/popup_booster_challenge.h"

#include <string>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/analytics/analytics_service.h"
#include "game/board/game_play.h"
#include "game/core/data_manager.h"
#include "game/core/save_data.h"
#include "game/store/ads_manager.h"
#include "game/ui/form_game_2.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_icons.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/kit/rounded_box.h"
#include "game/ui/level/booster_catalogue.h"
#include "game/ui/level/level_popup_frame.h"
#include "game/ui/views/feedback.h"

namespace game {
namespace {

constexpr const char* kPlacement = "popup_booster_challenge";

// By booster number: the ad button's name and the spend's name.
struct ChallengeBooster {
  // Sent as the ad's button name in the offer and click events as well as in the ad request, so
  // the three can be matched.
  const char* adButton;
  const char* spendName;
  const char* title;
};
// Indexed by booster number: 0 unscrew, 1 key, 2 undo, 3 hammer. Moving a row would send another
// booster's names and show its title.
constexpr ChallengeBooster kBoosters[kBoosterCount] = {
    {"unscrew_challenge", "unscrew_ads_challenge", "Unscrew"},
    {"key_challenge", "key_ads_challenge", "Extra hole"},
    {"undo_challenge", "undo_ads_challenge", "Undo"},
    {"hammer_challenge", "hammer_ads_challenge", "Hammer"},
};

// Guards the table lookups, which have no bounds check of their own.
bool Known(std::int32_t booster) { return booster >= 0 && booster < kBoosterCount; }

}  // namespace

// The array follows the booster numbers, not the order in which the fields are declared. An
// unknown number gives null, which callers treat as no panel.
engine::GameObject* PopupBoosterChallenge::Panel(std::int32_t booster) const {
  const engine::Ref<engine::GameObject>* panels[] = {&objUnscrew, &objKey, &objUndo, &objHammer};
  return Known(booster) ? panels[booster]->get() : nullptr;
}

// The panels are chosen before the popup is shown, so it does not appear with the previous
// booster's panel.
void PopupBoosterChallenge::Open(std::int32_t booster) {
  BlockLevelPlay(true);
  SetUp(booster);
  ShowLevelPopup(gameObject());
  PauseLevelClock(true);
}

// Activates the matching panel and deactivates the others. An unknown number leaves them all off
// and reports no offer. The stock is read again on each opening, since it may have changed since
// the last one.
void PopupBoosterChallenge::SetUp(std::int32_t booster) {
  for (std::int32_t b = 0; b < kBoosterCount; ++b)
    if (engine::GameObject* panel = Panel(b)) panel->SetActive(b == booster);
  CheckTichLuyBooster();
  if (Known(booster)) Analytics().ads_reward_offer(kPlacement, kBoosters[booster].adButton);
}

// Refreshes all four boosters, not just the visible one, so the buy popup can call it after a
// purchase without knowing which panel is up. Without save data the old values stay.
void PopupBoosterChallenge::CheckTichLuyBooster() {
  const SaveData* data = DataManager::LiveData();
  if (!data) return;
  CheckBooster(objTichLuyHammer.get(), objaddHammer.get(), txt_tlHammer.get(), data->tl_hammer);
  CheckBooster(objTichLuyUndo.get(), objAddUndo.get(), txt_tlUndo.get(), data->tl_undo);
  CheckBooster(objTichLuyUnscrew.get(), objAddUnscrew.get(), txt_tlUnscrew.get(), data->tl_unscrew);
  CheckBooster(objTichLuyKey.get(), objAddKey.get(), txt_tlKey.get(), data->tl_punching);
}

// The badge and the ad button exclude each other: a stock of 0 shows the ad button and hides the
// badge, a stock of 3 shows the badge with "3" and hides the ad button. Missing parts are skipped.
void PopupBoosterChallenge::CheckBooster(engine::GameObject* objTichLuy, engine::GameObject* objAdd,
                                         engine::UiText* txt_tichLuy, std::int32_t tichLuy) {
  if (objAdd) objAdd->SetActive(tichLuy == 0);
  if (objTichLuy) objTichLuy->SetActive(tichLuy > 0);
  if (txt_tichLuy) txt_tichLuy->text = std::to_string(tichLuy);
}

// Does not touch the clock: deactivating the object runs OnDisable, which restarts it.
void PopupBoosterChallenge::Hide() {
  gameObject().SetActive(false);
  BlockLevelPlay(false);
}

// Placed here rather than in Hide so that the clock also restarts when something else deactivates
// the popup.
void PopupBoosterChallenge::OnDisable() { PauseLevelClock(false); }

void PopupBoosterChallenge::Btn_close() {
  PlayClickFeedback();
  Hide();
}

// Takes nothing from the stock itself; it passes the press to the HUD's booster button.
void PopupBoosterChallenge::UseFromStock(std::int32_t booster) {
  SaveData* data = DataManager::LiveData();
  FormGame_2* hud = LevelHud();
  if (!data || !hud || !Known(booster)) return;
  // With stock the offer goes first; with none the level screen opens the buy popup over it.
  if (BoosterStock(*data, booster) > 0) Hide();
  switch (booster) {
    case FormGame_2::kUnscrew: hud->Btn_boosterUnZidud(true); break;
    case FormGame_2::kAddHole: hud->Btn_boosterPunching(true); break;
    case FormGame_2::kUndo: hud->Btn_Undo(true); break;
    default: hud->Btn_boosterHammer(true); break;
  }
}

// Presses are ignored while an ad is pending, so one wait cannot bring two uses.
void PopupBoosterChallenge::UseForAd(std::int32_t booster) {
  if (!Known(booster) || waitingAd_) return;
  PlayClickFeedback();
  AdsManager* ads = AdsManager::Ins.get();
  if (!ads) return;
  // Set before the request, because a callback that ran at once would otherwise have its reset
  // overwritten and the button would stay dead.
  waitingAd_ = true;
  engine::Ref<PopupBoosterChallenge> self = this;
  ads->ShowRewardedAd(
      kPlacement, kBoosters[booster].adButton,
      [self, booster] {
        if (self) self->AdFinished(booster);
      },
      [self] {
        // Runs when the ad ends without its reward, so the player can try again.
        if (self) self->waitingAd_ = false;
      });
  // Counted after the request has been made; a press ignored above, or made without an ads
  // manager, sends no click.
  Analytics().ads_reward_click(kPlacement, kBoosters[booster].adButton);
}

void PopupBoosterChallenge::AdFinished(std::int32_t booster) {
  // Cleared before the checks below, so an early return cannot leave the ad button locked.
  waitingAd_ = false;
  FormGame_2* hud = LevelHud();
  const SaveData* data = DataManager::LiveData();
  if (!hud || !data) return;
  // The ad pays for this one use: the stock is not touched.
  switch (booster) {
    case FormGame_2::kUnscrew:
      if (GamePlay* board = GamePlay::instance.get()) board->use_tl_unscrew = false;
      hud->UseUnscrew();
      break;
    case FormGame_2::kAddHole: hud->UseKey(); break;
    case FormGame_2::kUndo: hud->UseUndo(); break;
    default: hud->UseHammer(true); break;
  }
  // The saved level counts from 0, so a saved 4 is reported as "5".
  Analytics().booster_spend(kBoosters[booster].spendName, std::to_string(data->level + 1), data->isNextLevel);
  Hide();
}

namespace {

constexpr engine::Vec2 kPanelSize{300, 330};
constexpr engine::Vec2 kIconSize{80, 80};
constexpr engine::Vec2 kTitleSize{240, 30};
constexpr engine::Vec2 kBadgeSize{44, 30};
constexpr engine::Vec2 kButtonSize{200, 56};

// One row holds the fields the builder fills and the methods its two buttons call, so a single
// loop can lay out all four panels.
struct PanelRefs {
  engine::Ref<engine::GameObject> PopupBoosterChallenge::*panel;
  engine::Ref<engine::GameObject> PopupBoosterChallenge::*badge;
  engine::Ref<engine::GameObject> PopupBoosterChallenge::*ad;
  engine::Ref<engine::UiText> PopupBoosterChallenge::*label;
  void (PopupBoosterChallenge::*use)();
  void (PopupBoosterChallenge::*useForAd)();
};

// By booster number.
const PanelRefs kPanels[kBoosterCount] = {
    {&PopupBoosterChallenge::objUnscrew, &PopupBoosterChallenge::objTichLuyUnscrew,
     &PopupBoosterChallenge::objAddUnscrew, &PopupBoosterChallenge::txt_tlUnscrew, &PopupBoosterChallenge::Btn_Unscrew,
     &PopupBoosterChallenge::Btn_unscrewAds},
    {&PopupBoosterChallenge::objKey, &PopupBoosterChallenge::objTichLuyKey, &PopupBoosterChallenge::objAddKey,
     &PopupBoosterChallenge::txt_tlKey, &PopupBoosterChallenge::Btn_Key, &PopupBoosterChallenge::Btn_keyAds},
    {&PopupBoosterChallenge::objUndo, &PopupBoosterChallenge::objTichLuyUndo, &PopupBoosterChallenge::objAddUndo,
     &PopupBoosterChallenge::txt_tlUndo, &PopupBoosterChallenge::Btn_Undo, &PopupBoosterChallenge::Btn_UndoAds},
    {&PopupBoosterChallenge::objHammer, &PopupBoosterChallenge::objTichLuyHammer, &PopupBoosterChallenge::objaddHammer,
     &PopupBoosterChallenge::txt_tlHammer, &PopupBoosterChallenge::Btn_hammer, &PopupBoosterChallenge::Btn_hammerAds},
};

}  // namespace

// The four panels are stretched over the same content area and overlap; SetUp decides which one is
// seen.
PopupBoosterChallenge& BuildPopupBoosterChallenge(engine::Context& context, engine::Transform& parent) {
  kit::PopupPanel frame = AddLevelPopupFrame(context, parent, "PopupBoosterChallenge",
                                             kit::Term(context, "challenge_booster_title"), kPanelSize);
  auto& popup = frame.root->gameObject().AddComponent<PopupBoosterChallenge>();
  frame.closeButton->onClick.AddListener([&popup] { popup.Btn_close(); });
  for (std::int32_t b = 0; b < kBoosterCount; ++b) {
    const PanelRefs& refs = kPanels[b];
    engine::RectTransform& panel = kit::AddStretched(context, Booster(b).name, frame.content->transform());
    popup.*refs.panel = &panel.gameObject();
    const kit::Column at = kit::AsColumn(panel, {.spacing = 10, .padding = {0, 0, 10, 10}, .size = kit::StackSize::Placed});
    kit::AddLabel(context, "Name", at, kit::Sized(kTitleSize), kBoosters[b].title, kit::type::kHeading);
    engine::UiImage& icon = kit::AddImage(context, "Icon", at, kit::Sized(kIconSize), kit::IconSprite(Booster(b).icon));
    // A child of the icon, anchored to its top right corner and moved 6 units inwards, so it
    // follows the icon wherever the column puts it.
    kit::RoundedBox& badge = kit::AddBox(context, "Stock", icon.transform(), {{1, 1}, {-6, -6}, kBadgeSize},
                                         kit::palette::kPill, kit::palette::kPill, 10);
    // Smaller than the badge by 6 by 4, which leaves 38 by 26 for the number.
    popup.*refs.label = &kit::AddLabel(context, "Count", badge.transform(), kit::Sized(kBadgeSize - engine::Vec2{6, 4}),
                                       "0", kit::type::kBody, kit::palette::kTextLight);
    popup.*refs.badge = &badge.gameObject();
    // Takes up the spare height, which pushes the two buttons down to the foot of the panel.
    kit::AddSpring(context, at);
    const auto use = refs.use;
    kit::KitButton fromStock = kit::AddButton(context, at,
                                              {"Use", kit::Term(context, "challenge_booster_use"),
                                               kit::ButtonStyle::Primary, kit::ButtonBadge::None, 0, kit::Sized(kButtonSize)});
    // The button lives under the popup's own root, so the listener can hold the popup by
    // reference.
    fromStock.button->onClick.AddListener([&popup, use] { (popup.*use)(); });
    const auto useForAd = refs.useForAd;
    kit::KitButton ad = kit::AddButton(context, at,
                                       {"Ads", kit::Term(context, "challenge_booster_ad"), kit::ButtonStyle::Secondary,
                                        kit::ButtonBadge::Ad, 0, kit::Sized(kButtonSize)});
    ad.button->onClick.AddListener([&popup, useForAd] { (popup.*useForAd)(); });
    // Kept so that CheckBooster can hide the ad button while there is stock.
    popup.*refs.ad = &ad.button->gameObject();
  }
  return popup;
}

}  // namespace game
