/*
 * Runs one settings popup in two layouts, chosen in BuildPopupSetting by whether a level HUD is
 * given. The switches write straight into the live save record, and their looks are redrawn from
 * the value just written. Awake sets the switch looks once, while OnEnable works out each time
 * which offers, marks and labels fit the record. Buttons call back into the popup, which pays the
 * follow bonus, opens links, leaves the level or closes. Most paths begin by checking that a live
 * record exists and do nothing without one.
 */
#include "game/ui/popups/popup_setting.h"

#include <string>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/settings/setting_keys.h"
#include "engine/settings/settings.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "engine/util/log.h"
#include "game/analytics/analytics_service.h"
#include "game/board/game_play.h"
#include "game/core/data_manager.h"
#include "game/core/game_config.h"
#include "game/core/game_manager.h"
#include "game/core/haptics_service.h"
#include "game/core/sound_manager.h"
#include "game/core/sound_service.h"
#include "game/store/user_proprety_manager.h"
#include "game/ui/form_game.h"
#include "game/ui/form_game_2.h"
#include "game/ui/form_home.h"
#include "game/ui/form_home_2.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_panel.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/kit/rounded_box.h"
#include "game/ui/popups/level_exit.h"
#include "game/ui/popups/popup_continue_quit.h"
#include "game/ui/ui_manager.h"
#include "platform/links/link_opener.h"

namespace game {
namespace {

void Click() { Sound().PlaySound(SOUND_TYPE::UI_CLICK); }
void Tap() { Haptics().TriggerVibrate(); }

// Shows one look of a switch and hides the other.
void ShowLook(const engine::Ref<engine::GameObject>& on, const engine::Ref<engine::GameObject>& off, bool value) {
  kit::SetShown(on, value);
  kit::SetShown(off, !value);
}

// Puts the id in place of each "{id}" in the link. The search goes on behind the inserted text, so
// an id that itself held "{id}" would not be expanded again and the loop ends. With "p/{id}" and
// "42" the match is at 2, the result is "p/42" and the search resumes at 4.
std::string WithPageId(std::string link, const std::string& id) {
  for (std::size_t at = link.find("{id}"); at != std::string::npos; at = link.find("{id}", at + id.size()))
    link.replace(at, 4, id);
  return link;
}

}  // namespace

void PopupSetting::Awake() { ShowSwitches(); }

void PopupSetting::OnEnable() {
  const SaveData* data = DataManager::LiveData();
  if (!data) return;
  const UserPropretyManager* campaign = UserPropretyManager::instance.get();
  // A campaign hides the remove-ads offer only when it shows neither banners nor interstitials.
  // With no campaign manager the offer depends on isNoAds alone.
  const bool campaignHidesAds = campaign && !campaign->CheckShowBanner() && !campaign->CheckShowInterAds();
  kit::SetShown(obj_buttonRemoveAds, !data->isNoAds && !campaignHidesAds);
  // Only the level layout has a replay button. ShowReplay reads the live record unchecked, so it
  // must stay behind the null check above.
  if (obj_btnReplay) ShowReplay();
  kit::SetShown(objFacebookBonus, !data->clickFollowFacebook);
  ShowFollowLooks();
}

// Decides whether replay is offered and whether it carries the ad mark. The caller must have made
// sure that a live record exists.
void PopupSetting::ShowReplay() {
  const SaveData& data = *DataManager::LiveData();
  const GameManager* central = GameManager::instance.get();
  // The mark needs an earlier replay and a level of at least 5.
  kit::SetShown(obj_ads, data.fisrtReplay && data.level > 4);
  const bool payer = data.isIAP || data.isIAPUser;
  // Payers have a daily cap: with a cap of 3, a count of 2 still shows the button and a count of 3
  // hides it. Other players, or a missing GameManager, are not held by it.
  bool shown = !(payer && central && data.countReplayToday >= central->iap_user_replay_one_day);
  if (shown && data.fisrtReplay && data.isNextLevel) Analytics().ads_reward_offer("popup_replay", "btn_replay");
  // A replay that costs a life is not offered to a player who has only one left.
  if (central && central->reduce_heart_replay_step_2 && data.tl_live <= 0 && data.life <= 1) shown = false;
  kit::SetShown(obj_btnReplay, shown);
}

// The heart mark is worked out every frame, not just on opening, so it follows tl_live if that
// runs down while the popup is up. On Home there is no HUD and nothing to do.
void PopupSetting::Update() {
  if (!formGame_2) return;
  const SaveData* data = DataManager::LiveData();
  kit::SetShown(obj_heart, data && data->tl_live <= 0 && !GameManager::PlayingChallenge());
}

void PopupSetting::ShowSwitches() {
  const SaveData* data = DataManager::LiveData();
  if (!data) return;
  ShowLook(musicOn, musicOff, data->isMusicOn);
  ShowLook(soundOn, soundOff, data->isSoundOn);
  ShowLook(vibrateOn, vibrateOff, data->isVibrate);
}

void PopupSetting::ShowFollowLooks() {
  const SaveData* data = DataManager::LiveData();
  // Both looks must exist, since hiding one without the other to show would leave the button with
  // no label.
  if (!data || !obj_Followed || !obj_notFollow) return;
  ShowLook(obj_Followed, obj_notFollow, data->clickFollowFacebook);
}

// The switches change the live record only: the next save keeps them. Music and sound also (un)mute their channel.
void PopupSetting::SetSwitch(bool SaveData::*field, void (SoundManager::*apply)(bool),
                             const engine::Ref<engine::GameObject>& on, const engine::Ref<engine::GameObject>& off,
                             bool value) {
  SaveData* data = DataManager::LiveData();
  if (!data) return;
  // The member pointer picks which flag to write. It is written before anything else, so the cues
  // the callers play afterwards already go by the new setting.
  data->*field = value;
  // Vibration passes no apply function, having no sound channel to change. If the sound manager is
  // absent, the flag and the look still change.
  if (SoundManager* sound = SoundManager::instance.get(); sound && apply) (sound->*apply)(value);
  ShowLook(on, off, value);
}

void PopupSetting::SetMusic(bool on) {
  SetSwitch(&SaveData::isMusicOn, &SoundManager::ChangeMusicSetting, musicOn, musicOff, on);
}
void PopupSetting::SetSound(bool on) {
  SetSwitch(&SaveData::isSoundOn, &SoundManager::ChangeSoundSetting, soundOn, soundOff, on);
}
void PopupSetting::SetVibrate(bool on) { SetSwitch(&SaveData::isVibrate, nullptr, vibrateOn, vibrateOff, on); }

// Each cue follows the new value: a click is silent once sound is off, a tap is gone once vibration is.
void PopupSetting::MusicOn() { SetMusic(true), Click(), Tap(); }
void PopupSetting::MusicOff() { SetMusic(false), Click(), Tap(); }
void PopupSetting::SoundOn() { SetSound(true), Click(), Tap(); }
void PopupSetting::SoundOff() { SetSound(false), Tap(); }
void PopupSetting::VibrateOn() { SetVibrate(true), Click(), Tap(); }
void PopupSetting::VibrateOff() { SetVibrate(false), Click(); }

// The comma chain keeps the change and its cues together under the one null check: without a
// record a press neither switches nor sounds.
void PopupSetting::Btn_music() {
  if (const SaveData* data = DataManager::LiveData()) SetMusic(!data->isMusicOn), Click(), Tap();
}

void PopupSetting::Btn_sound() {
  if (const SaveData* data = DataManager::LiveData()) SetSound(!data->isSoundOn), Tap(), Click();
}

void PopupSetting::Btn_vibrate() {
  if (const SaveData* data = DataManager::LiveData()) SetVibrate(!data->isVibrate), Click();
}

// Outside a daily challenge this only opens the confirmation, and leaving is decided there. A
// challenge is reported as failed and left without asking.
void PopupSetting::Btn_ExitGame() {
  if (GameConfig* config = GameConfig::instance.get()) config->eventBracketCount = 0;
  Click();
  Tap();
  if (!GameManager::PlayingChallenge()) {
    if (PopupContinueQuit* confirm = popupContinueQuit.get()) confirm->Open(true);
    return;
  }
  // The date is sent as an empty string when there is no config to read it from.
  Analytics().daily_challenge_fail(GameConfig::Exists() ? GameConfig::instance->dailyPlayDate : std::string());
  // The callback captures nothing and looks both managers up when it runs, as an interstitial may
  // come in between and the popup may be gone by then.
  level_exit::AfterInterstitial("back_home", [] {
    if (GameManager* central = GameManager::instance.get()) central->winReward = 0;
    if (UIManager* shell = UIManager::instance.get()) shell->ChangeScene(Scene::Home, false);
  });
}

void PopupSetting::Btn_showNoAdsHome() {
  FormHome_2* home = formHome_2.get();
  // Checked before the analytics calls, so an offer is reported only when its popup was really
  // shown.
  if (!home || !home->popup_noAds) return;
  home->popup_noAds->SetActive(true);
  Analytics().iap_popup("removeadspack", "popup_remove_ads_pack_home", "Game_Setting_Click");
  Analytics().button_press("btn_open_noads", "scene_pause", "gameplay");
}

// The first press pays and opens the page after a delay, so the gold is seen arriving. Later
// presses open the page at once.
void PopupSetting::OpenFaceBook() {
  SaveData* data = DataManager::LiveData();
  if (!data) return;
  if (data->clickFollowFacebook) {
    OpenFBLink();
    return;
  }
  // Set before paying: a second press during the delay takes the branch above and cannot be paid
  // again.
  data->clickFollowFacebook = true;
  data->gold += kFollowGold;
  if (FormHome_2* home = formHome_2.get()) {
    home->PlayFxGold();
    // The record already holds the sum, so the counter's start is worked back: with 120 gold
    // before, gold is now 170 and the counter runs from 120 to 170.
    home->TweenGold(data->gold - kFollowGold, data->gold);
  }
  kit::SetShown(objFacebookBonus, false);
  // The call is tied to this popup, whose pointer the callback uses.
  context().tweens().DelayedCall(*this, kPageOpenDelay, [this] { OpenFBLink(); }, true);
  ShowFollowLooks();
}

// Tries the app link and falls back to the web link if it does not open. Both are templates read
// from the settings and filled with the same page id. Each failed attempt is logged behind the
// given prefix, so two log lines mean that nothing opened.
void PopupSetting::OpenLink(std::string_view appKey, std::string_view webKey, const char* failure) {
  auto* links = context().GetSubsystem<platform::LinkOpener>();
  const auto* settings = context().GetSubsystem<engine::Settings>();
  if (!links || !settings) return;
  std::string error;
  if (links->Open(WithPageId(settings->GetString(appKey), facebookPageId), error)) return;
  engine::log::Error("{}{}", failure, error);
  if (!links->Open(WithPageId(settings->GetString(webKey), facebookPageId), error))
    engine::log::Error("{}{}", failure, error);
}

void PopupSetting::OpenFBLink() {
  OpenLink(engine::setting::kSocialAppLink, engine::setting::kSocialWebLink, "Error opening Facebook page: ");
}

void PopupSetting::Btn_Messenger() {
  OpenLink(engine::setting::kMessengerAppLink, engine::setting::kMessengerWebLink, "Error opening Messenger: ");
}

// Hides the popup on both screens. In a level it must also undo the pause, which is held in two
// places: the screen's isBlockPlay and the board's blockPlay. Leaving either set would keep play
// blocked.
void PopupSetting::Close() {
  Click();
  Tap();
  kit::SetShown(popupGO, false);
  if (!formGame_2) return;
  // The shell is checked before its form is read, and the board below is released even if there is
  // no screen.
  if (FormGame* screen = UIManager::Exists() ? UIManager::instance->formGame.get() : nullptr) {
    screen->isBlockPlay = false;
    screen->ResumeGame();
  }
  if (GamePlay* board = GamePlay::instance.get()) board->blockPlay = false;
}

namespace {

// The width is the sum of a row's parts: a label of 150, a gap of 20 and a switch of 90 make 260.
constexpr engine::Vec2 kSwitchRow{260, 44};
constexpr engine::Vec2 kSwitchLabel{150, 36};
constexpr engine::Vec2 kSwitch{90, 38};
constexpr engine::Vec2 kButton{240, 52};
constexpr engine::Vec2 kMark{44, 24};

// One switch: its name on the left, its on and off looks on the right, one press flipping it.
void AddSwitch(engine::Context& context, kit::Column& content, const char* name, const char* label,
               engine::Ref<engine::GameObject>& on, engine::Ref<engine::GameObject>& off, PopupSetting& popup,
               void (PopupSetting::*flip)()) {
  kit::Row row = kit::AddRow(context, name, content, {.spacing = 20, .size = kit::StackSize::Placed,
                                                       .placement = kit::Sized(kSwitchRow)});
  kit::AddLabel(context, "Label", row, kit::Sized(kSwitchLabel), label, kit::type::kBody);
  engine::RectTransform& holder = kit::AddRect(context, "Switch", row, kit::Sized(kSwitch));
  // Both looks are built at the same place and size, and handed back through the caller's
  // references. They are told apart later only by which one is shown.
  for (const bool shown : {true, false}) {
    kit::RoundedBox& look = kit::AddBox(context, shown ? "On" : "Off", holder.transform(), kit::Sized(kSwitch),
                                        shown ? kit::palette::kPrimary : kit::palette::kSteelDark,
                                        shown ? kit::palette::kPrimaryEdge : kit::palette::kSteelDark, kSwitch.y / 2);
    kit::AddLabel(context, "Text", look.transform(), kit::Sized(kSwitch - engine::Vec2{10, 8}), shown ? "ON" : "OFF",
                  kit::type::kBody, kit::palette::kTextLight);
    (shown ? on : off) = &look.gameObject();
  }
  // The button sits on the holder and not on a look, so it stays active whichever look is hidden.
  holder.gameObject().AddComponent<engine::Button>().onClick.AddListener([&popup, flip] { (popup.*flip)(); });
}

// A badge at a button's upper-right corner.
engine::GameObject& AddMark(engine::Context& context, engine::Button& button, const char* name, const char* text,
                            engine::Color fill) {
  kit::RoundedBox& mark = kit::AddBox(context, name, button.transform(), {{1, 1}, {-20, -4}, kMark}, fill, fill,
                                      kMark.y / 2);
  // Lets a press on the badge through to the button beneath it.
  mark.raycastTarget = false;
  kit::AddLabel(context, "Text", mark.transform(), kit::Sized(kMark - engine::Vec2{6, 4}), text, kit::type::kCaption,
                kit::palette::kTextLight);
  return mark.gameObject();
}

// Adds one full-width action button and returns it, so that the caller can hang marks on it or
// keep its object.
kit::KitButton AddAction(engine::Context& context, kit::Column& content, const char* name, const char* label,
                         kit::ButtonStyle style, std::function<void()> press) {
  kit::KitButton button =
      kit::AddButton(context, content, {name, label, style, kit::ButtonBadge::None, 0, kit::Sized(kButton)});
  button.button->onClick.AddListener(std::move(press));
  return button;
}

}  // namespace

// A HUD selects the level layout, no HUD the Home one. Fields that belong to the other layout stay
// empty, which is what the checks in OnEnable, Update and Close rely on.
PopupSetting& BuildPopupSetting(engine::Context& context, engine::Transform& parent, FormHome_2* home,
                                FormGame_2* hud) {
  // Home needs the taller panel: it stacks four actions under the switches, a level three.
  const engine::Vec2 panel{310, hud ? 430.f : 532.f};
  kit::PopupPanel frame = kit::AddPopupPanel(context, parent, "PopupSetting", hud ? "Paused" : "Settings", panel);
  // Made the first child so that it is drawn behind the panel's content.
  kit::AddDimmer(context, frame.root->transform()).transform().SetAsFirstSibling();
  auto& popup = frame.root->gameObject().AddComponent<PopupSetting>();
  popup.popupGO = &frame.root->gameObject();
  popup.formHome_2 = home;
  popup.formGame_2 = hud;
  if (const auto* settings = context.GetSubsystem<engine::Settings>())
    popup.facebookPageId = settings->GetString(engine::setting::kSocialPageId);
  kit::Column content = kit::AsColumn(*frame.content, {.spacing = 10, .padding = {0, 0, 14, 14}});
  AddSwitch(context, content, "Music", "Music", popup.musicOn, popup.musicOff, popup, &PopupSetting::Btn_music);
  AddSwitch(context, content, "Sound", "Sound", popup.soundOn, popup.soundOff, popup, &PopupSetting::Btn_sound);
  AddSwitch(context, content, "Vibration", "Vibration", popup.vibrateOn, popup.vibrateOff, popup,
            &PopupSetting::Btn_vibrate);
  kit::AddSpring(context, content);
  if (hud) {
    // The HUD is not part of this popup and may go before it, so the button holds a checked
    // reference. The popup's own buttons can capture it directly.
    engine::Ref<FormGame_2> owner = hud;
    kit::KitButton replay = AddAction(context, content, "Replay", "Replay step", kit::ButtonStyle::Secondary, [owner] {
      if (owner) owner->Btn_replay();
    });
    popup.obj_btnReplay = &replay.button->gameObject();
    popup.obj_ads = &AddMark(context, *replay.button, "Ad", "AD", kit::palette::kPurple);
    popup.obj_heart = &AddMark(context, *replay.button, "Heart", "-1 \u2665", kit::palette::kHeart);
    // Moved left to clear the ad mark, as both can show at once: the offsets -70 and -20 are 50
    // apart, which leaves 6 between marks 44 wide.
    popup.obj_heart->GetComponent<engine::RectTransform>()->SetAnchoredPosition({-70, -4});
    AddAction(context, content, "Leave", "Leave level", kit::ButtonStyle::Secondary, [&popup] { popup.Btn_ExitGame(); });
    AddAction(context, content, "Continue", "Continue", kit::ButtonStyle::Primary, [&popup] { popup.Close(); });
  } else {
    kit::KitButton noAds = AddAction(context, content, "RemoveAds", "Remove ads", kit::ButtonStyle::Secondary,
                                     [&popup] { popup.Btn_showNoAdsHome(); });
    popup.obj_buttonRemoveAds = &noAds.button->gameObject();
    kit::KitButton follow = AddAction(context, content, "Follow", "Follow us", kit::ButtonStyle::Primary,
                                      [&popup] { popup.OpenFaceBook(); });
    // The text is written out by hand and has to agree with kFollowGold.
    popup.objFacebookBonus = &AddMark(context, *follow.button, "Bonus", "+50", kit::palette::kGoldEdge);
    // The button's own label serves as the look before the first visit. The second label lies over
    // it, and ShowFollowLooks shows one of the two.
    popup.obj_notFollow = &follow.label->gameObject();
    popup.obj_Followed = &kit::AddLabel(context, "Followed", follow.button->transform(), kit::Sized(kButton - engine::Vec2{16, 12}),
                                        "Visit our page", kit::type::kButton, kit::palette::kTextLight)
                              .gameObject();
    AddAction(context, content, "Messenger", "Message us", kit::ButtonStyle::Secondary,
              [&popup] { popup.Btn_Messenger(); });
    engine::Ref<FormHome_2> bar = home;
    AddAction(context, content, "Share", "Share the game", kit::ButtonStyle::Secondary, [bar] {
      if (bar && bar->formHome) bar->formHome->ShareGame();
    });
  }
  frame.closeButton->onClick.AddListener([&popup] { popup.Close(); });
  // Hidden only once everything is wired; whoever opens the popup activates it.
  frame.root->gameObject().SetActive(false);
  return popup;
}

}  // namespace game
