/*
 * Draws one participant's lane and runs it from the first flight of the ship to the paid prize.
 * The lane keeps only a row index; each step, and each delayed callback, fetches the row again
 * from the manager's save data. SetPlayerdata or ShowStanding binds the row, ReloadUI later moves
 * ship and lane to new values, and a landing at the finish leads to ShowGift. Its plate holds the
 * button that calls ShowListBonusItem, which pays the player and starts the next season. The flag
 * _isFinished keeps the finish from playing twice on reloads.
 */
#include "game/ui/views/sky_race_line_ui.h"

#include <string>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/skeleton_graphic.h"
#include "engine/ui/ui_text.h"
#include "game/analytics/analytics_service.h"
#include "game/core/sound_service.h"
#include "game/events/race_player_row.h"
#include "game/events/sky_race_manager.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_style.h"
#include "game/ui/kit/rounded_box.h"
#include "game/ui/popups/popup_claim_item_control.h"
#include "game/ui/popups/popup_controller.h"
#include "game/ui/popups/popup_controllers.h"
#include "game/ui/popups/popup_system_claim_bonus_item.h"
#include "game/ui/views/home_button_sky_race_ui.h"
#include "game/ui/views/popup_sky_race_detail.h"
#include "game/ui/views/popup_sky_race_lose.h"
#include "game/ui/views/race_ship_figure.h"

namespace game {
namespace {

// Places below this one finish with a prize.
constexpr std::int32_t kPrizePlaces = 4;
constexpr float kFlyToStart = 0.5f;
constexpr float kFlyToPrize = 0.8f;
constexpr float kStepSeconds = 0.12f;
// Shared by the ship's flight, the landing callback and the lane's wait in ReloadUI, so that these
// stay in step.
constexpr float kReloadMove = 0.5f;
constexpr float kLaneMove = 0.45f;
constexpr const char* kClaimPlacement = "ziv arev";

SkyRaceManager* Race() { return SkyRaceManager::instance.get(); }

// Gives 0 without a manager, but the callers here ask only after GetPlayerData has returned a row,
// which needs a manager.
std::int32_t FinishLine() { return Race() ? Race()->SkyRaceAssetData().numbLevel : 0; }

void SetShown(engine::Ref<engine::GameObject>& object, bool shown) {
  if (object.exists()) object->SetActive(shown);
}

}  // namespace

// Linear and not clamped: with x from 0 to 100, 3 points of 12 give 25, while 15 of 12 would give
// 125, beyond the finish. A level count of zero or less returns the start and so avoids dividing
// by zero.
engine::Vec3 SkyRaceLineUI::ProgressPosition(engine::Vec3 start, engine::Vec3 finish, std::int32_t rankPoint,
                                             std::int32_t numbLevel) {
  if (numbLevel <= 0) return start;
  const float share = static_cast<float>(rankPoint) / static_cast<float>(numbLevel);
  return {start.x + (finish.x - start.x) * share, start.y + (finish.y - start.y) * share,
          start.z + (finish.z - start.z) * share};
}

// The result points into a vector, so use it at once and don't store it: growing or replacing the
// list would leave it dangling. That is why the lane keeps an index and the callbacks call this
// again.
SpaceMissionPlayerData* SkyRaceLineUI::GetPlayerData() {
  SkyRaceManager* race = Race();
  if (!race || rowIndex_ >= race->skyRaceSaveData.listPlayerdata.size()) return nullptr;
  return &race->skyRaceSaveData.listPlayerdata[rowIndex_];
}

void SkyRaceLineUI::DrawLook(SpaceMissionPlayerData& row) {
  // Runs before the name is read, so that the label shows the row as refreshed from the profile.
  // It may change the season's row, which is why DrawLook takes it non-const.
  if (row.IsPlayer()) RefreshPlayerRowFromProfile(row);
  if (lblClaim.exists()) lblClaim->gameObject().SetActive(row.IsPlayer());
  if (lblName.exists()) lblName->text = row.name;
  if (imgBg.exists()) imgBg->fill = row.IsPlayer() ? kit::palette::kSand : kit::palette::kPanel;
  if (prizeImage.exists()) prizeImage->fill = row.IsPlayer() ? kit::palette::kGreen : kit::palette::kSteel;
}

void SkyRaceLineUI::ShowPlace(const SpaceMissionPlayerData& row) {
  if (lblRank.exists()) lblRank->text = std::to_string(row.rank);
  // The number is written for each place, but the badge behind it shows only for places 1 to 3,
  // since 4 < 4 is false.
  SetShown(rankObj, row.rank < kPrizePlaces);
}

// The row is bound even when the lane can't be drawn, so a later call still refers to the right
// participant. The ship is put back at the start and made visible, then either waits there
// (startAnim) or flies to the row's points.
void SkyRaceLineUI::SetPlayerdata(std::size_t rowIndex, bool startAnim) {
  rowIndex_ = rowIndex;
  SpaceMissionPlayerData* row = GetPlayerData();
  if (!row || !spaceship.exists() || !bottomTrans.exists() || !topTrans.exists()) return;
  curPoint = row->rankPoint;
  if (lblRank.exists()) lblRank->text = std::to_string(row->rank);
  DrawLook(*row);
  ShowRaceShipSkin(*spaceship, row->IsPlayer() ? kPlayerShipSkin : kOpponentShipSkin);
  engine::Transform& ship = spaceship->transform();
  ship.SetLocalPosition(bottomTrans->localPosition());
  ship.gameObject().SetActive(true);
  _isFinished = row->eventStatus == EventStatus::Finished;
  // At the race start the ship already stands at the start, so this tween has no distance to
  // cover. Returning here also skips the points label and the finish.
  if (startAnim) {
    ShowPlace(*row);
    SetShown(pointsHolder, false);
    engine::DOLocalMove(ship, bottomTrans->localPosition(), kFlyToStart).SetTarget(ship);
    return;
  }
  const std::int32_t numbLevel = FinishLine();
  const bool finished = row->rankPoint >= numbLevel;
  SetShown(pointsHolder, !finished);
  // A finished ship flies to the prize plate when there is one; otherwise its share of the track
  // decides, which puts exactly numbLevel points on the finish marker.
  const engine::Vec3 target =
      finished && prizeObj.exists()
          ? prizeObj->localPosition()
          : ProgressPosition(bottomTrans->localPosition(), topTrans->localPosition(), row->rankPoint, numbLevel);
  // Time grows with the distance: 0 points take 0.12 s and 4 points take 0.6 s. The added one
  // keeps the duration above zero for a row without points.
  const float seconds = finished ? kFlyToPrize : static_cast<float>(row->rankPoint + 1) * kStepSeconds;
  ShowPlace(*row);
  if (lblCurPoint.exists()) lblCurPoint->text = std::to_string(row->rankPoint);
  // The callback holds a Ref instead of the bare pointer, because the lane may be gone when the
  // ship lands.
  engine::Ref<SkyRaceLineUI> self = this;
  engine::DOLocalMove(ship, target, seconds)
      .SetTarget(ship)
      .OnComplete([self, finished] {
        SkyRaceLineUI* lane = self.get();
        // The row is read again on landing, so the label gets the points of that moment, while
        // finished still holds the answer from take-off.
        SpaceMissionPlayerData* shown = lane ? lane->GetPlayerData() : nullptr;
        if (!shown) return;
        if (lane->lblCurPoint.exists()) lane->lblCurPoint->text = std::to_string(shown->rankPoint);
        if (!finished) return;
        SetShown(lane->particleWinFX, true);
        lane->ShowGift();
      });
}

// Leaves the ship and _isFinished untouched, so it can run ahead of SetPlayerdata without
// disturbing a flight.
void SkyRaceLineUI::ShowStanding(std::size_t rowIndex) {
  rowIndex_ = rowIndex;
  SpaceMissionPlayerData* row = GetPlayerData();
  if (!row) return;
  curPoint = row->rankPoint;
  DrawLook(*row);
  ShowPlace(*row);
  SetShown(pointsHolder, row->rankPoint < FinishLine());
  if (lblCurPoint.exists()) lblCurPoint->text = std::to_string(row->rankPoint);
}

// Works on the row bound earlier, so SetPlayerdata or ShowStanding has to come first; an unbound
// lane would show row 0. The ship flies for 0.5 s, then the points and the finish appear while the
// lane slides to its slot for 0.45 s, and the new place is written at about 0.95 s.
void SkyRaceLineUI::ReloadUI(engine::Vec3 slot) {
  SpaceMissionPlayerData* row = GetPlayerData();
  if (!row || !spaceship.exists() || !bottomTrans.exists() || !topTrans.exists()) return;
  DrawLook(*row);
  const std::int32_t numbLevel = FinishLine();
  const bool atEnd = row->rankPoint >= numbLevel;
  SetShown(pointsHolder, !atEnd);
  const engine::Vec3 target =
      atEnd && prizeObj.exists()
          ? prizeObj->localPosition()
          : ProgressPosition(bottomTrans->localPosition(), topTrans->localPosition(), row->rankPoint, numbLevel);
  engine::Transform& ship = spaceship->transform();
  // A lane that has shown its finish keeps its ship hidden and skips the flight below; its points
  // and its slot are still updated.
  ship.gameObject().SetActive(!_isFinished);
  engine::Ref<SkyRaceLineUI> self = this;
  if (!_isFinished) engine::DOLocalMove(ship, target, kReloadMove).SetTarget(ship);
  // The points count on while the ship flies; the finish shows once they land.
  context().tweens().DelayedCall(kReloadMove, [self, atEnd] {
    SkyRaceLineUI* lane = self.get();
    SpaceMissionPlayerData* shown = lane ? lane->GetPlayerData() : nullptr;
    if (!shown) return;
    lane->curPoint = shown->rankPoint;
    if (lane->lblCurPoint.exists()) lane->lblCurPoint->text = std::to_string(shown->rankPoint);
    // ShowGift sets _isFinished, so a lane already past its finish doesn't replay the glow and the
    // plate on the next reload.
    if (atEnd && !lane->_isFinished) {
      SetShown(lane->particleWinFX, true);
      lane->ShowGift();
    }
  }).SetTarget(transform());
  engine::Transform& lane = transform();
  engine::Sequence move = context().tweens().CreateSequence();
  // The interval lets the ship land before the lane moves. The place is written last, so the old
  // number stays on the lane until it has reached its new slot.
  move.AppendInterval(kReloadMove).Append(engine::DOLocalMove(lane, slot, kLaneMove)).AppendCallback([self] {
    SkyRaceLineUI* moved = self.get();
    if (SpaceMissionPlayerData* shown = moved ? moved->GetPlayerData() : nullptr) moved->ShowPlace(*shown);
  });
  move.SetTarget(lane);
}

void SkyRaceLineUI::ShowGift() {
  // Set before the checks below, so a lane in place 4 or lower also counts as finished and loses
  // its ship, though it gets no plate.
  _isFinished = true;
  if (spaceship.exists()) spaceship->gameObject().SetActive(false);
  if (imgChest.exists()) imgChest->gameObject().SetActive(false);
  SpaceMissionPlayerData* row = GetPlayerData();
  if (!row || row->rank >= kPrizePlaces || !prizeObj.exists()) return;
  if (lblClaim.exists()) lblClaim->gameObject().SetActive(row->IsPlayer());
  if (row->IsPlayer())
    Sound().PlaySound(SOUND_TYPE::GAME_WIN);
  engine::Transform& prize = *prizeObj;
  // Zero width lets the plate open sideways: it grows to 1.05, dips to 0.95 and settles at 1,
  // while the height stays the same.
  prize.SetLocalScale({0, 1, 1});
  prize.gameObject().SetActive(true);
  // Presses are held off until the sequence ends, after 0.5 + 0.1 + 0.05 + 1 = 1.65 s.
  if (prizeButton.exists()) prizeButton->interactable = false;
  // A place within the first three may still have no prize in the race's asset data; the plate
  // then appears without its chest.
  const bool hasPrize = Race() && Race()->SkyRaceAssetData().PrizeOf(row->rank);
  if (imgChest.exists()) imgChest->gameObject().SetActive(hasPrize);
  engine::Ref<SkyRaceLineUI> self = this;
  engine::Sequence pulse = context().tweens().CreateSequence();
  pulse.Append(engine::DOScale(prize, {1.05f, 1, 1}, 0.5f))
      .Append(engine::DOScale(prize, {0.95f, 1, 1}, 0.1f))
      .Append(engine::DOScale(prize, {1, 1, 1}, 0.05f))
      .AppendInterval(1)
      .AppendCallback([self] {
        if (self && self->prizeButton.exists()) self->prizeButton->interactable = true;
      });
  pulse.SetTarget(prize);
}

void SkyRaceLineUI::ShowListBonusItem() {
  SkyRaceManager* race = Race();
  SpaceMissionPlayerData* row = GetPlayerData();
  // Only the player's own row can claim, not while the end popup exists and not while an earlier
  // claim is under way or paid.
  if (!race || !row || PopupSkyRaceLose::Exists() || !row->IsPlayer() || isClaimItem) return;
  const SpaceMissionPlayerData* player = race->GetCurrentPlayer();
  const SkyRacePrizeModel* prize = player ? race->SkyRaceAssetData().PrizeOf(player->rank) : nullptr;
  if (!prize) return;
  // Set before the popup is created, so a second press during the claim returns at the guard
  // above. Both failure paths clear it again to allow another try.
  isClaimItem = true;
  Analytics().SkyRaceEnd(std::to_string(race->skyRaceSaveData.season));
  auto* shell = XEOPlugins::HomePopupController::CreateNewInstance<PopupSystemClaimBonusItem>(context());
  auto* claim = shell ? shell->GetComponent<PopupClaimItemControl>() : nullptr;
  if (!claim) {
    isClaimItem = false;
    return;
  }
  if (auto* popup = shell->GetComponent<BaseGame::PopupController>()) popup->ShowPopup();
  // The season is closed only once the prize is paid: a refused claim keeps it for a later press.
  if (!claim->ClaimListItem(prize->winPrizeItems, player->rank, kClaimPlacement, true)) {
    isClaimItem = false;
    return;
  }
  // The paid season is marked Finished and saved before StartNewSeason changes the season, then
  // the new one is saved as well. The prize and player pointers are last read in the claim above,
  // since they lead into data the new season may replace.
  race->skyRaceSaveData.eventStatus = EventStatus::Finished;
  race->SaveData();
  claim->OnClosePopupClaim.Add(this, [this] { OnClosePopupClaim(); });
  race->StartNewSeason();
  race->SaveData();
}

// Runs when the claim popup closes, with the next season already started, so the remaining time is
// that of the new season. Time exactly equal to minTimeJoin counts as too late to join. The home
// button is reloaded before the board closes.
void SkyRaceLineUI::OnClosePopupClaim() {
  SkyRaceManager* race = Race();
  if (!race) return;
  const bool joinable = race->GetRemainTime().TotalSeconds() > race->SkyRaceAssetData().minTimeJoin;
  if (HomeButtonSkyRaceUI* button = HomeButtonSkyRaceUI::instance.get()) button->ReloadData(joinable);
  race->SaveData();
  if (PopupSkyRaceDetail* board = PopupSkyRaceDetail::instance.get())
    if (auto* popup = board->GetComponent<BaseGame::PopupController>()) popup->ClosePopup();
}

SkyRaceLineUI& BuildSkyRaceLine(engine::Context& context, engine::Transform& parent, engine::Vec2 position) {
  constexpr engine::Vec2 kSize{316, 36};
  engine::RectTransform& root = kit::AddRect(context, "Lane", parent, {{0.5f, 1}, position, kSize});
  auto& lane = root.gameObject().AddComponent<SkyRaceLineUI>();
  engine::Transform& at = root.transform();
  lane.imgBg = &kit::AddBox(context, "Background", at, {{0.5f, 0.5f}, {0, 0}, kSize}, kit::palette::kPanel,
                            kit::palette::kPanelEdge, 10);
  kit::RoundedBox& badge =
      kit::AddBox(context, "Place", at, {{0, 0.5f}, {18, 0}, {26, 26}}, kit::palette::kGold, kit::palette::kGoldEdge, 13);
  lane.rankObj = &badge.gameObject();
  lane.lblRank = &kit::AddLabel(context, "Rank", at, {{0, 0.5f}, {18, 0}, {24, 22}}, "1", kit::type::kCaption,
                                kit::palette::kInk);
  lane.lblName = &kit::AddLabel(context, "Name", at, {{0, 0.5f}, {76, 0}, {84, 24}}, "", kit::type::kCaption,
                                kit::palette::kInk, false);
  // A name is the player's own text: shown as it is, never as markup.
  lane.lblName->richText = false;
  kit::RoundedBox& track = kit::AddBox(context, "Track", at, {{0, 0.5f}, {196, 0}, {150, 4}}, kit::palette::kInkSoft,
                                       kit::palette::kInkSoft, 2);
  track.shadow = 0;
  // These two markers serve only as positions for ProgressPosition. They stand 142 units apart
  // (124 to 266), so in a race of 10 levels each point would move the ship by 14.2.
  lane.bottomTrans = &kit::AddRect(context, "Start", at, {{0, 0.5f}, {124, 0}, {1, 1}}).transform();
  lane.topTrans = &kit::AddRect(context, "Finish", at, {{0, 0.5f}, {266, 0}, {1, 1}}).transform();
  engine::RectTransform& holder = kit::AddRect(context, "Points", at, {{1, 0.5f}, {-22, 0}, {34, 24}});
  lane.pointsHolder = &holder.gameObject();
  lane.lblCurPoint = &kit::AddLabel(context, "Amount", holder.transform(), {{0.5f, 0.5f}, {0, 0}, {34, 24}}, "0",
                                    kit::type::kCaption, kit::palette::kInk);

  engine::RectTransform& prize = kit::AddRect(context, "Prize", at, {{1, 0.5f}, {-35, 0}, {60, 30}});
  lane.prizeObj = &prize.transform();
  lane.prizeImage = &kit::AddBox(context, "Plate", prize.transform(), {{0.5f, 0.5f}, {0, 0}, {60, 30}},
                                 kit::palette::kGreen, kit::palette::kPrimaryEdge, 10);
  lane.prizeButton = &prize.gameObject().AddComponent<engine::Button>();
  engine::Ref<SkyRaceLineUI> self = &lane;
  lane.prizeButton->onClick.AddListener([self] {
    if (self) self->ShowListBonusItem();
  });
  lane.imgChest = &kit::AddBox(context, "Chest", prize.transform(), {{0, 0.5f}, {9, 0}, {12, 12}},
                               kit::palette::kGold, kit::palette::kGoldEdge, 3);
  lane.lblClaim = &kit::AddLabel(context, "Claim", prize.transform(), {{0.5f, 0.5f}, {7, 0}, {44, 22}}, "Claim",
                                 kit::type::kCaption, kit::palette::kTextLight);
  // Hidden until ShowGift opens it; before that the points label occupies this end of the lane.
  prize.gameObject().SetActive(false);
  engine::RectTransform& glow = kit::AddRect(context, "Win", at, {{1, 0.5f}, {-35, 0}, {66, 36}});
  // The glow covers the same spot as the claim button, so it must not catch the presses meant for
  // it.
  kit::AddBox(context, "Glow", glow.transform(), {{0.5f, 0.5f}, {0, 0}, {66, 36}}, kit::palette::kGold,
              kit::palette::kGold, 12)
      .raycastTarget = false;
  // Taking the plate's sibling index puts the glow just before it, so the plate is drawn over the
  // glow although it was added earlier.
  glow.transform().SetSiblingIndex(prize.transform().GetSiblingIndex());
  lane.particleWinFX = &glow.gameObject();
  glow.gameObject().SetActive(false);
  // Added last, so the ship is drawn over the track, and at the same x of 124 as the start marker.
  // The player's skin is provisional: SetPlayerdata picks the one for the row.
  lane.spaceship = &AddRaceShip(context, at, {{0, 0.5f}, {124, 0}, {30, 24}}, kPlayerShipSkin, kRaceShipUnits);
  return lane;
}

}  // namespace game
