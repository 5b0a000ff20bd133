#pragma once
// The settings popup, on Home and in a level: the music, sound and vibration
// switches; on Home the remove-ads pack and the game's social page (its first
// visit pays 50 gold once); in a level the replay and the way out of the
// level, which asks first through the continue-or-quit popup.

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"

namespace game {

class FormHome_2;
class FormGame_2;
class PopupContinueQuit;
class SoundManager;
struct SaveData;

class PopupSetting final : public engine::Component {
 public:
  /// Real seconds between the social page's gold and the page opening.
  static constexpr float kPageOpenDelay = 2;
  /// The first visit's gold.
  static constexpr std::int32_t kFollowGold = 50;

  engine::Ref<engine::GameObject> popupGO;
  /// The on and off looks of the three switches.
  engine::Ref<engine::GameObject> musicOn, musicOff, soundOn, soundOff, vibrateOn, vibrateOff;
  engine::Ref<engine::GameObject> obj_buttonRemoveAds;
  /// The life-cost mark in a level.
  engine::Ref<engine::GameObject> obj_heart;
  /// The social button's looks before and after the first visit; either may be absent.
  engine::Ref<engine::GameObject> obj_notFollow, obj_Followed;
  /// The replay button and its ad mark (in a level only).
  engine::Ref<engine::GameObject> obj_btnReplay, obj_ads;
  engine::Ref<PopupContinueQuit> popupContinueQuit;
  /// The social page's identifier (setting).
  std::string facebookPageId;
  /// The first visit's gold mark (may be absent).
  engine::Ref<engine::GameObject> objFacebookBonus;
  /// Home's menu bar (its gold counter and the remove-ads pack); none in a level.
  engine::Ref<FormHome_2> formHome_2;
  /// The level's HUD (its replay); none on Home.
  engine::Ref<FormGame_2> formGame_2;

  void MusicOn();
  void MusicOff();
  void SoundOn();
  void SoundOff();
  void VibrateOn();
  void VibrateOff();
  void Btn_music();
  void Btn_sound();
  void Btn_vibrate();
  /// Leaves the level: asks first, or in a daily challenge goes Home (after an interstitial from its level on).
  void Btn_ExitGame();
  void Btn_showNoAdsHome();
  /// The social page; the first visit pays its gold, then opens it 2 s later.
  void OpenFaceBook();
  /// The page in the social app, or on the web when no app takes the link.
  void OpenFBLink();
  /// A thread with the page in the messenger app, or on the web.
  void Btn_Messenger();
  /// Hides the popup; in a level play goes on.
  void Close();

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void SetSwitch(bool SaveData::*field, void (SoundManager::*apply)(bool), const engine::Ref<engine::GameObject>& on,
                 const engine::Ref<engine::GameObject>& off, bool value);
  void SetMusic(bool on);
  void SetSound(bool on);
  void SetVibrate(bool on);
  void ShowSwitches();
  void ShowFollowLooks();
  void ShowReplay();
  /// Opens the app link, or the web link when that fails.
  void OpenLink(std::string_view appKey, std::string_view webKey, const char* failure);
};

/// The popup laid out from the kit under `parent`, hidden: Home's with a menu bar, the level's with a HUD.
PopupSetting& BuildPopupSetting(engine::Context& context, engine::Transform& parent, FormHome_2* home,
                                FormGame_2* hud);

}  // namespace game
