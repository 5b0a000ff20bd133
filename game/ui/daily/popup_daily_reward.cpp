/*
 * Builds the login tab's reward ladder and handles its claims. The builder makes one tile for the
 * free gold and one for each entry of kSteps, and hands their buttons, done marks, dots and locks
 * to the component. SetUp turns the saved progress into what each tile shows, on enabling and
 * again after claims. A claim handler makes the claim first, then calls SetUp, then onClaimed, so
 * listeners find the save and the tiles already updated.
 */
#include "game/ui/daily/popup_daily_reward.h"

#include <string>
#include <tuple>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/data_manager.h"
#include "game/core/haptics_service.h"
#include "game/core/save_data.h"
#include "game/core/sound_service.h"
#include "game/progression/daily_login_rewards.h"
#include "game/server/profile_manager.h"
#include "game/store/ads_manager.h"
#include "game/ui/daily/set_shown.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_icons.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/kit/rounded_box.h"

namespace game {
namespace {

using daily::Set;

// The free tile and the four steps take 5 x 60 plus 4 gaps of 4, which is 316, the full width of
// the login tab's content. A wider tile or another step has no room left.
constexpr engine::Vec2 kStepSize{60, 82};
constexpr engine::Vec2 kStepButton{58, 30};

/// The ladder's steps: what each shows and whether an ad pays it.
struct Step {
  kit::IconKind icon;
  // Text only: the gold paid comes from ClaimDailyRewardAds, which cannot see this table, so the
  // two have to be kept equal by hand.
  const char* amount;
  bool ad;
};
constexpr Step kSteps[] = {
    {kit::IconKind::Gold, "100", true},
    {kit::IconKind::Hourglass, "x1", false},
    {kit::IconKind::Gold, "200", true},
    {kit::IconKind::Lightning, "x1", false},
};

void Click() {
  Sound().PlaySound(SOUND_TYPE::UI_CLICK);
  Haptics().TriggerVibrate();
}

}  // namespace

void PopupDailyReward::SetUp() {
  const SaveData* data = DataManager::LiveData();
  if (!data) return;
  Set(obj_button1, !data->getDailyReward1);
  Set(obj_done1, data->getDailyReward1);
  const std::int32_t k = data->indexDailyReward;
  // With k = 2, steps 0 and 1 are done, step 2 has its button, step 3 its lock, and dots 0 to 2
  // are lit. With k = 4 no step matches, so all four show done marks and no button. The loop
  // counts by obj_buttons, so the four lists must have the same length.
  for (std::size_t i = 0; i < obj_buttons.size(); ++i) {
    const auto step = static_cast<std::int32_t>(i);
    Set(obj_dones[i], step < k);
    Set(obj_dots[i], step <= k);
    Set(obj_buttons[i], step == k);
    Set(obj_locks[i], step > k);
  }
  Set(obj_dailyRewardNoti, DailyRewardWaiting(*data));
}

void PopupDailyReward::Btn_claim1() {
  Click();
  // After a refused claim onClaimed must not run, or the listener would count up gold that was not
  // paid.
  if (!ClaimDailyRewardFreeGold()) return;
  SetUp();
  if (onClaimed) onClaimed(kDailyRewardFreeGold);
}

void PopupDailyReward::Btn_claimFree() {
  Click();
  ClaimDailyRewardFree();
  SetUp();
  // Zero gold lets the listener refresh its dots without playing the gold count-up.
  if (onClaimed) onClaimed(0);
}

void PopupDailyReward::Btn_claimAds() {
  Click();
  AdsManager* ads = AdsManager::Ins.get();
  const SaveData* data = DataManager::LiveData();
  if (adRunning_ || !ads || !data) return;
  // Set before the ad is asked for, so that a callback arriving at once is still the last to write
  // the flag. Both callbacks clear it, or no further ad could start.
  adRunning_ = true;
  engine::Ref<PopupDailyReward> self = this;
  ads->ShowRewardedAd(
      "daily_reward", DailyRewardAdName(data->indexDailyReward),
      [self] {
        if (!self) return;
        self->adRunning_ = false;
        // The claim comes before the push, so that the data sent to the server includes it.
        const std::int32_t gold = ClaimDailyRewardAds();
        ProfileManager::Ins(self->context()).PushDataToServer();
        self->SetUp();
        if (self->onClaimed) self->onClaimed(gold);
      },
      [self] { if (self) self->adRunning_ = false; });
}

PopupDailyReward& BuildPopupDailyReward(engine::Context& context, engine::Transform& content) {
  const kit::Row row = kit::AddRow(context, "DailyReward", content, {.spacing = 4});
  auto& ladder = row.rect().gameObject().AddComponent<PopupDailyReward>();
  engine::Ref<PopupDailyReward> owner = &ladder;
  // A step: its picture, then its button, its done mark or its lock.
  const auto addStep = [&](const std::string& name, kit::IconKind icon, const char* amount, const char* label, bool ad,
                           std::function<void()> press) {
    kit::RoundedBox& box = kit::AddBox(context, name, row, kit::Sized(kStepSize), kit::palette::kInset, kit::palette::kPanelEdge, 8);
    engine::UiImage& dot = kit::AddImage(context, "Dot", box.transform(), {{0.5f, 0.5f}, {0, 0}, kStepSize - engine::Vec2{6, 6}}, "");
    dot.color = kit::palette::kGold;
    kit::AddImage(context, "Icon", box.transform(), {{0.5f, 1}, {0, -18}, {26, 26}}, kit::IconSprite(icon));
    kit::AddLabel(context, "Amount", box.transform(), {{0.5f, 0.5f}, {0, -4}, {50, 16}}, amount, kit::type::kCaption);
    kit::KitButton button = kit::AddButton(context, box.transform(), {"Take", label, ad ? kit::ButtonStyle::Secondary : kit::ButtonStyle::Primary,
                                                                      kit::ButtonBadge::None, 0, {{0.5f, 0}, {0, 18}, kStepButton}});
    button.button->onClick.AddListener(std::move(press));
    engine::GameObject& done = kit::AddImage(context, "Done", box.transform(), {{0.5f, 0}, {0, 16}, {22, 22}},
                                             kit::IconSprite(kit::IconKind::Star)).gameObject();
    engine::GameObject& lock = kit::AddLabel(context, "Lock", box.transform(), {{0.5f, 0}, {0, 16}, kStepButton}, ad ? "Ad" : "Free",
                                             kit::type::kCaption, kit::palette::kInkSoft).gameObject();
    // All four are plain GameObject pointers, so a swapped order would still compile; both
    // bindings below rely on button, done, dot, lock.
    return std::tuple<engine::GameObject*, engine::GameObject*, engine::GameObject*, engine::GameObject*>{
        &button.button->gameObject(), &done, &dot.gameObject(), &lock};
  };
  auto [first, firstDone, firstDot, firstLock] =
      addStep("Free", kit::IconKind::Gold, "50", "Get", false, [owner] { if (owner) owner->Btn_claim1(); });
  ladder.obj_button1 = first;
  ladder.obj_done1 = firstDone;
  // SetUp handles only the button and done mark of the free tile, so its lock, and its dot further
  // down, are switched off here.
  firstLock->SetActive(false);
  for (std::size_t i = 0; i < std::size(kSteps); ++i) {
    const Step& step = kSteps[i];
    auto [button, done, dot, lock] = addStep("Step" + std::to_string(i), step.icon, step.amount, step.ad ? "Ad" : "Get", step.ad,
                                             [owner, ad = step.ad] {
                                               if (!owner) return;
                                               if (ad) owner->Btn_claimAds();
                                               else owner->Btn_claimFree();
                                             });
    ladder.obj_buttons.emplace_back(button);
    ladder.obj_dones.emplace_back(done);
    ladder.obj_dots.emplace_back(dot);
    ladder.obj_locks.emplace_back(lock);
  }
  firstDot->SetActive(false);
  return ladder;
}

}  // namespace game
