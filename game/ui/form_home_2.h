#pragma once
// The home screen's menu bar and level path controller: the load sequence of
// each visit, the path of levels around the saved one with its chests and
// the advance after a win, the level chest, the gold and lives displays, the
// menu bar with its three tabs and its place above the banner.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"
#include "engine/tween/tween_manager.h"

namespace engine {
class UiParticles;
}  // namespace engine

namespace game {

class FormHome;
class FxGoldFly;
class PopupEventPack;
class PopupLavaQuest;
class PopupLimitedOffer;
class PopupOfferLive;
class PopupShop2;
class PopupStarterPack;
class PopupVipPass;
class PopupVipReward;
class ShowPackSessionStart;
class PopupCardCollecton;
class PopupLoginQuest;
class PopupPassEndgame;
class TagInfoHard;
class TutorialMasterPass;
enum class SessionPopup;
class UI_level_menu;

namespace kit {
class GoldCounter;
class LivesCounter;
}  // namespace kit

class FormHome_2 final : public engine::Component {
 public:
  /// Local distance between two path nodes.
  static constexpr float kNodeSpacing = 84;
  /// Levels shown below and above the saved one.
  static constexpr std::int32_t kNodesBelow = 10;
  static constexpr std::int32_t kNodesAbove = 9;

  engine::Ref<FormHome> formHome;
  /// The play button of a normal level, of a hard one and of a very hard one, and the tags on them.
  engine::Ref<engine::GameObject> obj_btnPlayNormal;
  engine::Ref<engine::GameObject> obj_btnPlayHard;
  engine::Ref<engine::GameObject> obj_btnPlayVeryHard;
  engine::Ref<TagInfoHard> tagInfoHard;
  /// The path's content and its nodes in level order, each made by the node template under the content.
  engine::Ref<engine::RectTransform> contentTrans;
  std::function<UI_level_menu&(engine::Transform& content)> nodeTemplate;
  std::vector<engine::Ref<UI_level_menu>> uI_Level_Menus;
  /// The node of the level just won (or the current one) and the node after it.
  engine::Ref<UI_level_menu> hienTai;
  engine::Ref<UI_level_menu> tiepTheo;
  /// The two side columns of buttons, fitted to the phone's height at the start of each visit.
  engine::Ref<engine::RectTransform> leftTrans;
  engine::Ref<engine::RectTransform> rightTrans;
  /// Buttons of the features in the side columns, each shown by its gate below.
  engine::Ref<engine::GameObject> obj_buttonLavaQuest;
  engine::Ref<engine::GameObject> obj_buttonMasterPass;
  engine::Ref<engine::GameObject> obj_challenge;
  engine::Ref<engine::GameObject> obj_buttonDaily;
  engine::Ref<engine::GameObject> obj_buttonEndless;
  engine::Ref<engine::GameObject> obj_buttonValentine;
  /// The event pack button's count of packs left this cycle.
  engine::Ref<engine::UiText> txt_timeEventPack;
  /// The country leaderboard's button; it shows while there are country standings.
  engine::Ref<engine::GameObject> obj_buttonLeaderboard;
  engine::Ref<engine::GameObject> obj_buttonSpin;
  /// Opens a feature's popup by its name, for the visit's greeting and the session rotation; set by the features.
  std::function<void(std::string_view feature)> openFeature;
  /// Whether a race has just ended (its result popup then takes the visit); set by the races.
  std::function<bool()> raceJustEnded;
  /// Counters of the top bar.
  engine::Ref<kit::GoldCounter> txt_gold;
  engine::Ref<kit::LivesCounter> txt_live;
  /// The bottom menu bar, its highlight and the row of its three panels.
  engine::Ref<engine::RectTransform> muneBar_rect;
  engine::Ref<engine::RectTransform> hightlightButton;
  engine::Ref<engine::RectTransform> rect_all;
  /// Width of one panel of the row.
  float panelWidth = 360;
  /// 0 shop, 1 home, 2 collection.
  std::int32_t currentTab = 1;
  /// The three tab buttons' animators (shop, home, collection) and their two states: opened and closed.
  engine::Ref<engine::Animator> anim_button_shop;
  engine::Ref<engine::Animator> anim_button_home;
  engine::Ref<engine::Animator> anim_button_rank;
  std::string BTN_MENU_close = "BTN_MENU_close";
  std::string BTN_MENU = "BTN_MENU";

  // Run-time state of the visit.
  std::int32_t fakeGold = 0;
  std::int32_t count = 0;
  bool hasGift = false;
  bool canUpdateTrans = false;
  engine::Vec2 correctPos{0, 0};
  float speedMoveTrans = 5;
  bool thucHienAnimChuyenLevel = false;
  /// An event pack is due; the remove-ads offer was chosen; the popup the visit chose.
  bool hasEventPack = false;
  bool hasNoAds = false;
  SessionPopup sessionPopup{};
  // Gates of the buttons that go offline with the network.
  bool canShowEndless = false;
  bool canShowLava = false;
  /// Dira Deror's button: its notice dot, its clock, the seconds to midnight it counts down, and its popup.
  engine::Ref<engine::GameObject> obj_notiLavaQuest;
  engine::Ref<engine::UiText> txt_timeLeftLavaQuest;
  std::int32_t timeLeftLavaQuest = 0;
  engine::Ref<PopupLavaQuest> popupLavaQuest;
  bool canShowMasterPass = false;
  bool canShowChallenge = false;
  bool canShowDaily = false;
  bool canShowEventPack = false;
  /// The load sequence has run to its end.
  bool loadDone = false;

  // The wood pass: its button's badge, bar and time, the wood popup, the walk-through and the season checks.
  engine::Ref<engine::GameObject> obj_notiPass;
  engine::Ref<engine::UiText> txt_rewardPass;
  engine::Ref<engine::UiImage> img_progressMasterPass;
  engine::Ref<engine::UiText> txt_timeLeftPass;
  engine::Ref<PopupPassEndgame> popupPassEndgame;
  engine::Ref<TutorialMasterPass> tutorialMasterPass;
  /// The wood popup runs; the level advance waits for it.
  bool animMasterPass = false;
  /// The pass button: the pass screen, or the no-internet popup without internet time.
  void Btn_openMasterPass();
  /// Dira Deror's button: the no-internet popup without trusted time, else the quest's popup.
  void Btn_openLavaQuest();
  /// Shows the Dira Deror popup (the session rotation's turn too).
  void OpenLavaQuestPopup();
  /// The pass button and its bar by the saved level, then the badge.
  void CheckSomMasterPass();
  /// The badge: the rewards waiting to be claimed.
  void CheckRewards();
  /// On trusted time: the season's end, else the woods of the last level joining the pass.
  void CheckMasterPass();
  /// The pass button's time label, from level index 8 on.
  void ShowPassTime();

  /// Builds the path around the saved level, or relabels the nodes after a level reward.
  void SpawmLevelUI2();
  /// The play button for the level to play, while no advance is pending.
  void SpawnUILevel();
  /// Counts the gold label from `oldGold` to `newGold` over 1 s.
  void TweenGold(std::int32_t oldGold, std::int32_t newGold);
  void UpdateGold(std::int32_t oldGold, std::int32_t newGold) { TweenGold(oldGold, newGold); }
  /// The gold-fly effects; `PlayFxGold` plays the first one that is idle, none when all play.
  std::vector<engine::Ref<FxGoldFly>> fxGolds;
  void PlayFxGold();
  /// The reward bursts: unlimited lives, a booster key, a hammer; `PlayParticleReward` plays the one of a reward
  /// kind (`RewardType`), none for the other kinds.
  engine::Ref<engine::UiParticles> particleUnlimitLive;
  engine::Ref<engine::UiParticles> particleBoosterKey;
  engine::Ref<engine::UiParticles> particleHammer;
  void PlayParticleReward(std::int32_t type);
  /// The menu bar at the bottom edge; the banner is hidden.
  void SetUpMenuBarNoAds();
  /// The menu bar lifted above the banner.
  void SetUpMenuBarHasAds();
  /// Whether ads show on this screen: not after no-ads, during a VIP pass or the no-ads offer, or with banners off.
  static bool HasAds();
  /// Chooses the visit's one greeting popup and starts its opening.
  void SessionPopupDecision();
  /// The feature buttons the saved level calls for.
  void SetUpFeatureButtons();
  /// A feature button's click feedback; without internet time where the feature needs it, the no-internet popup
  /// instead and false.
  bool FeaturePressed(bool needsInternet);
  /// A weekly treasure's reward run is playing: Home's buttons wait for it.
  static bool TreasureRunHoldsHome();
  /// Whether internet time is known and the network reachable.
  static bool Online();
  /// Opens the level chest of the saved chest index.
  void SetUpLevelChest();
  /// The campaign's daily chest, for a campaign that turns the daily bonus off; once a day cycle.
  void SetUpDailyChestBonus();
  /// The gold of a level chest by its index; any other index keeps `fallback`.
  static std::int32_t LevelChestGold(std::int32_t indexChestLevel, std::int32_t fallback);
  /// The lives counter: the lives popup, or the no-internet popup without internet time.
  void Btn_openLife();
  // Lucky spin and daily challenge: the spin button's progress and marks, its info bubble, and both buttons.
  /// The free spin is earned; an ad spin is available.
  engine::Ref<engine::GameObject> obj_notiSpin;
  engine::Ref<engine::GameObject> obj_notiSpin_ads;
  /// Wins toward the free spin, as a bar and as "wins/target".
  engine::Ref<engine::UiImage> img_processSpin;
  engine::Ref<engine::UiText> txt_processSpin;
  /// Wins the current free spin needs.
  std::int32_t targetLevel = 5;
  /// The bubble that tells how many wins the free spin needs.
  engine::Ref<engine::GameObject> obj_infoSpin;
  engine::Ref<engine::UiText> txt_infoSpin;
  /// The spin progress as saved, without counting a win.
  void CheckSomSpin();
  /// The spin progress, counting the win of the last level once.
  void CheckSpin();
  /// The free spin was used: its progress starts again.
  void CheckAfterSpin();
  /// The spin button: the wheel when a spin is due, else the bubble.
  void Btn_OpenSpin();
  /// The daily challenge button: the calendar, or the no-internet popup without internet time.
  void Btn_openChallenge();

  /// Tab switches.
  void Btn_shop();
  void Btn_Home();
  // Card collection (game/ui/home_cards.cpp)
  /// The collection tab: its panel slides in and the album redraws.
  void Btn_cardCollection();
  /// The album, the collection tab's panel.
  engine::Ref<PopupCardCollecton> popupCardCollecton;
  void ChangeRectHome(std::int32_t index);

  // Store: the shop, the pack, VIP and limited-offer popups with their buttons, and the session-start rotation.
  engine::Ref<PopupShop2> popupShop2;
  engine::Ref<PopupStarterPack> popupStarterPack;
  engine::Ref<engine::GameObject> obj_popupValentine, obj_popupBoosterPack, obj_popupHotdeal, obj_popupStarter,
      popup_noAds, obj_buttonPackRemoveAds, obj_buttonLimitedOffer, obj_buttonVip, obj_vipNoti;
  engine::Ref<PopupEventPack> popupEventPack;
  engine::Ref<PopupLimitedOffer> popupLimitedOffer;
  engine::Ref<PopupVipPass> popupVipPass;
  engine::Ref<PopupVipReward> popupVipReward;
  engine::Ref<PopupOfferLive> popupOfferLive;
  engine::Ref<ShowPackSessionStart> showPackSessionStart;
  /// The shop, on the featured view or the full list chosen before.
  void OpenShop();
  /// A buy button of the home screen.
  void Btn_purchase(const std::string& id);
  /// The event-pack button's count of packs left.
  void CheckEventPackAvailable();
  void Btn_openEventPack();
  /// Opens the country leaderboard, filled.
  void Btn_openLeaderboard();
  /// The Vault button: the endless treasure's chain.
  void Btn_openEndless();
  void Btn_openRemoveAdsPack();
  /// The VIP popup on its general view (0) or a tier's (1-3).
  void Btn_openVipPass(std::int32_t index);
  void Btn_openLimitedOffer();

  void Start() override;
  void Update() override;

  // Daily quests and rewards: the Quest button with its dot, and the daily popup's quest tab.
  engine::Ref<PopupLoginQuest> popupDailyQuest;
  engine::Ref<engine::GameObject> obj_notiQuest;
  /// The Quest button: shows the daily popup.
  void Btn_openDailyQuest();
  /// Shows the daily popup on its quest tab.
  void OpenDailyQuestTab();

 private:
  engine::Routine IEOnLoadData();
  engine::Routine AnimNextLevel();
  UI_level_menu& AddNode();
  void Pulse(UI_level_menu& node);
  void ShowPlayButtonFor(std::int32_t levelNumber);
  void SwitchTab(std::int32_t index);
  /// Plays `state` on the tab's button.
  void PlayTab(std::int32_t index, const std::string& state);
  void ShowLives();
  void ShowFeatureButtons();
  /// Opens a session chain's popup; false when it could not show (nothing then changes).
  bool OpenSessionPopup(std::string_view popup);
  engine::Routine WaitUntilQuiet();
  /// Until the pass's wood popup has closed and the races' waiting wins are banked.
  engine::Routine WaitForPassAndRaces();
  engine::Routine ie_showBig();
  engine::Routine ie_showRemoveAds();
  engine::Routine CheckEventPack();
  void OpenChest(std::int32_t gold, const std::string& placement, const std::string& title, bool levelChest);
  struct FeatureGate;
  std::vector<FeatureGate> FeatureGates() const;

  engine::Tween goldTween_;
  /// The won node's progress has filled.
  bool advanceFilled_ = false;
  std::vector<engine::Tween> tabTweens_;
};

/// The menu bar of the home screen, while the home screen exists.
FormHome_2* HomeMenuBar();

}  // namespace game
