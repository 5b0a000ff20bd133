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
#include "game/progression/master_pass_manager.h"
#include "game/progression/zidud_skin_manager.h"
#include "game/store/ads_manager.h"
#include "game/store/qa_manager.h"
#include "game/ui/form_game_2.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_icons.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_panel.h"
#include "game/ui/kit/kit_reward_tile.h"
#include "game/ui/kit/rounded_box.h"
#include "game/ui/scenes.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

constexpr float kProgressDelay = 1;
constexpr float kProgressGrow = 0.5f;
constexpr float kTitleDrop = 1;
constexpr std::int32_t kSpecialTreasureScore = 3;

void Click(SOUND_TYPE sound) {
  Sound().PlaySound(sound);
  Haptics().TriggerVibrate();
}

bool InternetReachable() { return NetworkChecker::Exists() && NetworkChecker::instance->IsConnectedToInternet(); }

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object.exists()) object->SetActive(shown);
}

bool InChallenge() { return GameManager::Exists() && GameManager::instance->isChallenge; }

}  // namespace

float PopupWin::MultiplierAt(float x) {
  if (x < -203) return 1.5f;
  if (x < -69) return 2;
  if (x < 68) return 3;
  if (x < 200) return 2;
  return 1.5f;
}

std::int32_t PopupWin::NextNewItem(std::int32_t level) const {
  for (std::size_t i = 0; i < levelHasNew.size(); ++i) {
    const std::int32_t entry = levelHasNew[i];
    if (level < entry && entry - level <= kNewItemSpan) return static_cast<std::int32_t>(i);
  }
  return -1;
}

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
  exitTaken_ = false;
  bonusAdPending_ = false;
  SetExitsEnabled(true);
  ShowCharacter();
  Sound().PlaySound(SOUND_TYPE::POPUP_CLICK);
  SaveData* data = DataManager::LiveData();
  if (!data || !GameManager::Exists()) return;
  SetUpReward();
  const bool challenge = InChallenge();
  if (challenge) {
    if (GameConfig::Exists())
      Analytics().daily_challenge_complete(GameConfig::instance->dailyPlayDate, data->hardRetry,
                                           GameConfig::instance->dailyRetry);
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
  if (data->specialTreasureStarted && BigEventTreasureManager::ins.exists())
    BigEventTreasureManager::ins->scoreThisLevel_special = kSpecialTreasureScore;
  ScaleLevelScores(challenge);
  if (QAManager::Exists()) {
    QAManager::instance->CheckLimitedOfferWin();
    QAManager::instance->CheckVipPassWin();
  }
  ShowNewItemProgress();
  if (kimAnimator.IsActive()) kimAnimator.Play();
}

void PopupWin::SetUpReward() {
  const GameManager& game = *GameManager::instance;
  const std::int32_t level = DataManager::LiveData()->level;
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
  if (!ZidudSkinManager::Exists()) return;
  ZidudSkinData* skin = ZidudSkinManager::instance->GetCurrentSkin();
  if (!skin) return;
  if (skin->zidudAnimAsset) return PlayCharacter(skin->zidudAnimAsset);
  engine::Ref<PopupWin> self = this;
  const std::int32_t id = skin->zidudId;
  ZidudSkinData::LoadZidudSkinByAddress(context(), *skin, [self, id] {
    PopupWin* popup = self.get();
    if (!popup || !ZidudSkinManager::Exists()) return;
    if (const ZidudSkinData* loaded = ZidudSkinManager::instance->GetZidudSkinWithID(id);
        loaded && loaded->zidudAnimAsset)
      popup->PlayCharacter(loaded->zidudAnimAsset);
  });
}

void PopupWin::PlayCharacter(std::shared_ptr<const engine::SkeletonData> character) {
  if (!zidudAnim.exists()) return;
  zidudAnim->SetSkeletonData(std::move(character));
  engine::SkeletonPlayer& player = zidudAnim->player();
  player.skeleton.SetToSetupPose();
  player.state.ClearTrack(0);
  player.state.SetAnimation(0, "Idle", true);
  player.state.AddAnimation(0, "Win", true, 0);
}

void PopupWin::ShowNewItemProgress() {
  const std::int32_t level = DataManager::LiveData()->level;
  const std::int32_t next = NextNewItem(level);
  float drop = 600;
  if (next >= 0) {
    drop = 400;
    SetShown(obj_newItem, true);
    const std::int32_t entry = levelHasNew[static_cast<std::size_t>(next)];
    const std::int32_t from = level - entry + kNewItemSpan;
    if (txt_progress.exists()) txt_progress->text = fmt::format("{}/{}", from, kNewItemSpan);
    for (std::size_t i = 0; i < newItems.size(); ++i) SetShown(newItems[i], static_cast<std::int32_t>(i) == next);
    if (engine::UiImage* bar = img_progressNewItem.get()) {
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
    title->SetLocalPosition({at.x, kTitleRestY + drop, at.z});
    engine::DOLocalMoveY(*title, kTitleRestY, kTitleDrop).SetEase(engine::Ease::OutBounce).SetTarget(*title);
  }
}

void PopupWin::Update() {
  if (!isHard || !kimRect.exists()) return;
  heSo = MultiplierAt(kimRect->anchoredPosition().x);
  if (txt_rewardBonus.exists()) txt_rewardBonus->text = std::to_string(static_cast<std::int32_t>(heSo * reward));
}

void PopupWin::Leave() {
  SaveData* data = DataManager::LiveData();
  if (data && data->startSessionLava && !data->loseLavaQuestToday && InternetReachable()) return LavaQuestStep();
  if (UIManager* shell = UIManager::instance.get()) shell->ChangeScene(Scene::Home);
}

void PopupWin::LavaQuestStep() {
  SaveData& data = *DataManager::LiveData();
  const GameManager* game = GameManager::instance.get();
  LavaQuestWinStep(data, game ? game->min_win_lava : 0, game ? game->max_win_lava : 0, context().random());
  UIManager* shell = UIManager::instance.get();
  if (shell && shell->formGame_2.exists() && shell->formGame_2->popupLavaQuest.exists())
    shell->formGame_2->popupLavaQuest->SetActive(true);
  Close();
}

void PopupWin::Continue() {
  // While the bonus ad runs its payout is the one this showing makes.
  if (bonusAdPending_ || !TakeExit()) return;
  Click(SOUND_TYPE::UI_CLICK);
  if (GameManager::Exists()) GameManager::instance->retryStep2 = false;
  const bool challenge = InChallenge();
  if (challenge) {
    if (UIManager* shell = UIManager::instance.get()) shell->ChangeScene(Scene::Home);
  } else {
    Leave();
    if (GameManager::Exists()) GameManager::instance->ChangeGold(reward, "win_continue", "");
  }
  Analytics().button_press("btn_continue", "scene_win", "gameplay");
}

void PopupWin::Btn_continueX2() {
  if (exitTaken_ || bonusAdPending_ || !AdsManager::Ins.exists()) return;
  bonusAdPending_ = true;
  // Both ways out wait for the ad: a Continue meanwhile would pay a second time.
  SetExitsEnabled(false);
  kimAnimator.Pause();
  Click(SOUND_TYPE::UI_CLICK);
  Analytics().button_press("btn_continue_x2", "scene_win", "ads");
  Analytics().ads_reward_click("popup_win", "btn_x2_bonus");
  engine::Ref<PopupWin> self = this;
  AdsManager::Ins->ShowRewardedAd(
      "popup_win", "btn_x2_bonus",
      [self] {
        PopupWin* popup = self.get();
        if (!popup) return;
        popup->bonusAdPending_ = false;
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

constexpr engine::Vec2 kPanelSize{330, 460};
constexpr float kPanelY = 10;
constexpr float kNeedleTravel = 250;
constexpr float kNeedleSweep = 1.2f;

engine::Button& AddExit(engine::Context& ctx, engine::Transform& parent, PopupWin& popup, const kit::ButtonDef& def,
                        std::function<void()> action) {
  kit::KitButton built = kit::AddButton(ctx, parent, def);
  built.button->onClick.AddListener(std::move(action));
  popup.exitButtons.push_back(built.button);
  return *built.button;
}

// The bonus bar: five bands of multipliers under a needle that sweeps to and fro.
void AddBonusBar(engine::Context& ctx, engine::Transform& parent, PopupWin& popup) {
  engine::RectTransform& bar = kit::AddRect(ctx, "BonusBar", parent, {{0.5f, 0}, {0, 134}, {290, 36}});
  struct Band {
    float from, to;
    const char* label;
    engine::Color color;
  };
  const Band bands[] = {{-260, -203, "x1.5", kit::palette::kBlue},
                        {-203, -69, "x2", kit::palette::kGreen},
                        {-69, 68, "x3", kit::palette::kGold},
                        {68, 200, "x2", kit::palette::kGreen},
                        {200, 260, "x1.5", kit::palette::kBlue}};
  // The bar draws the needle's 520-unit sweep in its 290 pixels.
  constexpr float kScale = 290.f / 520.f;
  for (const Band& band : bands) {
    const float width = (band.to - band.from) * kScale;
    const float centre = (band.from + band.to) / 2 * kScale;
    kit::AddBox(ctx, band.label, bar.transform(), {{0.5f, 0.5f}, {centre, 0}, {width, 36}}, band.color, band.color, 6)
        .shadow = 0;
    kit::AddLabel(ctx, "Label", bar.transform(), {{0.5f, 0.5f}, {centre, 0}, {width, 30}}, band.label,
                  kit::type::kCaption, kit::palette::kTextLight);
  }
  // The needle's own rect moves in sweep units; the drawn mark follows it scaled into the bar.
  engine::RectTransform& needle = kit::AddRect(ctx, "Needle", bar.transform(), {{0.5f, 0.5f}, {0, 0}, {0, 0}});
  popup.kimRect = &needle;
  engine::RectTransform& mark = kit::AddRect(ctx, "Mark", bar.transform(), {{0.5f, 0.5f}, {0, 0}, {8, 52}});
  kit::AddBox(ctx, "Face", mark.transform(), {{0.5f, 0.5f}, {0, 0}, {8, 52}}, kit::palette::kInk, kit::palette::kInk,
              4);
  engine::Ref<engine::RectTransform> needleRef = &needle, markRef = &mark;
  popup.kimAnimator = ctx.tweens()
                          .Float(-kNeedleTravel, kNeedleTravel, kNeedleSweep,
                                 [needleRef, markRef](float x) {
                                   if (needleRef.exists()) needleRef->SetAnchoredPosition({x, 0});
                                   if (markRef.exists()) markRef->SetAnchoredPosition({x * kScale, 0});
                                 })
                          .SetLoops(-1, engine::LoopType::Yoyo)
                          .SetEase(engine::Ease::InOutSine)
                          .SetTarget(needle);
  popup.kimAnimator.Pause();
  popup.txt_rewardBonus =
      &kit::AddLabel(ctx, "Bonus", parent, {{0.5f, 0}, {70, 90}, {100, 32}}, "30", kit::type::kHeading);
  kit::AddImage(ctx, "Coin", parent, {{0.5f, 0}, {0, 90}, {28, 28}}, kit::IconSprite(kit::IconKind::Gold));
}

}  // namespace

PopupWin& BuildPopupWin(engine::Context& ctx, engine::Transform& parent) {
  engine::LoadingScope scope(ctx);
  engine::RectTransform& root = kit::AddStretched(ctx, "PopupWin", parent);
  kit::AddDimmer(ctx, root.transform());
  kit::PopupPanel frame = kit::AddPopupPanel(ctx, root.transform(), "Frame", "", kPanelSize, {0, kPanelY});
  frame.closeButton->gameObject().SetActive(false);
  PopupWin& popup = root.gameObject().AddComponent<PopupWin>();
  popup.popupGO = &root.gameObject();
  engine::Transform& content = frame.content->transform();

  // The title ribbon drops from above the screen onto the panel's header.
  engine::RectTransform& title =
      kit::AddRect(ctx, "Title", root.transform(), {{0.5f, 0.5f}, {0, PopupWin::kTitleRestY + 600}, {300, 64}});
  kit::AddBox(ctx, "Ribbon", title.transform(), {{0.5f, 0.5f}, {0, 0}, {300, 64}}, kit::palette::kPrimary,
              kit::palette::kPrimaryEdge);
  kit::AddLabel(ctx, "Text", title.transform(), {{0.5f, 0.5f}, {0, 2}, {280, 52}}, kit::Term(ctx, "victory"),
                kit::type::kTitle, kit::palette::kTextLight);
  popup.titleTrans = &title.transform();

  engine::RectTransform& figure = kit::AddRect(ctx, "Zidud", content, {{0.5f, 1}, {0, -74}, {110, 110}});
  auto* character = ZidudSkinManager::Exists() ? ZidudSkinManager::instance->GetCurrentSkin() : nullptr;
  auto& skeleton = figure.gameObject().AddComponent<engine::SkeletonGraphic>(
      character && character->zidudAnimAsset ? character->zidudAnimAsset
                                             : std::make_shared<const engine::SkeletonData>());
  skeleton.unitScale = 1;
  skeleton.unscaledTime = true;
  popup.zidudAnim = &skeleton;

  kit::RewardTile tile = kit::AddRewardTile(ctx, content, "Reward", kit::IconKind::Gold, "15", {0, -160}, {0.5f, 1});
  popup.txt_reward = tile.amount;

  engine::RectTransform& progress = kit::AddRect(ctx, "NewItem", content, {{0.5f, 0}, {0, 112}, {300, 40}});
  popup.obj_newItem = &progress.gameObject();
  kit::AddBox(ctx, "Track", progress.transform(), {{0.5f, 0.5f}, {0, 0}, {180, 22}}, kit::palette::kInset,
              kit::palette::kPanelEdge, 11);
  engine::UiImage& fill = kit::AddImage(ctx, "Fill", progress.transform(), {{0.5f, 0.5f}, {0, 0}, {172, 14}}, "");
  fill.color = kit::palette::kGreen;
  fill.type = engine::ImageType::kFilled;
  popup.img_progressNewItem = &fill;
  popup.txt_progress =
      &kit::AddLabel(ctx, "Count", progress.transform(), {{1, 0.5f}, {-26, 0}, {52, 30}}, "0/15", kit::type::kCaption);
  const char* newItemNames[] = {"Key", "Lock", "Rope", "Ice", "Bomb", "Door", "Switch", "Chain", "Candy", "Gear"};
  for (std::size_t i = 0; i < popup.levelHasNew.size(); ++i) {
    engine::UiText& name =
        kit::AddLabel(ctx, newItemNames[i % std::size(newItemNames)], progress.transform(),
                      {{0, 0.5f}, {28, 0}, {52, 30}}, newItemNames[i % std::size(newItemNames)], kit::type::kCaption);
    name.gameObject().SetActive(false);
    popup.newItems.push_back(&name.gameObject());
  }

  engine::RectTransform& normal = kit::AddStretched(ctx, "Default", content);
  popup.obj_btns_default = &normal.gameObject();
  AddExit(ctx, normal.transform(), popup,
          {"Continue",
           kit::Term(ctx, "continue"),
           kit::ButtonStyle::Primary,
           kit::ButtonBadge::None,
           0,
           {{0.5f, 0}, {0, 40}, {240, 60}}},
          [&popup] { popup.Continue(); });

  engine::RectTransform& special = kit::AddStretched(ctx, "Hard", content);
  popup.obj_btns_default_hard = &special.gameObject();
  AddBonusBar(ctx, special.transform(), popup);
  popup.txt_reward_2 =
      &kit::AddLabel(ctx, "Reward2", special.transform(), {{0.5f, 0}, {-70, 90}, {100, 32}}, "15", kit::type::kHeading);
  AddExit(ctx, special.transform(), popup,
          {"ContinueX2",
           kit::Term(ctx, "bonus"),
           kit::ButtonStyle::Secondary,
           kit::ButtonBadge::Ad,
           0,
           {{0.5f, 0}, {-72, 40}, {136, 56}}},
          [&popup] { popup.Btn_continueX2(); });
  AddExit(ctx, special.transform(), popup,
          {"Continue",
           kit::Term(ctx, "no_thanks"),
           kit::ButtonStyle::Primary,
           kit::ButtonBadge::None,
           0,
           {{0.5f, 0}, {72, 40}, {136, 56}}},
          [&popup] { popup.Continue(); });

  engine::RectTransform& challenge = kit::AddStretched(ctx, "Challenge", content);
  popup.obj_btns_challenge = &challenge.gameObject();
  AddExit(ctx, challenge.transform(), popup,
          {"Home",
           kit::Term(ctx, "home"),
           kit::ButtonStyle::Primary,
           kit::ButtonBadge::None,
           0,
           {{0.5f, 0}, {0, 40}, {240, 60}}},
          [&popup] { popup.Continue(); });

  root.gameObject().SetActive(false);
  return popup;
}

}  // namespace game
