/*
 * Runs the pass screen: it draws the header and the tier cells from the save and the tier table,
 * and turns a tap on a cell into a claim, a preview or nothing. SetUp redraws it all and rebuilds
 * the cells' claim permissions; it runs at the first show, when the manager asks for a new set-up
 * and after the pass is bought. A claim goes from the cell to the pass manager, and its PassClaim
 * comes back to ShowClaim, which picks the chest, the gold count or the card pack.
 */
#include "game/ui/pass/popup_master_pass.h"

#include <algorithm>
#include <string>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/scroll_rect.h"
#include "game/analytics/analytics_service.h"
#include "game/core/data_manager.h"
#include "game/core/haptics_service.h"
#include "game/core/save_data.h"
#include "game/core/sound_service.h"
#include "game/progression/master_pass_manager.h"
#include "game/progression/pass/pass_rules.h"
#include "game/store/iap_manager.h"
#include "game/ui/form_home.h"
#include "game/ui/form_home_2.h"
#include "game/ui/game_helper.h"
#include "game/ui/kit/kit_icons.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_style.h"
#include "game/ui/pass/pass_reward_look.h"
#include "game/ui/pass/popup_pass_chest.h"
#include "game/ui/pass/tutorial_master_pass.h"
#include "game/ui/popups/load_popup_home_manager.h"
#include "game/ui/popups/popup_spin.h"
#include "game/ui/popups/popup_type_name.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

// How far a preview opens above or below its cell, and towards its side.
constexpr float kPreviewShift = 92;
constexpr float kPreviewSideShift = 70;
// The violet chest's pass tiers.
constexpr std::int32_t kVioletTiers[] = {15, 20, 25, 30};

void Click() {
  Sound().PlaySound(SOUND_TYPE::UI_CLICK);
  Haptics().TriggerVibrate();
}

// May be null, so each caller tests it before reading the save.
const SaveData* Data() { return DataManager::LiveData(); }

// Falls back to the default table while there is no manager, so the cells can still be drawn.
const PassTable& Table() {
  const MasterPassManager* pass = MasterPassManager::ins.get();
  return pass ? pass->passDatas : DefaultPassDatas();
}

// There is no bounds check: `tier` must be a valid row of the table. SetupGift tests its index
// first, while Claim and OpenPreview rely on the index SetUp gave the cell.
const std::vector<RewardPassData>& ListOf(std::int32_t tier, bool vip) {
  const PassData& row = Table()[static_cast<std::size_t>(tier)];
  return vip ? row.rewardPassDatas_vip : row.rewardPassDatas_free;
}

// Two or more rewards become a chest without a label, a single one shows its own icon and label,
// and an empty list shows a star without a label.
void DrawSide(PassRewardSide& side, const std::vector<RewardPassData>& list) {
  const bool chest = list.size() > 1;
  if (engine::UiImage* icon = side.icon.get())
    icon->sprite = std::string(kit::IconSprite(chest ? kit::IconKind::Chest
                                                       : list.empty() ? kit::IconKind::Star
                                                                      : PassRewardIcon(list.front().RewardPass)));
  if (engine::UiText* label = side.txt_value.get()) label->text = chest || list.empty() ? "" : PassCellLabel(list.front());
}

}  // namespace

// Tier 15 is violet on the pass side and not on the free side.
bool IsVioletTier(std::int32_t tier, bool vip) {
  return vip && std::find(std::begin(kVioletTiers), std::end(kVioletTiers), tier) != std::end(kVioletTiers);
}

void PassCell::SetupGift() {
  if (index < 0 || static_cast<std::size_t>(index) >= Table().size()) return;
  DrawSide(free, ListOf(index, false));
  if (index > 0) {
    DrawSide(vip, ListOf(index, true));
    return;
  }
  // Tier 0's pass side raises the lives cap and adds lives.
  if (vip.icon) vip.icon->sprite = std::string(kit::IconSprite(kit::IconKind::Life));
  if (vip.txt_value) vip.txt_value->text = "+" + std::to_string(MasterPassManager::kPassExtraLives);
}

void PassCell::Btn_claimFree() { Claim(false); }
void PassCell::Btn_claimVip() { Claim(true); }

// The permission stored by SetUp decides what a tap does. Without it, a list of two or more opens
// its preview and a shorter one does nothing; with it, the tier is claimed.
void PassCell::Claim(bool pass) {
  Click();
  PopupMasterPass* screen = popupMasterPass.get();
  MasterPassManager* manager = MasterPassManager::ins.get();
  if (!screen || !manager) return;
  // A reference, so clearing it below changes the cell's own flag and not a copy.
  bool& permission = pass ? canClaim_vip : canClaim;
  PassRewardSide& side = pass ? vip : free;
  if (!permission) {
    if (ListOf(index, pass).size() >= 2) screen->OpenPreview(*this, pass);
    return;
  }
  // Cleared before the manager is asked, so a second tap cannot claim again. It stays cleared even
  // when the claim is refused, until the next SetUp works it out anew.
  permission = false;
  // The walk-through ends with the first free claim: its flag is saved with the claim.
  if (!pass && index == 0)
    if (TutorialMasterPass* tutorial = screen->tutorialMasterPass.get()) tutorial->OpenTut3();
  const PassClaim claim = manager->ClaimTier(index, pass);
  if (!claim.claimed) return;
  // Only the tapped side's marks change here, which spares a full SetUp after each claim.
  kit::SetShown(side.obj_canClaim, false);
  kit::SetShown(side.obj_claimed, true);
  screen->ShowClaim(*this, pass, claim);
}

// The branches are tested in order and exclude each other: gold inside a list goes to the chest,
// and only a lone gold reward runs the count. The spin is tested apart from them, so it can follow
// whichever branch ran.
void PopupMasterPass::ShowClaim(const PassCell& cell, bool vip, const PassClaim& claim) {
  if (claim.rewards.size() >= 2) {
    if (PopupPassChest* chest = popupPassChest.get()) {
      // One chest popup serves every list, so it is cleared before it is filled, and its look and
      // rewards are set before it opens.
      chest->Clear();
      chest->vip = vip;
      chest->violet = IsVioletTier(cell.index, vip);
      // The spin is left out of the chest, since it has its own popup below.
      for (const RewardPassData& reward : claim.rewards)
        if (reward.RewardPass != RewardPass::spin) chest->SetUpReward(reward);
      chest->Open();
    }
  } else if (claim.gold > 0) {
    // The save is read as already holding the claimed gold: with 500 saved after a claim of 100,
    // the count runs from 400 to 500.
    if (FormHome_2* bar = HomeMenuBar()) {
      bar->PlayFxGold();
      if (const SaveData* data = Data()) bar->TweenGold(data->gold - claim.gold, data->gold);
    }
  } else if (!claim.rewards.empty() && IsCardPack(claim.rewards.front().RewardPass)) {
    // The claim queued the pack: the collection opens it now.
    if (UIManager* shell = UIManager::instance.get(); shell && shell->formHome)
      shell->formHome->OpenNextCardPack(MasterPassManager::kRewardPlace);
  }
  // The lucky spin, opened over this screen, decides and pays its prize at once.
  if (claim.opensSpin)
    if (LoadPopupHomeManager* registry = LoadPopupHomeManager::Instance())
      if (PopupSpin* spin = registry->CheckInstancePopupPrebab<PopupSpin>()) spin->Show();
}

void PopupMasterPass::OpenPreview(const PassCell& cell, bool vip) {
  engine::RectTransform* bubble = obj_xemTruoc.get();
  engine::Transform* layer = bubble ? bubble->transform().parent() : nullptr;
  if (!bubble || !layer) return;
  if (txt_xemTruoc) txt_xemTruoc->text = PassListPreview(context(), ListOf(cell.index, vip));
  const engine::Vec3 world = cell.transform().position();
  // Cell and bubble have different parents, so the cell's world position is turned into the space
  // of the bubble's layer first.
  const engine::Vec2 at = layer->InverseTransformPoint({world.x, world.y});
  // Near the bottom of the screen the preview opens above the cell.
  const float side = (vip ? 1.f : -1.f) * kPreviewSideShift;
  // A pass cell at {0, -100} puts the bubble at {70, -8}, and one at {0, 100} puts it at {70, 8}.
  // For a free cell the sideways shift is -70.
  bubble->SetAnchoredPosition({at.x + side, at.y + (at.y < 0 ? kPreviewShift : -kPreviewShift)});
  bubble->gameObject().SetActive(true);
  // Kept so that Update can hide the bubble at the next press.
  currentInfo = &bubble->gameObject();
}

void PopupMasterPass::Start() {
  engine::Ref<PopupMasterPass> self = this;
  // The manager must exist by the time Start runs, or the screen does not hear its requests for a
  // new set-up.
  if (MasterPassManager* manager = MasterPassManager::ins.get())
    manager->OnSetupPassAgain.Add(this, [self] { if (self) self->SetUp(); });
}

// Called by the builder and not from Start, because the screen is built hidden and the pass can be
// granted before it is first shown.
void PopupMasterPass::FollowPassPurchase() {
  engine::Ref<PopupMasterPass> self = this;
  if (IAPManager* store = IAPManager::Ins.get())
    store->OnGranted.Add(this, [self](const std::string& id) {
      // The event carries the id of the granted product, and grants of other products are ignored
      // here.
      if (self && id == IAPManager::kMasterPassId) self->ActivateMasterPass();
    });
}

void PopupMasterPass::OnEnable() {
  // The full set-up is done at the first show only; later changes arrive through the set-up event,
  // the purchase and the claims.
  if (!setUp_) {
    setUp_ = true;
    SetUp();
  }
  const SaveData* data = Data();
  // Until the save marks the walk-through as done, each show calls Tut2 again, after the cells
  // have been drawn.
  if (data && !data->tutorialMasterPass)
    if (TutorialMasterPass* tutorial = tutorialMasterPass.get()) tutorial->Tut2();
}

void PopupMasterPass::SetUp() {
  const SaveData* data = Data();
  if (!data) return;
  const PassTable& table = Table();
  // The header goes first, because the loop below may write a higher tier over its number.
  SetupProgressChung();
  // Stops at the shorter of the two, so neither the cells nor the table are read past their end.
  for (std::size_t p = 0; p < passCells.size() && p < table.size(); ++p) {
    PassCell* cell = passCells[p].get();
    if (!cell) continue;
    const auto tier = static_cast<std::int32_t>(p);
    cell->popupMasterPass = this;
    cell->index = tier;
    if (cell->txt_level) cell->txt_level->text = std::to_string(tier);
    kit::SetShown(cell->obj_lockVip, !data->boughtMasterPass);
    cell->SetupGift();
    // With levelPass at 4, the bars up to tier 4 are full, tier 5 shows the progress toward it and
    // tier 6 onward are empty.
    if (engine::UiImage* bar = cell->img_process.get())
      bar->fillAmount = tier <= data->levelPass ? 1 : tier == data->levelPass + 1 ? TierProgress(*data, table) : 0;
    // Both marks are hidden first, so a tier that is no longer reached loses the marks of an
    // earlier set-up.
    for (PassRewardSide* side : {&cell->free, &cell->vip}) {
      kit::SetShown(side->obj_canClaim, false);
      kit::SetShown(side->obj_claimed, false);
    }
    cell->canClaim = CanClaim(*data, table, tier, false);
    cell->canClaim_vip = CanClaim(*data, table, tier, true);
    // On a reached tier exactly one of the two marks shows: claimable, or else claimed.
    if (IsTierReached(*data, table, tier)) {
      kit::SetShown(cell->free.obj_claimed, !cell->canClaim);
      kit::SetShown(cell->free.obj_canClaim, cell->canClaim);
      // Without the pass, the pass side keeps both marks hidden and shows its lock.
      if (data->boughtMasterPass) {
        kit::SetShown(cell->vip.obj_claimed, !cell->canClaim_vip);
        kit::SetShown(cell->vip.obj_canClaim, cell->canClaim_vip);
      }
    }
    // A tier reached by an exact match shows as the header's tier.
    if (tier >= 1 && tier == data->levelPass + 1 && IsTierReached(*data, table, tier) && txt_level)
      txt_level->text = std::to_string(tier);
  }
}

void PopupMasterPass::SetupProgressChung() {
  const SaveData* data = Data();
  if (!data) return;
  // This switches the whole header: below the last tier the woods count toward the next
  // requirement, at the last tier they fill the bank.
  const bool last = data->levelPass >= kLastPassTier;
  if (txt_level) txt_level->text = std::to_string(data->levelPass);
  // The remainder is what has been gathered toward the next bank step, so the bar starts again at
  // each full step.
  if (img_progress) img_progress->fillAmount = last ? static_cast<float>(data->woodsPass % kBankWoodStep) / kBankWoodStep
                                                    : TierProgress(*data, Table());
  if (txt_progress)
    txt_progress->text = last ? std::to_string(data->woodsPass % kBankWoodStep) + "/" + std::to_string(kBankWoodStep)
                              : std::to_string(data->woodsPass) + "/" +
                                    std::to_string(RequirementAfter(Table(), data->levelPass));
  // Whole-number division counts finished steps only, so the bank's bar grows in jumps of
  // kBankGoldStep.
  const std::int32_t steps = data->woodsPass / kBankWoodStep;
  const std::int32_t bankMax = kBankMaxSteps * kBankGoldStep;
  // The cast makes this a float division, as whole numbers would give 0 until the bank is full;
  // the minimum holds the bar at 1 beyond kBankMaxSteps.
  if (img_progressBank)
    img_progressBank->fillAmount = last ? std::min(1.f, static_cast<float>(steps * kBankGoldStep) / bankMax) : 0.f;
  if (txt_progressBank)
    txt_progressBank->text = std::to_string(last ? BankGold(*data) : 0) + "/" + std::to_string(bankMax);
  kit::SetShown(obj_buttonActivate, !data->boughtMasterPass);
  kit::SetShown(obj_btnActivated, data->boughtMasterPass);
  kit::SetShown(obj_goldBank, last);
  kit::SetShown(obj_level, !last);
  ActiveBankFollow(last, data->woodsPass > bankMax - 1, data->boughtMasterPass);
}

void PopupMasterPass::ActiveBankFollow(bool take30, bool full, bool activate) {
  engine::UiText* look = txt_bankLook.get();
  if (!look) return;
  // `full` outranks `take30`, which only counts while the bank is not full; `activate` then picks
  // the owner's term or the locked one.
  const char* term = full ? (activate ? "pass_bank_full" : "pass_bank_full_locked")
                          : take30 ? (activate ? "pass_bank_filling" : "pass_bank_filling_locked")
                                   : (activate ? "pass_bank_at_30" : "pass_bank_at_30_locked");
  look->text = kit::Term(context(), term);
}

std::string PopupMasterPass::StringTime() const {
  const MasterPassManager* pass = MasterPassManager::ins.get();
  return GameHelper::StringTime(pass ? pass->timeLeft : 0);
}

void PopupMasterPass::Update() {
  const std::string time = StringTime();
  if (txt_timeLeft) txt_timeLeft->text = time;
  if (txt_timeLeft_popupBuy) txt_timeLeft_popupBuy->text = time;
  const auto* input = context().GetSubsystem<engine::Input>();
  // A press anywhere closes the bubble. Clearing `currentInfo` makes later presses do nothing
  // until OpenPreview sets it again.
  if (input && input->GetMouseButtonDown(0) && currentInfo) {
    currentInfo->SetActive(false);
    currentInfo = nullptr;
  }
}

void PopupMasterPass::Btn_close() {
  Click();
  // Hidden before the event is raised, so listeners run with the screen already closed.
  gameObject().SetActive(false);
  OnClosed.Invoke();
}

void PopupMasterPass::Btn_openTutorial() {
  Click();
  if (LoadPopupHomeManager* registry = LoadPopupHomeManager::Instance())
    if (PopupTutorialPass2* info = registry->CheckInstancePopupPrebab<PopupTutorialPass2>())
      info->gameObject().SetActive(true);
}

void PopupMasterPass::Btn_showPopupBuyMasterPass() {
  Sound().PlaySound(SOUND_TYPE::POPUP_CLICK);
  Haptics().TriggerVibrate();
  kit::SetShown(popupBuyMasterPass, true);
  Analytics().iap_popup("woodpass", "popup_master_pass", "Popup_Masterpass_Click");
}

void PopupMasterPass::Btn_closePopupBuyMasterPass() {
  Click();
  kit::SetShown(popupBuyMasterPass, false);
}

void PopupMasterPass::Btn_iapMasterPass() {
  Click();
  // The grant sets the pass and saves; the screen hears it (OnGranted) and opens the pass side.
  if (IAPManager* store = IAPManager::Ins.get()) store->ClickPurchase(IAPManager::kMasterPassId, {}, {}, false);
}

void PopupMasterPass::ActivateMasterPass() {
  // These three are switched directly, as SetUp does not touch the purchase popup. SetUp then
  // drops the locks and gives the reached tiers their pass claims.
  kit::SetShown(obj_buttonActivate, false);
  kit::SetShown(obj_btnActivated, true);
  kit::SetShown(popupBuyMasterPass, false);
  SetUp();
}

}  // namespace game
