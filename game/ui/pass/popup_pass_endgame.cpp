/*
 * Plays the woods of a won level joining the pass and books them in the record on the way.
 * Enabling the popup blocks input and starts one routine, which shows the gain, sends the wood
 * pictures off and then calls ie_process and ie_off in that order. The order matters because
 * ie_process reads the manager's woodClaimForPass and ie_off clears it. The record jumps to its
 * final state at once, while a one-second tween replays the gain on Home's bar from values noted
 * beforehand. That tween is still running when the popup closes, so it belongs to Home's menu bar
 * when there is one.
 */
#include "game/ui/pass/popup_pass_endgame.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/data_manager.h"
#include "game/core/save_data.h"
#include "game/progression/master_pass_manager.h"
#include "game/progression/pass/pass_rules.h"
#include "game/ui/form_home_2.h"
#include "game/ui/kit/kit_icons.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_panel.h"
#include "game/ui/kit/kit_style.h"
#include "game/ui/kit/rounded_box.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

// The number of pictures is fixed and doesn't follow the woods gained; the label alone gives the
// amount.
constexpr int kWoodPictures = 5;
constexpr float kWoodGap = 40;
constexpr float kWoodRowY = -90;
constexpr float kCountSeconds = 1;

// Starts from the group's present alpha, so a fade that follows another has no jump. The callback
// holds its own Ref and tests it, as the group may be gone before the tween ends.
void Fade(engine::Context& context, engine::Component& owner, const engine::Ref<engine::CanvasGroup>& group, float to,
          float seconds) {
  if (!group) return;
  engine::Ref<engine::CanvasGroup> faded = group;
  context.tweens().Float(group->alpha, to, seconds, [faded](float a) { if (faded) faded->alpha = a; }).SetTarget(owner);
}

}  // namespace

void PopupPassEndgame::OnEnable() {
  if (UIManager* shell = UIManager::instance.get()) shell->BlockInput();
  StartRoutine(Active());
}

engine::Routine PopupPassEndgame::Active() {
  const SaveData* data = DataManager::LiveData();
  const MasterPassManager* pass = MasterPassManager::ins.get();
  if (!data || !pass) co_return;
  // The woods wait in a row under the gain.
  for (std::size_t k = 0; k < flyWoods.size(); ++k)
    if (engine::RectTransform* wood = flyWoods[k].get()) {
      wood->transform().SetLocalScale({0, 0, 1});
      // Centres the row whatever its length: with five woods and a gap of 40 the x positions are
      // -80, -40, 0, 40 and 80.
      wood->SetAnchoredPosition({(static_cast<float>(k) - static_cast<float>(flyWoods.size() - 1) / 2) * kWoodGap, kWoodRowY});
      wood->gameObject().SetActive(true);
    }
  // Shows the progress before the gain, as the woods are only added later in ie_process.
  if (img_processPass) img_processPass->fillAmount = TierProgress(*data, pass->passDatas);
  if (txt_hasWood) txt_hasWood->text = "";
  Fade(context(), *this, hasWoodGroup, 0, 0.2f);
  // As long as the fade above, so the new text is set while the plate can't be seen.
  co_await engine::WaitSeconds{0.2f};
  if (txt_hasWood) txt_hasWood->text = "+" + std::to_string(pass->woodClaimForPass);
  Fade(context(), *this, hasWoodGroup, 1, 0.2f);
  for (const auto& wood : flyWoods) {
    if (wood) engine::DOScale(wood->transform(), 1, 0.2f).SetEase(engine::Ease::OutBack).SetTarget(*this);
    co_await engine::WaitSeconds{0.05f};
  }
  co_await engine::WaitSeconds{0.6f};
  // Started without being awaited, so the flight and the steps below overlap. The fifth wood
  // leaves at about 0.4 s and is hidden at 0.7 s, before the popup closes at about 0.85 s (0.35
  // here and 0.5 in ie_off). More pictures or longer gaps need those waits raised too.
  StartRoutine(ie_moveWoods());
  co_await engine::WaitSeconds{0.35f};
  Fade(context(), *this, hasWoodGroup, 0, 0.2f);
  ie_process();
  co_await ie_off();
}

engine::Routine PopupPassEndgame::ie_moveWoods() {
  for (const auto& wood : flyWoods) {
    if (wood && endPos) {
      engine::DOJump(wood->transform(), endPos->position(), 3, 1, 0.15f).SetTarget(*this);
      engine::Ref<engine::RectTransform> flown = wood;
      // The jump takes 0.15 s, so the picture rests at the target for as long again before it
      // goes. OnEnable's routine turns it on again for the next gain.
      context().tweens().DelayedCall(0.3f, [flown] { if (flown) flown->gameObject().SetActive(false); }).SetTarget(*this);
    }
    co_await engine::WaitSeconds{0.1f};
  }
}

// Counts only up to the given tier. The record already holds the later tiers during the count, and
// this limit lets the badge grow in step with the bar.
void PopupPassEndgame::ShowBadge(std::int32_t upToTier) {
  const SaveData* data = DataManager::LiveData();
  if (!data) return;
  const std::int32_t count = ClaimableUpTo(*data, upToTier);
  if (txt_countReward) txt_countReward->text = std::to_string(count);
  if (obj_notiReward) obj_notiReward->SetActive(count > 0);
}

void PopupPassEndgame::ie_process() {
  SaveData* data = DataManager::LiveData();
  MasterPassManager* pass = MasterPassManager::ins.get();
  if (!data || !pass) return;
  // The old tier and woods must be read before AddWoods changes the record; finalTier is read
  // after it. The tween runs between the two.
  const std::int32_t fromTier = data->levelPass;
  start = data->woodsPass;
  end = start + pass->woodClaimForPass;
  // The record takes the woods and their tiers at once; the bar counts them up after.
  pass->AddWoods(pass->woodClaimForPass);
  const PassTable table = pass->passDatas;
  requiedWood = RequirementAfter(table, fromTier);
  struct Count {
    std::int32_t tier;
    std::int32_t rest;
    std::int32_t last;
  };
  // Shared because the tween calls the callback many times and each call continues from the last:
  // the tier reached, the woods left over in it and the last whole number seen.
  auto counting = std::make_shared<Count>(Count{fromTier, start, start});
  engine::Ref<engine::UiImage> bar = img_processPass;
  engine::Ref<PopupPassEndgame> self = this;
  const std::int32_t finalTier = data->levelPass;
  // The count outlives the popup, which closes half-way: it runs on Home's bar.
  FormHome_2* home = HomeMenuBar();
  engine::Component& owner = home ? static_cast<engine::Component&>(*home) : *this;
  context()
      .tweens()
      .Float(static_cast<float>(start), static_cast<float>(end), kCountSeconds,
             [counting, bar, self, table, finalTier](float value) {
               const auto count = static_cast<std::int32_t>(value);
               // Adds only the whole woods gained since the last call. Say the count goes from 30
               // to 80 and the tiers ask 40 and then 60: the rest reaches 80, 40 are paid for the
               // first tier, and the bar ends at 40 of 60.
               counting->rest += count - counting->last;
               counting->last = count;
               // A loop, as one frame can pass several tiers. The finalTier limit keeps the bar
               // from running ahead of the record.
               while (counting->tier < finalTier && counting->rest >= RequirementAfter(table, counting->tier)) {
                 counting->rest -= RequirementAfter(table, counting->tier);
                 ++counting->tier;
                 if (self) self->ShowBadge(counting->tier);
               }
               const std::int32_t need = RequirementAfter(table, counting->tier);
               // At the last tier there is no next one to fill, so the bar starts afresh every
               // kLastTierRound woods.
               const float fill = counting->tier >= kLastPassTier
                                      ? static_cast<float>(counting->rest % kLastTierRound) / kLastTierRound
                                      : static_cast<float>(counting->rest) / static_cast<float>(need);
               if (bar) bar->fillAmount = std::min(fill, 1.f);
             })
      .SetTarget(owner);
}

engine::Routine PopupPassEndgame::ie_off() {
  co_await engine::WaitSeconds{0.5f};
  gameObject().SetActive(false);
  if (FormHome_2* bar = HomeMenuBar()) bar->animMasterPass = false;
  // Both gains are cleared so that opening the popup again can't add the same woods twice.
  if (MasterPassManager* pass = MasterPassManager::ins.get()) pass->woodClaimForPass = pass->woodClaimForPass_step2 = 0;
}

// endPos, img_processPass, txt_countReward and obj_notiReward stay empty here. Their uses test for
// that, so without them the woods don't jump and the bar or badge isn't updated, but the record
// still gets its woods.
PopupPassEndgame& BuildPopupPassEndgame(engine::Context& context, engine::Transform& parent) {
  engine::RectTransform& rootRect = kit::AddStretched(context, "PopupPassEndgame", parent);
  engine::GameObject& root = rootRect.gameObject();
  auto& popup = root.AddComponent<PopupPassEndgame>();
  kit::RoundedBox& plate = kit::AddBox(context, "Plate", rootRect.transform(), kit::Sized({200, 120}), kit::palette::kPill,
                                       kit::palette::kPill, 20);
  kit::AddImage(context, "Wood", plate.transform(), {{0.5f, 0.5f}, {-50, 0}, {56, 56}}, kit::IconSprite(kit::IconKind::Wood));
  engine::UiText& gain = kit::AddLabel(context, "Gain", plate.transform(), {{0.5f, 0.5f}, {30, 0}, {110, 48}}, "",
                                       kit::type::kTitle, kit::palette::kTextLight);
  popup.txt_hasWood = &gain;
  // The group sits on the plate, so the box, its icon and the label fade together while the flying
  // woods, children of the root, keep their own look.
  popup.hasWoodGroup = &plate.gameObject().AddComponent<engine::CanvasGroup>();
  for (int k = 0; k < kWoodPictures; ++k) {
    engine::UiImage& wood = kit::AddImage(context, "FlyWood" + std::to_string(k), rootRect.transform(),
                                          {{0.5f, 0.5f}, {0, 0}, {36, 36}}, kit::IconSprite(kit::IconKind::Wood));
    popup.flyWoods.push_back(&wood.rectTransform());
  }
  root.SetActive(false);
  return popup;
}

}  // namespace game
