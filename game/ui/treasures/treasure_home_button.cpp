/*
 * Shows a treasure's progress on its home button and plays the points of the last win into it.
 * Start draws the saved state, then RunProcess starts the animation if points are pending. The
 * animation banks them first and keeps the result in run_, so the save is ahead of the screen
 * while it plays. A tween feeds a rising score to CheckLevels, which moves passed_ and canTru past
 * each target reached and has ShowProgress redraw. Clearing run_ at the end hands the display back
 * to the saved level.
 */
#include "game/ui/treasures/treasure_home_button.h"

#include <algorithm>
#include <cmath>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/data_manager.h"
#include "game/core/save_data.h"
#include "game/ui/kit/kit_icons.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/pass/pass_reward_look.h"
#include "game/ui/treasures/treasure_time.h"
#include "game/ui/treasures/popup_earn_big_event.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

// Used for both the tween and the wait beside it; they have to match for the closing steps to
// follow the count.
constexpr float kCountSeconds = 2;
constexpr engine::Color kDoubledColor{0, 1, 0, 1};

}  // namespace

void TreasureHomeButton::Start() {
  const SaveData* data = DataManager::LiveData();
  const BigEventTreasureManager* treasures = BigEventTreasureManager::ins.get();
  if (!data || !treasures) return;
  const std::int32_t n = RulesOf(kind_).levels;
  const std::int32_t level = kind_ == TreasureKind::Zidud ? data->zidudTreasureLevel : data->specialTreasureLevel;
  kit::SetShown(obj_lock, data->level < BigEventTreasureManager::kUnlockLevel);
  kit::SetShown(obj_unlock, data->level >= BigEventTreasureManager::kUnlockLevel && level < n);
  kit::SetShown(obj_winAll, level >= n);
  full = level >= n;
  // Drawn before RunProcess, whose banking changes the saved score and level.
  ShowProgress(static_cast<float>(kind_ == TreasureKind::Zidud ? data->zidudTreasureScore : data->specialTreasureScore), 0);
  if (fx_badge) fx_badge->gameObject().SetActive(false);
  kit::SetShown(obj_animx2, false);
  RunProcess();
  StartRoutine(RunTreasureTime(txt_time, 1, treasures->TimeLeft(kind_)));
}

void TreasureHomeButton::RunProcess() {
  BigEventTreasureManager* treasures = BigEventTreasureManager::ins.get();
  if (treasures && treasures->Pending(kind_) > 0) StartRoutine(ie_runProcess());
}

// A level past the table's end takes the last entry, and a level without rewards leaves the icon
// as it was.
void TreasureHomeButton::ShowRewardIcon(std::int32_t level) {
  const BigEventTreasureManager* treasures = BigEventTreasureManager::ins.get();
  if (!img_reward || !treasures) return;
  const std::vector<BigEventTreasureData>& datas = treasures->Datas(kind_);
  const auto k = static_cast<std::size_t>(std::clamp(level, 0, static_cast<std::int32_t>(datas.size()) - 1));
  if (k < datas.size() && !datas[k].rewards.empty())
    img_reward->sprite = std::string(kit::IconSprite(PassRewardIcon(datas[k].rewards.front().RewardPass)));
}

// The value is a running score that is not reset at a level, so the targets already passed are
// subtracted. With targets 10 and 20, an old score of 5 at level 0 and 12 points counted in, the
// value is 17, canTru is 10, and the bar shows 7/20.
void TreasureHomeButton::ShowProgress(float value, std::int32_t passed) {
  const SaveData* data = DataManager::LiveData();
  const BigEventTreasureManager* treasures = BigEventTreasureManager::ins.get();
  if (!data || !treasures) return;
  const std::vector<std::int32_t>& targets = treasures->Targets(kind_);
  const auto n = static_cast<std::int32_t>(targets.size());
  // During a run the bar follows the run's own levels; the saved level has moved on already.
  const std::int32_t saved = kind_ == TreasureKind::Zidud ? data->zidudTreasureLevel : data->specialTreasureLevel;
  const std::int32_t level = run_.pending > 0 ? run_.oldLevel + passed : saved;
  if (full || level >= n) {
    const std::int32_t last = targets.back();
    if (img_process) img_process->fillAmount = 1;
    if (txt_process) txt_process->text = std::to_string(last) + "/" + std::to_string(last);
    ShowRewardIcon(n - 1);
    return;
  }
  const std::int32_t target = targets[static_cast<std::size_t>(level)];
  const float shown = value - static_cast<float>(canTru);
  if (img_process) img_process->fillAmount = std::clamp(shown / static_cast<float>(target), 0.f, 1.f);
  // The label is rounded to whole points while the bar keeps the fraction and moves smoothly.
  if (txt_process)
    txt_process->text = std::to_string(static_cast<std::int32_t>(std::nearbyint(shown))) + "/" + std::to_string(target);
  ShowRewardIcon(level);
}

void TreasureHomeButton::CheckLevels(float value) {
  const BigEventTreasureManager* treasures = BigEventTreasureManager::ins.get();
  if (!treasures) return;
  const std::vector<std::int32_t>& targets = treasures->Targets(kind_);
  // A loop, because one tween step can jump over several targets. With targets 10 and 20, a value
  // of 36 passes both: 36 reaches 10, the remaining 26 reaches 20, and 6 are left for the next
  // level.
  while (passed_ < static_cast<std::int32_t>(run_.levels.size())) {
    const std::int32_t target = targets[static_cast<std::size_t>(run_.levels[static_cast<std::size_t>(passed_)])];
    if (value - static_cast<float>(canTru) < static_cast<float>(target)) break;
    coNhanThuong = true;
    canTru += target;
    ++passed_;
    // One level shows its popup as it is passed; several wait for the count's end.
    if (run_.levels.size() == 1)
      if (PopupEarnBigEvent* popup = popupReward.get()) popup->ShowRun(kind_, run_);
    if (passed_ == static_cast<std::int32_t>(run_.levels.size()) && run_.full) full = true;
  }
  ShowProgress(value, passed_);
}

// Runs as a fixed timeline: a 1 s pause, the badge, its 0.5 s flight and the 2 s count. That takes
// 4.5 s, or 5.15 s when the points are doubled.
engine::Routine TreasureHomeButton::ie_runProcess() {
  BigEventTreasureManager* treasures = BigEventTreasureManager::ins.get();
  const SaveData* data = DataManager::LiveData();
  if (!treasures || !data) co_return;
  if (UIManager* shell = UIManager::instance.get()) shell->BlockInput();
  treasures->runningAnim = true;
  // Banked at once: the grants and the saved track never wait on the animation.
  run_ = treasures->BankPending(kind_);
  // Reset for each run, since CheckLevels measures against these sums and leftovers would shift
  // its targets.
  passed_ = 0;
  canTru = 0;
  co_await engine::WaitSeconds{1};
  // The pending points already include the doubling, so half is shown first: 20 pending reads
  // "+10", then "+20" in green.
  const bool doubled = data->tl_x2Reward > 0;
  if (txt_fx) {
    txt_fx->text = "+" + std::to_string(doubled ? run_.pending / 2 : run_.pending);
    txt_fx->color = kit::palette::kTextLight;
  }
  engine::RectTransform* badge = fx_badge.get();
  if (badge) {
    badge->gameObject().SetActive(true);
    badge->transform().SetLocalScale({0, 0, 1});
    engine::DOScale(badge->transform(), 1, 0.3f).SetEase(engine::Ease::OutBack).SetTarget(*this);
  }
  if (doubled) {
    // Matches the badge's scale-in time, so the doubling effect starts once the badge is at full
    // size.
    co_await engine::WaitSeconds{0.3f};
    kit::SetShown(obj_animx2, true);
    co_await engine::WaitSeconds{0.75f};
    if (txt_fx) {
      txt_fx->text = "+" + std::to_string(run_.pending);
      txt_fx->color = kDoubledColor;
    }
    co_await engine::WaitSeconds{0.6f};
    kit::SetShown(obj_animx2, false);
  } else {
    co_await engine::WaitSeconds{1};
  }
  if (badge && img_target) {
    // A local position, so the badge lands on the target when both share a parent space.
    const engine::Vec3 landing = img_target->transform().localPosition();
    engine::DOScale(badge->transform(), 0.3f, kind_ == TreasureKind::Zidud ? 0.4f : 0.5f).SetEase(engine::Ease::InQuad).SetTarget(*this);
    engine::DOLocalMoveX(badge->transform(), landing.x, 0.5f).SetTarget(*this);
    // The eases for x and y differ, which bends the flight into a curve.
    engine::DOLocalMoveY(badge->transform(), landing.y, 0.5f).SetEase(engine::Ease::InQuart).SetTarget(*this);
  }
  co_await engine::WaitSeconds{0.5f};
  if (badge) badge->gameObject().SetActive(false);
  if (img_target) {
    const float pulse = kind_ == TreasureKind::Zidud ? 1.f : 1.1f;
    // Two yoyo loops scale the target up and back, so it ends at the size it had.
    engine::DOScale(img_target->transform(), pulse * 1.15f, 0.1f).SetLoops(2, engine::LoopType::Yoyo).SetTarget(*this);
  }
  // The bar counts the points in; the levels were paid at the banking.
  engine::Ref<TreasureHomeButton> self = this;
  const auto from = static_cast<float>(run_.oldScore);
  context()
      .tweens()
      .Float(from, from + static_cast<float>(run_.pending), kCountSeconds, [self](float v) { if (self) self->CheckLevels(v); })
      .SetEase(kind_ == TreasureKind::Zidud ? engine::Ease::Linear : engine::Ease::OutQuad)
      .SetTarget(*this);
  co_await engine::WaitSeconds{kCountSeconds};
  // Repeats the end value exactly, in case the tween's last step has not come yet; levels already
  // passed are not counted twice.
  CheckLevels(from + static_cast<float>(run_.pending));
  // Left set when a level was reached.
  if (!coNhanThuong) treasures->runningAnim = false;
  // A run over several levels calls the popup once here; a single level called it from
  // CheckLevels.
  if (run_.levels.size() > 1)
    if (PopupEarnBigEvent* popup = popupReward.get()) popup->ShowRun(kind_, run_);
  run_ = {};
  // The button stays until the count is over, so the last level is still seen filling.
  if (full) gameObject().SetActive(false);
}

}  // namespace game
