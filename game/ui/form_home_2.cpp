/*
 * Runs one visit to the home screen, from its first layout to the greeting popup. Start sets the
 * labels and tabs, then starts IEOnLoadData, which builds the level path, waits for trusted time
 * and works through the visit's steps in a fixed order. The gap between the saved level and
 * GameManager's oldLevel drives the path: equal means nothing to animate, one ahead means
 * AnimNextLevel plays the win and then closes the gap. Routines and tweens only set targets such
 * as correctPos, and Update eases the path toward them frame by frame. Saved levels count from 0,
 * while the number handed to the play button counts from 1.
 */
#include "game/ui/form_home_2.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "engine/util/log.h"
#include "game/analytics/analytics_service.h"
#include "game/analytics/firebase_manager.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/haptics_service.h"
#include "game/core/save_data.h"
#include "game/core/sound_service.h"
#include "game/store/ads_manager.h"
#include "game/store/qa_manager.h"
#include "game/store/user_proprety_manager.h"
#include "game/ui/daily/popup_level_chest_2.h"
#include "game/ui/form_home.h"
#include "game/ui/game_helper.h"
#include "game/ui/home_side_columns.h"
#include "game/ui/kit/kit_counters.h"
#include "game/ui/popups/load_popup_home_manager.h"
#include "game/ui/ui_level_menu.h"
#include "game/ui/ui_manager.h"
#include "game/ui/views/home_button_balloon_rise.h"
#include "game/ui/views/home_button_space_mission_ui.h"
#include "game/ui/views/fx_gold_fly.h"

namespace game {
namespace {

constexpr float kPulseScale = 1.1f;
// Shared by the highlight and the panel row, so both arrive together although they travel
// different distances.
constexpr float kTabSeconds = 0.7f;
// The campaign's daily chest when its row names no gold.
constexpr std::int32_t kDailyChestGold = 20;
// The campaign's daily chest comes from the fourth level on.
constexpr std::int32_t kDailyChestAbove = 2;
// Wins count toward the free spin from the sixth level on.
constexpr std::int32_t kSpinCountsAbove = 4;
#if NEMBRIX_MARKETING_BUILD
constexpr std::int32_t kCheatEndedSeasonMonth = 5;
#endif

SaveData* Data() { return DataManager::LiveData(); }

GameManager* Central() { return GameManager::instance.get(); }

// A missing game manager counts as unknown time, so the load sequence keeps waiting instead of
// going on without it.
bool InternetTimeKnown() {
  const GameManager* central = Central();
  return central && central->InternetTimeKnown();
}

void Click() {
  Sound().PlaySound(SOUND_TYPE::UI_CLICK);
  Haptics().TriggerVibrate();
}

}  // namespace

// Null until both the UI manager and its home form exist, so callers have to check the result.
FormHome_2* HomeMenuBar() {
  const UIManager* shell = UIManager::instance.get();
  return shell && shell->formHome ? shell->formHome->formHome_2.get() : nullptr;
}

// Without save data or a game manager the visit stops here: the load sequence is not started and
// loadDone stays false.
void FormHome_2::Start() {
  SaveData* data = Data();
  GameManager* central = Central();
  if (!data || !central) return;
#if NEMBRIX_MARKETING_BUILD
  // The pass cheat asked for the season's end: a season of May ends at the next check.
  if (AdsManager::IsMarketingBuild() && central->willCheatMasterPassDone) {
    // Cleared as it is used, so one request changes the season month once and later visits leave
    // it alone.
    central->willCheatMasterPassDone = false;
    data->currentMonthPass = kCheatEndedSeasonMonth;
  }
#endif
  // Only a one-level step is animated.
  if (data->level != central->oldLevel + 1) central->oldLevel = data->level;
  // The saved index is turned into the level to play: a saved 4 is logged as "5".
  Analytics().LogScene("home", std::to_string(data->level + 1));
  // The panel takes the screen's size in the layout pass: lay it out now to read it.
  if (auto* ui = context().GetSubsystem<engine::Ui>()) ui->ForceUpdateCanvases();
  if (engine::RectTransform* panel = gameObject().GetComponent<engine::RectTransform>())
    FitHomeSideColumns({leftTrans ? &leftTrans->transform() : nullptr, rightTrans ? &rightTrans->transform() : nullptr},
                       panel->size());
  // The label starts at the amount before the win, so the reward can be seen counting up. With 250
  // saved and a win of 40 it starts at 210, and IEOnLoadData later runs it to 250.
  fakeGold = data->gold - central->winReward;
  if (kit::GoldCounter* gold = txt_gold.get()) gold->SetGold(fakeGold);
  ShowLives();
  // The visit opens on the home tab.
  PlayTab(currentTab, BTN_MENU);
  // The bar clears the banner from the first frame; the visit's checks confirm it once time is known.
  if (HasAds()) SetUpMenuBarHasAds();
  StartRoutine(IEOnLoadData());
}

// The order matters. The path is built before the wait for time, so it is on screen even while
// time is unknown; the save, the feature buttons, the play button and the advance all come after
// it. The single-frame waits spread the work over several frames.
engine::Routine FormHome_2::IEOnLoadData() {
  co_await engine::NextFrame{};
  SpawmLevelUI2();
  // Nothing of the visit is saved or shown before trusted time is known.
  co_await engine::WaitUntil{[] { return InternetTimeKnown(); }};
  co_await engine::NextFrame{};
  if (FormHome* home = formHome.get()) {
    // The wait holds its own reference and tests it each time, so it also ends if the home form
    // goes away before the free heart is claimed.
    engine::Ref<FormHome> waiting = home;
    co_await engine::WaitWhile{[waiting] { return waiting && waiting->claimFreeDailyHeart; }};
  }
  CheckEventPackAvailable();
  if (HasAds()) SetUpMenuBarHasAds();
  else SetUpMenuBarNoAds();
  co_await engine::NextFrame{};
  if (DataManager::Exists()) DataManager::instance->SaveData();
  co_await engine::NextFrame{};
  SetUpFeatureButtons();
  CheckSomMasterPass();
  // The spin's progress counts the level just won before the path's advance settles it.
  CheckSomSpin();
  if (const SaveData* saved = Data(); saved && saved->level > kSpinCountsAbove) CheckSpin();
  co_await engine::NextFrame{};
  // Shows the play button only when no advance is pending; after a win AnimNextLevel shows it at
  // its end.
  SpawnUILevel();
  co_await engine::NextFrame{};
  const SaveData* data = Data();
  const GameManager* central = Central();
  // Without a win reward fakeGold already equals the saved gold, so there is nothing to count.
  // Both ends are copied before the 0.4 s delay, so a change of the saved gold in between does not
  // alter this count.
  if (data && central && central->winReward > 0) {
    const std::int32_t from = fakeGold;
    const std::int32_t to = data->gold;
    context().tweens().DelayedCall(0.4f, [this, from, to] {
      PlayFxGold();
      TweenGold(from, to);
    }).SetTarget(*this);
  }
  // Has to come before the advance, which holds while animMasterPass is set.
  CheckMasterPass();
  co_await AnimNextLevel();
  // The event buttons get their points only once the advance has finished, and the greeting popup
  // is chosen after that, so it does not open over the moving path.
  if (HomeButtonSpaceMissionUI* ladder = HomeButtonSpaceMissionUI::instance.get()) ladder->AddPoint(true);
  if (HomeButtonBalloonRise* jetpack = HomeButtonBalloonRise::instance.get()) jetpack->AddPoint();
  co_await engine::NextFrame{};
  SessionPopupDecision();
  // A session that ends on Home still reports where the player stands.
  if (FirebaseManager* firebase = FirebaseManager::Ins.get()) firebase->OnSetUserProperty();
  loadDone = true;
}

// Needs contentTrans and nodeTemplate to be set; SpawmLevelUI2 checks both before it calls this.
// Nodes are appended in level order, which the relabelling pass relies on.
UI_level_menu& FormHome_2::AddNode() {
  UI_level_menu& node = nodeTemplate(contentTrans->transform());
  uI_Level_Menus.push_back(&node);
  return node;
}

// Loops without end between the node's own scale and 1.1. The node is the tween's target, so
// KillTarget on the node is what stops it.
void FormHome_2::Pulse(UI_level_menu& node) {
  engine::DOScale(node.transform(), kPulseScale, 1)
      .SetEase(engine::Ease::InOutQuad)
      .SetLoops(-1, engine::LoopType::Yoyo)
      .SetTarget(node);
}

// The two levels differ while an advance is pending; the buttons then stay as they are until
// AnimNextLevel switches them.
void FormHome_2::SpawnUILevel() {
  const SaveData* data = Data();
  const GameManager* central = Central();
  if (data && central && central->oldLevel == data->level) ShowPlayButtonFor(data->level + 1);
}

// Exactly one of the three states is chosen. Hard wins if a level counts as both, and without a
// game manager the level is shown as normal.
void FormHome_2::ShowPlayButtonFor(std::int32_t levelNumber) {
  const GameManager* central = Central();
  const bool hard = central && central->IsHardLevel(levelNumber);
  const bool veryHard = !hard && central && central->IsVeryHardLevel(levelNumber);
  if (engine::GameObject* normal = obj_btnPlayNormal.get()) normal->SetActive(!hard && !veryHard);
  if (engine::GameObject* button = obj_btnPlayHard.get()) button->SetActive(hard);
  if (engine::GameObject* button = obj_btnPlayVeryHard.get()) button->SetActive(veryHard);
}

// With saved level 25 the path runs from index 15 to 34, 20 nodes. Near the start the lower end
// stops at 0, so saved level 3 gives 0 to 12, 13 nodes.
void FormHome_2::SpawmLevelUI2() {
  const SaveData* data = Data();
  GameManager* central = Central();
  if (!data || !central || !contentTrans || !nodeTemplate) return;
  const std::int32_t first = std::max(data->level - kNodesBelow, 0);
  if (!uI_Level_Menus.empty()) {
    // A level reward moved the saved level while the path is up: the nodes take the new levels in place.
    central->oldLevel = data->level;
    for (std::size_t k = 0; k < uI_Level_Menus.size(); ++k) {
      UI_level_menu& node = *uI_Level_Menus[k];
      // The old pulse is stopped before the labels move, or it would go on at a node that is no
      // longer current. It can stop in mid-swing, so the scale is put back to 1 as well.
      context().tweens().KillTarget(node);
      node.transform().SetLocalScale({1, 1, 1});
      const std::int32_t index = first + static_cast<std::int32_t>(k);
      node.Show(index, central->oldLevel, data->level);
      if (index == central->oldLevel) {
        hienTai = &node;
        Pulse(node);
      }
      if (index == central->oldLevel + 1) tiepTheo = &node;
    }
    return;
  }
  count = 0;
  for (std::int32_t i = first; i <= data->level + kNodesAbove; ++i) {
    UI_level_menu& node = AddNode();
    auto* rect = node.gameObject().GetComponent<engine::RectTransform>();
    rect->SetAnchoredPosition({0, static_cast<float>(i - first) * kNodeSpacing});
    node.Show(i, central->oldLevel, data->level);
    // Counts the nodes below the old level, which is how many steps the content has to shift to
    // bring that level's node to the starting spot.
    if (i < central->oldLevel) ++count;
    if (i == central->oldLevel) {
      hienTai = &node;
      // Update may ease the content from now on. correctPos is set further down in this same call,
      // so no frame eases toward a stale target.
      canUpdateTrans = true;
      if (central->oldLevel == data->level) Pulse(node);
    }
    if (i == central->oldLevel + 1) tiepTheo = &node;
  }
  // With the saved level at 25 and the old one at 24, nodes 15 to 23 lie below, so count is 9 and
  // the content goes to y = -756. It is placed there at once, so the path does not scroll in.
  correctPos = {0, -static_cast<float>(count) * kNodeSpacing};
  contentTrans->SetAnchoredPosition(correctPos);
}

// The seven amounts match the modulo 7 in AnimNextLevel, so an index from there fits the table.
std::int32_t FormHome_2::LevelChestGold(std::int32_t indexChestLevel, std::int32_t fallback) {
  constexpr std::int32_t kGold[] = {50, 75, 100, 50, 75, 50, 100};
  if (indexChestLevel < 0 || indexChestLevel >= static_cast<std::int32_t>(std::size(kGold))) return fallback;
  return kGold[indexChestLevel];
}

void FormHome_2::SetUpLevelChest() {
  SaveData* data = Data();
  GameManager* central = Central();
  if (!data || !central) return;
  // The amount is kept on the game manager, and the stored one doubles as the fallback for an
  // index outside the table.
  central->gold_level_chest = LevelChestGold(data->indexChestLevel, central->gold_level_chest);
  OpenChest(central->gold_level_chest, "level_chest", "Rewards", true);
}

// Opens only while indexDailyReward is 0 and raises it afterwards, so a second call in the same
// cycle returns early.
void FormHome_2::SetUpDailyChestBonus() {
  SaveData* data = Data();
  GameManager* central = Central();
  const UserPropretyManager* campaign = UserPropretyManager::instance.get();
  // The campaign's switch keeps this chest for players it turns the daily bonus off for.
  if (!data || !central || !campaign || data->indexDailyReward != 0 || !canShowDaily || campaign->CheckShowDailyBonus())
    return;
  hasGift = true;
  const std::int32_t gold = campaign->userCampainModel.gold;
  // A campaign row with 0 or less gives the default 20.
  central->gold_level_chest = gold > 0 ? gold : kDailyChestGold;
  OpenChest(central->gold_level_chest, "daily_campaign_bonus", "Daily Rewards", false);
  ++data->indexDailyReward;
  data->quest_dailyLogin = 1;
  if (DataManager::Exists()) DataManager::instance->SaveData();
}

void FormHome_2::OpenChest(std::int32_t gold, const std::string& placement, const std::string& title, bool levelChest) {
  LoadPopupHomeManager* registry = LoadPopupHomeManager::Instance();
  PopupLevelChest_2* chest = registry ? registry->CheckInstancePopupPrebab<PopupLevelChest_2>() : nullptr;
  // Without a popup there is nothing to open, so the gift flag is dropped again.
  if (!chest) {
    engine::log::Error("The {} chest cannot open: no chest popup", placement);
    hasGift = false;
    return;
  }
  // The popup instance comes from the registry, so these fields are set for this chest on each
  // opening, before the reward is filled in and shown.
  chest->soLuongQua = 0;
  chest->isLevelChest = levelChest;
  chest->day7 = false;
  chest->SetUpReward(RewardChestType::gold, 0, gold, placement, 1, 1, 1, 0, 0, placement, title);
  chest->Show();
}

// Plays only when the saved level is exactly one ahead of the old one and the current node exists.
// Otherwise the levels are made equal without animation, and the daily chest still gets its
// chance.
engine::Routine FormHome_2::AnimNextLevel() {
  SaveData* data = Data();
  GameManager* central = Central();
  if (!data || !central) co_return;
  thucHienAnimChuyenLevel = false;
  if (data->level != central->oldLevel + 1 || !hienTai) {
    central->oldLevel = data->level;
    if (data->level > kDailyChestAbove) SetUpDailyChestBonus();
    co_return;
  }
  thucHienAnimChuyenLevel = true;
  // The woods join the pass before the path moves on.
  co_await engine::WaitWhile{[this] { return animMasterPass; }};
  UI_level_menu& won = *hienTai;
  // Redrawn as if the old level were already one further, then its fill is emptied so the tween
  // below can fill it from 0 to 1.
  won.Show(won.levelIndex, won.levelIndex + 1, data->level);
  if (engine::UiImage* fill = won.img_processPlayed.get()) fill->fillAmount = 0;
  UIManager* shell = UIManager::instance.get();
  if (shell) shell->BlockInput();
  hasGift = UI_level_menu::IsChestLevel(data->level);
  if (hasGift) {
    if (won.obj_chest) won.obj_chest->SetActive(true);
    if (won.obj_gift_close) won.obj_gift_close->SetActive(false);
    if (won.obj_gift_open) won.obj_gift_open->SetActive(true);
  }
  // A chest level holds longer, so the opened gift is seen before the popup covers it.
  co_await engine::WaitSeconds{hasGift ? 1.5f : 0.5f};
  if (hasGift) {
    // Levels under 10 use index 0, then each ten levels move one on and wrap after seven: 24 gives
    // 2 (100 gold), 35 gives 3 (50 gold), 70 gives 0 again (50 gold).
    data->indexChestLevel = data->level < 10 ? 0 : (data->level / 10) % 7;
    // The chest's popup takes touches: the blocker of the advance comes down for it.
    if (shell) shell->UnblockInput();
    SetUpLevelChest();
  } else if (data->level > kDailyChestAbove) {
    SetUpDailyChestBonus();
  }
  canUpdateTrans = true;
  // The slower speed stretches the scroll over the 1.5 s fill, which leaves only about 4 of the 84
  // units. Speed 5 then closes the rest quickly.
  speedMoveTrans = 2;
  // One node spacing further down, for example from -756 to -840, which brings the next node to
  // the spot the won one held.
  correctPos = contentTrans->anchoredPosition() - engine::Vec2{0, kNodeSpacing};
  engine::Ref<engine::UiImage> fill = won.img_processPlayed;
  advanceFilled_ = false;
  context()
      .tweens()
      .Float(0, 1, 1.5f, [fill](float t) { if (fill) fill->fillAmount = t; })
      .SetTarget(*this)
      .OnComplete([this] { advanceFilled_ = true; });
  // The routine resumes on the flag set by the tween's completion, so the next node lights up only
  // after the won one is full.
  co_await engine::WaitUntil{[this] { return advanceFilled_; }};
  speedMoveTrans = 5;
  if (shell) shell->UnblockInput();
  if (won.obj_chest) won.obj_chest->SetActive(false);
  if (UI_level_menu* next = tiepTheo.get()) {
    next->Show(next->levelIndex, data->level, data->level);
    Pulse(*next);
    hienTai = next;
  }
  ShowPlayButtonFor(data->level + 1);
  // Closing the gap ends the pending advance: the same win is not played again, and SpawnUILevel
  // may show the button from here on.
  central->oldLevel = data->level;
  thucHienAnimChuyenLevel = false;
}

void FormHome_2::PlayFxGold() { PlayIdleGoldFly(fxGolds); }

void FormHome_2::TweenGold(std::int32_t oldGold, std::int32_t newGold) {
  // A count still running is stopped first, or two tweens would write different amounts to the
  // same label.
  goldTween_.Kill();
  engine::Ref<kit::GoldCounter> gold = txt_gold;
  goldTween_ = context()
                   .tweens()
                   .Float(static_cast<float>(oldGold), static_cast<float>(newGold), 1,
                          [gold](float value) { if (gold) gold->SetGold(static_cast<std::int32_t>(std::lround(value))); })
                   .SetTarget(*this);
}

// Each check can only turn ads off. A missing save or manager does not, so with none of them
// present the answer is true.
bool FormHome_2::HasAds() {
  const SaveData* data = Data();
  if (data && data->isNoAds) return false;
  if (const QAManager* offers = QAManager::instance.get(); offers && (offers->IsVipAvailable() || offers->isLimitedOfferNoAds))
    return false;
  if (const UserPropretyManager* campaign = UserPropretyManager::instance.get(); campaign && !campaign->CheckShowBanner())
    return false;
  return true;
}

void FormHome_2::SetUpMenuBarNoAds() {
  if (engine::RectTransform* bar = muneBar_rect.get()) bar->SetAnchoredPosition({0, 0});
  if (AdsManager* ads = AdsManager::Ins.get()) ads->HideBanner();
}

void FormHome_2::SetUpMenuBarHasAds() {
  QAManager* offers = QAManager::instance.get();
  // Called before bannerHeight is read, so the bar uses the height as this check leaves it.
  // Without the manager the lift is 0 and the bar sits at the bottom edge.
  if (offers) offers->CheckBannerHeight();
  const float lift = offers ? offers->bannerHeight : 0;
  if (engine::RectTransform* bar = muneBar_rect.get()) bar->SetAnchoredPosition({0, lift});
}

// The row moves against the tab and the highlight moves with it at a third of the distance. With a
// width of 360, tab 0 puts the row at 360 and the highlight at -120, tab 1 both at 0, tab 2 the
// row at -360 and the highlight at 120.
void FormHome_2::ChangeRectHome(std::int32_t index) {
  if (index < 0 || index > 2) return;
  for (engine::Tween& tween : tabTweens_) tween.Kill();
  tabTweens_.clear();
  const float x = static_cast<float>(1 - index) * panelWidth;
  for (const engine::Ref<engine::RectTransform>& moved : {hightlightButton, rect_all}) {
    if (!moved) continue;
    // Starts from where the piece is now, so a switch made during a slide carries on without a
    // jump. Only x is animated; y keeps its current value.
    const float from = moved->anchoredPosition().x;
    const float highlightShare = moved == hightlightButton ? -1.f / 3 : 1;
    engine::Ref<engine::RectTransform> target = moved;
    const float y = moved->anchoredPosition().y;
    tabTweens_.push_back(context()
                             .tweens()
                             .Float(from, x * highlightShare, kTabSeconds,
                                    [target, y](float v) { if (target) target->SetAnchoredPosition({v, y}); })
                             .SetEase(engine::Ease::OutCubic)
                             .SetTarget(*this));
  }
}

// A press on the open tab still clicks but moves nothing. The old tab's closing state has to play
// before currentTab is overwritten.
void FormHome_2::SwitchTab(std::int32_t index) {
  Click();
  if (currentTab == index) return;
  ChangeRectHome(index);
  PlayTab(currentTab, BTN_MENU_close);
  currentTab = index;
  PlayTab(currentTab, BTN_MENU);
}

void FormHome_2::PlayTab(std::int32_t index, const std::string& state) {
  // The order has to match the tab numbers used by currentTab.
  const engine::Ref<engine::Animator>* tabs[] = {&anim_button_shop, &anim_button_home, &anim_button_rank};
  if (index < 0 || index >= static_cast<std::int32_t>(std::size(tabs))) return;
  if (engine::Animator* animator = tabs[index]->get()) animator->Play(state);
}

void FormHome_2::Btn_openLife() {
  FormHome* home = formHome.get();
  if (!home || !FeaturePressed(true)) return;
  home->OpenPopupLife("btn_click");
  Analytics().button_press("btn_open_live", "scene_home", "gameplay");
}

void FormHome_2::Btn_shop() {
  if (TreasureRunHoldsHome()) return;
  // Read before SwitchTab, which overwrites currentTab. A second press on the open shop tab thus
  // neither reopens the shop nor logs another press.
  const bool changed = currentTab != 0;
  SwitchTab(0);
  if (!changed) return;
  OpenShop();
  Analytics().button_press("btn_open_shop", "scene_home", "gameplay");
}
void FormHome_2::Btn_Home() { SwitchTab(1); }

void FormHome_2::ShowLives() {
  const SaveData* data = Data();
  kit::LivesCounter* lives = txt_live.get();
  if (!data || !lives) return;
  // A running tl_live takes over the timer and no refill countdown is passed. From 3600 s the text
  // has hours; 3599 s is shown in minutes and seconds.
  if (data->tl_live > 0) {
    lives->SetLives(data->life, std::nullopt);
    if (lives->timer)
      lives->timer->text = data->tl_live >= 3600 ? GameHelper::FormatTimeHHMMSS(data->tl_live)
                                                 : GameHelper::FormatTimeMMSS(data->tl_live);
    return;
  }
  // Full lives need no countdown, so the refill time is passed only below maxLive.
  lives->SetLives(data->life, data->life >= data->maxLive ? std::nullopt : std::optional(data->timeCountFillHeart));
}

void FormHome_2::Update() {
  ShowLives();
  ShowFeatureButtons();
  ShowPassTime();
  if (canUpdateTrans && contentTrans) {
    // The share of the remaining distance covered this frame: at speed 5 and 60 frames a second
    // about 1/12. The clamp keeps a long frame from overshooting; 0.5 s would give 2.5 and is cut
    // to 1, which lands exactly on correctPos.
    const float t = std::clamp(speedMoveTrans * context().time.deltaTime, 0.f, 1.f);
    const engine::Vec2 at = contentTrans->anchoredPosition();
    contentTrans->SetAnchoredPosition(at + (correctPos - at) * t);
  }
}

}  // namespace game
