/*
 * Runs the level-won screen: it settles the reward, scales the level's event scores, shows
 * progress toward the next new element and pays the gold on the way out. Enabling it settles the
 * reward first, since winReward and the choice of buttons depend on it. Hard levels add a needle
 * sweeping over multiplier bands; Update turns its position into `heSo`, which the ad button
 * freezes and pays by. `exitTaken_` and `bonusAdPending_` hold a showing to one payout across
 * Continue and the ad's late answer. The layout half builds the parts these methods switch and
 * records them in the popup's fields.
 */
#include "game/ui/popups/popup_win.h"

#include <fmt/format.h>

#include "engine/animation/skeleton_data.h"
#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/skeleton_graphic.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/analytics/analytics_service.h"
#include "game/core/data_manager.h"
#include "game/core/game_config.h"
#include "game/core/game_manager.h"
#include "game/core/haptics_service.h"
#include "game/core/network_checker.h"
#include "game/core/sound_service.h"
#include "game/events/big_event_treasure_manager.h"
#include "game/events/lava_quest_steps.h"
#include "game/ui/popups/popup_lava_quest.h"
#include "game/progression/master_pass_manager.h"
#include "game/progression/zidud_skin_manager.h"
#include "game/store/ads_manager.h"
#include "game/store/max_manager.h"
#include "game/store/qa_manager.h"
#include "game/ui/form_game_2.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_icons.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_panel.h"
#include "game/ui/kit/kit_reward_tile.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/kit/rounded_box.h"
#include "game/ui/popups/win_bonus_bands.h"
#include "game/ui/scenes.h"
#include "game/ui/skins/skin_screens.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

// The bar waits 1 s and grows for 0.5 s, so the count beside it changes 1.5 s after opening.
constexpr float kProgressDelay = 1;
constexpr float kProgressGrow = 0.5f;
constexpr float kTitleDrop = 1;
constexpr std::int32_t kSpecialTreasureScore = 3;

void Click(SOUND_TYPE sound) {
  Sound().PlaySound(sound);
  Haptics().TriggerVibrate();
}

// No checker counts as offline, which costs a normal level its event scores and skips the lava
// quest.
bool InternetReachable() { return NetworkChecker::Exists() && NetworkChecker::instance->IsConnectedToInternet(); }

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object.exists()) object->SetActive(shown);
}

bool InChallenge() { return GameManager::Exists() && GameManager::instance->isChallenge; }

}  // namespace

// Returns an index into levelHasNew, not a level: the first entry that lies 1 to kNewItemSpan
// levels ahead, or -1. With entries 10 and 30, a span of 15 and level 20, entry 10 is passed over
// and 30 is 10 ahead, giving 1. At an entry's own level that entry no longer counts.
std::int32_t PopupWin::NextNewItem(std::int32_t level) const {
  for (std::size_t i = 0; i < levelHasNew.size(); ++i) {
    const std::int32_t entry = levelHasNew[i];
    if (level < entry && entry - level <= kNewItemSpan) return static_cast<std::int32_t>(i);
  }
  return -1;
}

// The first caller gets true and the exit buttons are disabled; later ones get false until
// OnEnable resets the flag. Callers go on to pay only after true, which keeps a showing to one
// payout.
bool PopupWin::TakeExit() {
  if (exitTaken_) return false;
  exitTaken_ = true;
  SetExitsEnabled(false);
  return true;
}

void PopupWin::SetExitsEnabled(bool enabled) {
  for (const auto& button : exitButtons)
    if (button.exists()) button->interactable = enabled;
}

void PopupWin::OnEnable() {
  // Reset before the early return below, so a reopened popup has working exits even without a
  // save.
  exitTaken_ = false;
  bonusAdPending_ = false;
  SetExitsEnabled(true);
  ShowCharacter();
  Sound().PlaySound(SOUND_TYPE::POPUP_CLICK);
  SaveData* data = DataManager::LiveData();
  // SetUpReward, ScaleLevelScores and ShowNewItemProgress dereference the save or the game manager
  // unchecked and rely on this test.
  if (!data || !GameManager::Exists()) return;
  SetUpReward();
  const bool challenge = InChallenge();
  if (challenge) {
    if (GameConfig::Exists())
      Analytics().daily_challenge_complete(GameConfig::instance->dailyPlayDate, data->hardRetry,
                                           GameConfig::instance->dailyRetry);
    // A challenge pays no level gold, and Continue matches this by going home without ChangeGold.
    GameManager::instance->winReward = 0;
    SetShown(obj_btns_default, false);
    SetShown(obj_btns_default_hard, false);
    SetShown(obj_btns_challenge, true);
  } else {
    GameManager::instance->winReward = reward;
    SetShown(obj_btns_default, !isHard);
    SetShown(obj_btns_default_hard, isHard);
    SetShown(obj_btns_challenge, false);
    if (isHard) Analytics().ads_reward_offer("popup_win", "btn_x2_bonus");
  }
  // Set before ScaleLevelScores, so the 3 is scaled with the other scores.
  if (data->specialTreasureStarted && BigEventTreasureManager::ins.exists())
    BigEventTreasureManager::ins->scoreThisLevel_special = kSpecialTreasureScore;
  ScaleLevelScores(challenge);
  if (QAManager::Exists()) {
    QAManager::instance->CheckLimitedOfferWin();
    QAManager::instance->CheckVipPassWin();
  }
  if (MaxManager* ads = MaxManager::instance.get()) ads->CheckAudienceTarget();
  ShowNewItemProgress();
  // The builder leaves the sweep paused, so a showing has to start it.
  if (kimAnimator.IsActive()) kimAnimator.Play();
}

void PopupWin::SetUpReward() {
  const GameManager& game = *GameManager::instance;
  const std::int32_t level = DataManager::LiveData()->level;
  // Assumed true and cleared only when no rule matches, so a warning level also gets the hard
  // layout with its bonus bar. The first match wins: warning before hard before very hard.
  isHard = true;
  if (game.IsWarningLevel(level))
    reward = kWarningReward;
  else if (game.IsHardLevel(level))
    reward = game.gold_hard;
  else if (game.IsVeryHardLevel(level))
    reward = game.gold_veryHard;
  else
    isHard = false;
  const std::string shown = std::to_string(reward);
  if (txt_reward.exists()) txt_reward->text = shown;
  if (txt_reward_2.exists()) txt_reward_2->text = shown;
}

void PopupWin::ScaleLevelScores(bool challenge) {
  const SaveData& data = *DataManager::LiveData();
  const GameManager& game = *GameManager::instance;
  // A hard level online with the double reward active gives 3 * 2 = 6, so the special treasure's 3
  // becomes 18. Offline, a normal win gives 0 and doubling keeps it 0. A challenge skips both the
  // connection and the difficulty and stays at 1 or 2. The scores are multiplied in place, so the
  // factor must be applied just once a showing.
  std::int32_t factor = 1;
  if (!challenge) {
    if (!InternetReachable())
      factor = 0;
    else if (game.IsHardLevel(data.level))
      factor = 3;
    else if (game.IsVeryHardLevel(data.level))
      factor = 5;
  }
  if (data.tl_x2Reward > 0) factor *= 2;
  if (MasterPassManager* pass = MasterPassManager::ins.get()) pass->woodClaimForPass *= factor;
  if (BigEventTreasureManager* treasure = BigEventTreasureManager::ins.get()) {
    treasure->scoreThisLevel_zidud *= factor;
    treasure->scoreThisLevel_special *= factor;
  }
}

void PopupWin::ShowCharacter() {
  if (!zidudAnim.exists()) return;
  zidudAnim->gameObject().SetActive(true);
  PlayEquippedSkinWin(*zidudAnim);
}

void PopupWin::ShowNewItemProgress() {
  const std::int32_t level = DataManager::LiveData()->level;
  const std::int32_t next = NextNewItem(level);
  float drop = 600;
  if (next >= 0) {
    drop = 400;
    SetShown(obj_newItem, true);
    const std::int32_t entry = levelHasNew[static_cast<std::size_t>(next)];
    // Levels of the span already behind. With level 20, entry 30 and a span of 15 it is 20 - 30 +
    // 15 = 5, so the text reads 5/15 and then 6/15. NextNewItem keeps the distance between 1 and
    // the span, so `from` lies between 0 and span - 1 and the bar's end value never passes 1.
    const std::int32_t from = level - entry + kNewItemSpan;
    if (txt_progress.exists()) txt_progress->text = fmt::format("{}/{}", from, kNewItemSpan);
    // newItems runs parallel to levelHasNew, so the same index picks the name to show.
    for (std::size_t i = 0; i < newItems.size(); ++i) SetShown(newItems[i], static_cast<std::int32_t>(i) == next);
    if (engine::UiImage* bar = img_progressNewItem.get()) {
      // The cast keeps this from being an integer division, which would give 0 for every `from`
      // below the span.
      bar->fillAmount = static_cast<float>(from) / kNewItemSpan;
      engine::Ref<engine::UiImage> barRef = bar;
      engine::Ref<engine::UiText> label = txt_progress;
      context()
          .tweens()
          .Float(bar->fillAmount, static_cast<float>(from + 1) / kNewItemSpan, kProgressGrow,
                 [barRef](float fill) {
                   if (barRef.exists()) barRef->fillAmount = fill;
                 })
          .SetDelay(kProgressDelay)
          .SetTarget(*bar)
          .OnComplete([label, from] {
            if (label.exists()) label->text = fmt::format("{}/{}", from + 1, kNewItemSpan);
          });
    }
  } else {
    SetShown(obj_newItem, false);
  }
  // Both drops end above the panel: the title starts the drop's length higher.
  if (engine::Transform* title = titleTrans.get()) {
    const engine::Vec3 at = title->localPosition();
    // Starts from the stored rest height, not from the present one, so reopening during a drop
    // does not shift where the title lands.
    title->SetLocalPosition({at.x, titleRestY + drop, at.z});
    engine::DOLocalMoveY(*title, titleRestY, kTitleDrop).SetEase(engine::Ease::OutBounce).SetTarget(*title);
  }
}

void PopupWin::Update() {
  if (!isHard || !kimRect.exists()) return;
  // Read from the needle's own rect, which moves in the sweep units that WinBonusMultiplierAt
  // takes.
  heSo = WinBonusMultiplierAt(kimRect->anchoredPosition().x);
  // Truncated just as in the ad payout, so the amount shown is the amount paid: 1.5 times 25 shows
  // 37.
  if (txt_rewardBonus.exists()) txt_rewardBonus->text = std::to_string(static_cast<std::int32_t>(heSo * reward));
}

void PopupWin::Leave() {
  SaveData* data = DataManager::LiveData();
  // The lava quest takes the place of the trip home when it is running, was not lost today and the
  // player is online.
  if (data && data->startSessionLava && !data->loseLavaQuestToday && InternetReachable()) return LavaQuestStep();
  if (UIManager* shell = UIManager::instance.get()) shell->ChangeScene(Scene::Home);
}

void PopupWin::LavaQuestStep() {
  SaveData& data = *DataManager::LiveData();
  const GameManager* game = GameManager::instance.get();
  // The quest's step is taken before its screen is tried, so it is taken even when the screen
  // cannot be shown and the player goes Home. Leave has already checked that the save exists.
  LavaQuestWinStep(data, game ? game->min_win_lava : 0, game ? game->max_win_lava : 0, context().random());
  UIManager* shell = UIManager::instance.get();
  if (!ShowLavaQuestWin(shell ? shell->formGame_2.get() : nullptr)) {
    if (shell) shell->ChangeScene(Scene::Home);
    return;
  }
  Close();
}

void PopupWin::Continue() {
  // While the bonus ad runs its payout is the one this showing makes.
  if (bonusAdPending_ || !TakeExit()) return;
  Click(SOUND_TYPE::UI_CLICK);
  if (GameManager::Exists()) GameManager::instance->retryStep2 = false;
  const bool challenge = InChallenge();
  // The challenge's Home button lands here too; it leaves without gold and without the lava quest.
  if (challenge) {
    if (UIManager* shell = UIManager::instance.get()) shell->ChangeScene(Scene::Home);
  } else {
    Leave();
    if (GameManager::Exists()) GameManager::instance->ChangeGold(reward, "win_continue", "");
  }
  Analytics().button_press("btn_continue", "scene_win", "gameplay");
}

void PopupWin::Btn_continueX2() {
  // With no ad manager the press does nothing and the exits stay open.
  if (exitTaken_ || bonusAdPending_ || !AdsManager::Ins.exists()) return;
  bonusAdPending_ = true;
  // Both ways out wait for the ad: a Continue meanwhile would pay a second time.
  SetExitsEnabled(false);
  // The needle stops at the press, so Update keeps giving the same heSo until the ad answers and
  // the payout matches the amount on show.
  kimAnimator.Pause();
  Click(SOUND_TYPE::UI_CLICK);
  Analytics().button_press("btn_continue_x2", "scene_win", "ads");
  Analytics().ads_reward_click("popup_win", "btn_x2_bonus");
  // Either answer may come after the popup is gone, so both callbacks hold a Ref and test it
  // first.
  engine::Ref<PopupWin> self = this;
  AdsManager::Ins->ShowRewardedAd(
      "popup_win", "btn_x2_bonus",
      [self] {
        PopupWin* popup = self.get();
        if (!popup) return;
        popup->bonusAdPending_ = false;
        // Guards the payout should the reward answer come twice: the second finds the exit taken.
        if (!popup->TakeExit()) return;
        popup->Leave();
        if (GameManager::Exists())
          GameManager::instance->ChangeGold(static_cast<std::int32_t>(popup->heSo * popup->reward), "win_continue_x2",
                                            "");
      },
      [self] {
        PopupWin* popup = self.get();
        if (!popup) return;
        popup->bonusAdPending_ = false;
        // Once the exit is taken, this answer must not open the buttons again.
        if (popup->exitTaken_) return;
        popup->SetExitsEnabled(true);
        popup->kimAnimator.Play();
      });
}

void PopupWin::Close() {
  if (popupGO.exists()) popupGO->SetActive(false);
}

}  // namespace game

// ---- Layout ----

namespace game {
namespace {

namespace kit = game::kit;

constexpr engine::Vec2 kPanelSize{330, 490};
// Enters titleRestY as well, so the ribbon follows the panel when this changes.
constexpr float kPanelY = 10;
constexpr float kNeedleSweep = 1.2f;
constexpr engine::Vec2 kRibbonSize{300, 64};
constexpr engine::Vec2 kCharacterSize{110, 110};
constexpr engine::Vec2 kBonusBarSize{290, 36};
constexpr engine::Vec2 kNeedleMarkSize{8, 52};
// A band's label: room for "x1.5" at caption size, and its inset from the band's ends.
constexpr float kBandLabelWidth = 38;
constexpr float kBandLabelInset = 3;
constexpr engine::Vec2 kAmountSize{100, 32};
constexpr engine::Vec2 kCoinSize{28, 28};
constexpr engine::Vec2 kProgressTrackSize{180, 22};
constexpr engine::Vec2 kProgressFillSize{172, 14};
constexpr engine::Vec2 kProgressLabelSize{52, 30};
constexpr engine::Vec2 kExitSize{240, kit::measure::kButtonHeight};
// Two of these with the gap take 136 + 8 + 136 = 280, within the panel's 330.
constexpr engine::Vec2 kHalfExitSize{136, 56};
constexpr float kGap = 8;

// Every way out should be made here: SetExitsEnabled works through exitButtons, and a button
// missing from it would stay pressable while an ad runs.
engine::Button& AddExit(engine::Context& ctx, engine::Transform& parent, PopupWin& popup, const kit::ButtonDef& def,
                        std::function<void()> action) {
  kit::KitButton built = kit::AddButton(ctx, parent, def);
  built.button->onClick.AddListener(std::move(action));
  popup.exitButtons.push_back(built.button);
  return *built.button;
}

engine::Color BandColor(float multiplier) {
  // Tested from the top, so 3 and above is gold, from 2 up to 3 is green and the rest is blue.
  if (multiplier >= 3) return kit::palette::kGold;
  if (multiplier >= 2) return kit::palette::kGreen;
  return kit::palette::kBlue;
}

std::string BandLabel(const WinBonusBand& band) { return fmt::format("x{}", band.multiplier); }

// The bonus bar: the bands of multipliers end to end under a needle that sweeps to and fro.
void AddBonusBar(engine::Context& ctx, kit::Column& parent, PopupWin& popup) {
  kit::Row bar = kit::AddRow(ctx, "BonusBar", parent, {.size = kit::StackSize::Placed, .placement = kit::Sized(kBonusBarSize)});
  // Passes 38 + 2 * 3 = 44 units as the room a band's label needs. Being static, the layout can be
  // used by the tween's lambda after this function returns, without a capture.
  static constexpr WinBonusBarLayout kDrawn = LayOutWinBonusBar(kBonusBarSize.x, kBandLabelWidth + 2 * kBandLabelInset);
  for (std::size_t i = 0; i < kWinBonusBands.size(); ++i) {
    const engine::Color color = BandColor(kWinBonusBands[i].multiplier);
    kit::AddBox(ctx, BandLabel(kWinBonusBands[i]), bar, kit::Sized({kDrawn[i].width, kBonusBarSize.y}), color, color, 6).shadow = 0;
  }
  // The needle's own rect moves in sweep units; the drawn mark follows it onto the bands as drawn.
  engine::RectTransform& needle = kit::AddRect(ctx, "Needle", bar, kit::Sized({0, 0}));
  kit::Free(needle);
  // Update reads this rect. Pointing kimRect at the mark would feed drawn bar positions to
  // WinBonusMultiplierAt and give wrong multipliers.
  popup.kimRect = &needle;
  engine::RectTransform& mark = kit::AddRect(ctx, "Mark", bar, kit::Sized(kNeedleMarkSize));
  kit::Free(mark);
  kit::AddBox(ctx, "Face", mark.transform(), kit::Sized(kNeedleMarkSize), kit::palette::kInk, kit::palette::kInk, 4);
  // The multipliers over the needle, so it never hides the one it stands on.
  for (std::size_t i = 0; i < kWinBonusBands.size(); ++i) {
    // Turns a distance from the bar's left edge into one from its centre: a band at 100 that is 60
    // wide has its middle at 130, which is -15 from the centre at 145.
    const float centre = kDrawn[i].left + kDrawn[i].width / 2 - kBonusBarSize.x / 2;
    kit::Free(kit::AddLabel(ctx, "Label" + std::to_string(i), bar,
                            {{0.5f, 0.5f}, {centre, 0}, {kDrawn[i].width - 2 * kBandLabelInset, kBonusBarSize.y - 6}},
                            BandLabel(kWinBonusBands[i]), kit::type::kCaption,
                            kit::palette::kTextLight));
  }
  engine::Ref<engine::RectTransform> needleRef = &needle, markRef = &mark;
  // Sweeps without end, 1.2 s each way, slowing toward the ends. One value moves both rects, so
  // the mark and the multiplier agree.
  popup.kimAnimator = ctx.tweens()
                          .Float(-kWinNeedleTravel, kWinNeedleTravel, kNeedleSweep,
                                 [needleRef, markRef](float x) {
                                   if (needleRef.exists()) needleRef->SetAnchoredPosition({x, 0});
                                   if (markRef.exists())
                                     markRef->SetAnchoredPosition({WinBonusBarX(kDrawn, x) - kBonusBarSize.x / 2, 0});
                                 })
                          .SetLoops(-1, engine::LoopType::Yoyo)
                          .SetEase(engine::Ease::InOutSine)
                          .SetTarget(needle);
  popup.kimAnimator.Pause();
}

// Toward the next new element: its name, the bar of levels played, their count.
void AddNewItemProgress(engine::Context& ctx, kit::Column& parent, PopupWin& popup) {
  kit::Row progress = kit::AddRow(ctx, "NewItem", parent, {.spacing = kGap, .across = kit::Align::Center});
  popup.obj_newItem = &progress.rect().gameObject();
  const char* newItemNames[] = {"Key", "Lock", "Rope", "Ice", "Bomb", "Door", "Switch", "Chain", "Candy", "Gear"};
  // One name for each new element, only the next one shown.
  for (std::size_t i = 0; i < popup.levelHasNew.size(); ++i) {
    // The modulo keeps the index inside the ten names when levelHasNew is longer than that.
    const char* name = newItemNames[i % std::size(newItemNames)];
    engine::UiText& label = kit::AddLabel(ctx, name, progress, kit::Sized(kProgressLabelSize), name, kit::type::kCaption);
    label.gameObject().SetActive(false);
    popup.newItems.push_back(&label.gameObject());
  }
  kit::RoundedBox& track = kit::AddBox(ctx, "Track", progress, kit::Sized(kProgressTrackSize), kit::palette::kInset,
                                       kit::palette::kPanelEdge, kProgressTrackSize.y / 2);
  engine::UiImage& fill = kit::AddImage(ctx, "Fill", track.transform(), kit::Sized(kProgressFillSize), "");
  fill.color = kit::palette::kGreen;
  fill.type = engine::ImageType::kFilled;
  popup.img_progressNewItem = &fill;
  popup.txt_progress =
      &kit::AddLabel(ctx, "Count", progress, kit::Sized(kProgressLabelSize), "0/15", kit::type::kCaption);
}

kit::ButtonDef ExitDef(std::string name, std::string label, kit::ButtonStyle style, kit::ButtonBadge badge,
                       engine::Vec2 size) {
  return {std::move(name), std::move(label), style, badge, 0, kit::Sized(size)};
}

}  // namespace

PopupWin& BuildPopupWin(engine::Context& ctx, engine::Transform& parent) {
  engine::LoadingScope scope(ctx);
  engine::RectTransform& root = kit::AddStretched(ctx, "PopupWin", parent);
  kit::AddDimmer(ctx, root.transform());
  kit::PopupPanel frame = kit::AddPopupPanel(ctx, root.transform(), "Frame", "", kPanelSize, {0, kPanelY});
  // Hidden so that the popup is left through its exit buttons, which lead to the payout.
  frame.closeButton->gameObject().SetActive(false);
  PopupWin& popup = root.gameObject().AddComponent<PopupWin>();
  popup.popupGO = &root.gameObject();

  // The title ribbon drops from above the screen onto the panel's header.
  popup.titleRestY = kPanelY + (kPanelSize.y - kit::measure::kHeaderHeight) / 2;
  engine::RectTransform& title = kit::AddRect(ctx, "Title", root.transform(), kit::Sized(kRibbonSize));
  kit::AddBox(ctx, "Ribbon", title.transform(), kit::Sized(kRibbonSize), kit::palette::kPrimary,
              kit::palette::kPrimaryEdge);
  kit::AddLabel(ctx, "Text", title.transform(), kit::Sized(kRibbonSize - engine::Vec2{20, 12}),
                kit::Term(ctx, "victory"), kit::type::kTitle, kit::palette::kTextLight);
  popup.titleTrans = &title.transform();

  // Top down: the character standing on the level's gold, the progress toward a new element; the exits at
  // the foot.
  kit::Column content =
      kit::AsColumn(*frame.content, {.padding = {0, 0, kGap, kGap + 2}, .size = kit::StackSize::Placed});
  engine::RectTransform& figure = kit::AddRect(ctx, "Zidud", content, kit::Sized(kCharacterSize));
  auto* character = ZidudSkinManager::Exists() ? ZidudSkinManager::instance->GetCurrentSkin() : nullptr;
  // An empty skeleton is used when there is no skin or it has no asset, so the component gets a
  // non-null one.
  auto& skeleton = figure.gameObject().AddComponent<engine::SkeletonGraphic>(
      character && character->zidudAnimAsset ? character->zidudAnimAsset
                                             : std::make_shared<const engine::SkeletonData>());
  skeleton.unitScale = 1;
  // Runs on unscaled time, so the character moves even while game time is stopped.
  skeleton.unscaledTime = true;
  popup.zidudAnim = &skeleton;

  popup.txt_reward = kit::AddRewardTile(ctx, content, "Reward", kit::IconKind::Gold, "15").amount;
  kit::AddSpring(ctx, content);
  AddNewItemProgress(ctx, content, popup);
  kit::AddSpring(ctx, content);

  // This group and the two below share the column's foot; OnEnable shows exactly one of them.
  kit::Column normal = kit::AddColumn(ctx, "Default", content);
  popup.obj_btns_default = &normal.rect().gameObject();
  AddExit(ctx, normal, popup,
          ExitDef("Continue", kit::Term(ctx, "continue"), kit::ButtonStyle::Primary, kit::ButtonBadge::None, kExitSize),
          [&popup] { popup.Continue(); });

  kit::Column special = kit::AddColumn(ctx, "Hard", content, {.spacing = kGap});
  popup.obj_btns_default_hard = &special.rect().gameObject();
  AddBonusBar(ctx, special, popup);
  kit::Row payout = kit::AddRow(ctx, "Payout", special, {.spacing = kGap, .across = kit::Align::Center});
  popup.txt_reward_2 = &kit::AddLabel(ctx, "Reward2", payout, kit::Sized(kAmountSize), "15", kit::type::kHeading);
  kit::AddImage(ctx, "Coin", payout, kit::Sized(kCoinSize), kit::IconSprite(kit::IconKind::Gold));
  popup.txt_rewardBonus = &kit::AddLabel(ctx, "Bonus", payout, kit::Sized(kAmountSize), "30", kit::type::kHeading);
  kit::Row answers = kit::AddRow(ctx, "Buttons", special, {.spacing = kGap});
  AddExit(ctx, answers, popup,
          ExitDef("ContinueX2", kit::Term(ctx, "bonus"), kit::ButtonStyle::Secondary, kit::ButtonBadge::Ad,
                  kHalfExitSize),
          [&popup] { popup.Btn_continueX2(); });
  AddExit(ctx, answers, popup,
          ExitDef("Continue", kit::Term(ctx, "no_thanks"), kit::ButtonStyle::Primary, kit::ButtonBadge::None,
                  kHalfExitSize),
          [&popup] { popup.Continue(); });

  kit::Column challenge = kit::AddColumn(ctx, "Challenge", content);
  popup.obj_btns_challenge = &challenge.rect().gameObject();
  AddExit(ctx, challenge, popup,
          ExitDef("Home", kit::Term(ctx, "home"), kit::ButtonStyle::Primary, kit::ButtonBadge::None, kExitSize),
          [&popup] { popup.Continue(); });

  root.gameObject().SetActive(false);
  return popup;
}

}  // namespace game
