/*
 * Keeps one player's progress on a weekly ladder of stages. Start-up settles which ladder is in
 * force, loads the season record and then checks whether the season is over. Won points wait in
 * tempPoint until they are banked into curPoint; lastPoint holds what was last shown, and
 * CheckMovePoint turns the gap between the two into spans to animate while it moves id forward.
 * Unclaimed stages below id are the ones whose boxes can be taken.
 */
#include "game/events/balloon_rise_manager.h"

#include <algorithm>

#include "engine/core/context.h"
#include "engine/tween/tween_manager.h"
#include "game/analytics/firebase_manager.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/core/stored_record.h"
#include "game/events/race_player_row.h"
#include "game/level/remote_config_reader.h"

namespace game {
namespace {

constexpr std::int32_t kAllStages = 100;
// The ladder screen restarts its view this long after a new season begins.
constexpr float kNewSeasonViewDelay = 2.5f;

}  // namespace

void BalloonRiseManager::Start() {
  balloonRiseAssetsData = originRiseAssets;
  StartRoutine(StartUp());
}

engine::Routine BalloonRiseManager::StartUp() {
  co_await engine::NextFrame{};
  balloonRiseAssetsData = originRiseAssets;
  co_await engine::WaitSeconds{2};
  co_await WaitRemoteConfigDone();
  BalloonRiseAssetsModel remote;
  // Reading into a local first means that a failed read or an empty stage list leaves the shipped
  // ladder in force.
  if (ReadRemoteRecord(context(), BALLOON_RISE_CONFIG, remote) && !remote.balloonRiseModels.empty())
    balloonRiseAssetsData.balloonRiseAssetsModel = std::move(remote);
  co_await engine::NextFrame{};
  // Needs the final ladder and must come before GetData, which cuts curPoint to this value; while
  // it is still 0, the stored progress would be wiped.
  maxEventPoint = GetPoint(kAllStages);
  GetData();
  co_await engine::NextFrame{};
  GetNumbNotifi();
  if (Record().eventStatus != EventStatus::NotJoined) {
    SetPoint();
    EndSeasonIfExpired();
  } else {
    CheckEventStart();
  }
  co_await engine::WaitSeconds{2};
  CheckRemainTime();
}

engine::DateTime BalloonRiseManager::Now() {
  GameManager* central = GameManager::instance.get();
  return central ? central->GetTimeLocal() : engine::DateTime::Now(context().wallClock());
}

bool BalloonRiseManager::EventActive() const {
  return RaceDeviceOnline() && balloonRiseAssetsData.balloonRiseAssetsModel.active;
}

// The saved level counts from 0 and the unlock level from 1: for an unlock level of 15, a saved 14
// is enough.
bool BalloonRiseManager::IsEventUnlock() const {
  const ::game::SaveData* data = DataManager::LiveData();
  return data && data->level + 1 >= balloonRiseAssetsData.balloonRiseAssetsModel.level;
}

bool BalloonRiseManager::IsJoindEvent() const {
  return balloonRiseSaveModel && EventActive() && IsEventUnlock() &&
         balloonRiseSaveModel->eventStatus == EventStatus::InProgress;
}

BalloonRiseSaveModel& BalloonRiseManager::Record() {
  if (!balloonRiseSaveModel) {
    balloonRiseSaveModel.emplace();
    // SaveData calls Record() itself, so the record has to exist by now or the two would call each
    // other without end.
    SaveData();
  }
  return *balloonRiseSaveModel;
}

void BalloonRiseManager::SaveData() {
  WriteStoredRecord(context(), BALLOON_RISE_DATA, Record());
}

void BalloonRiseManager::GetData() {
  BalloonRiseSaveModel stored;
  if (ReadStoredRecord(context(), BALLOON_RISE_DATA, stored)) {
    balloonRiseSaveModel = std::move(stored);
  } else {
    balloonRiseSaveModel.emplace();
    balloonRiseSaveModel->eventStatus = IsEventUnlock() ? EventStatus::InProgress : EventStatus::NotJoined;
  }
  BalloonRiseSaveModel& record = *balloonRiseSaveModel;
  // The ladder in force may be shorter than the stored progress: 70 points on the shipped 63-point
  // ladder become 63.
  record.curPoint = std::min(record.curPoint, maxEventPoint);
  if (record.eventStatus == EventStatus::Joinning) StartEvent();
  // Boxes are claimed only below the current stage: a claim at or above it is no claim.
  for (const BalloonRiseModel& stage : balloonRiseAssetsData.balloonRiseAssetsModel.balloonRiseModels)
    if (stage.id >= record.id) std::erase(record.claimIDs, stage.id);
  SaveData();
}

void BalloonRiseManager::EndSeasonIfExpired() {
  BalloonRiseSaveModel& record = Record();
  if (!record.IsEventExpired(Now())) return;
  record.eventStatus = EventStatus::Finished;
  // With boxes still unclaimed the season stays Finished, because StartEvent resets id and
  // claimIDs and the boxes would be gone.
  if (numbItemCanClaim == 0) StartEvent();
  SaveData();
}

void BalloonRiseManager::CheckRemainTime() {
  // At most 7 days, or 604800 seconds, so the cast fits; it also drops the fraction of a second.
  remainTime = static_cast<std::int32_t>(GetTimeUntilNextMonday(Now()).TotalSeconds());
  StopRoutine(counter_);
  counter_ = StartRoutine(IECounterTime());
}

engine::Routine BalloonRiseManager::IECounterTime() {
  while (remainTime > 0) {
    co_await engine::WaitRealSeconds{1};
    --remainTime;
  }
  // The dropped fraction can end the count just before midnight; these two seconds carry the
  // expiry check into Monday.
  co_await engine::WaitRealSeconds{1};
  co_await engine::WaitRealSeconds{1};
  EndSeasonIfExpired();
  CheckRemainTime();
}

void BalloonRiseManager::StartEvent() {
  BalloonRiseSaveModel& record = Record();
  if (!EventActive() || !IsEventUnlock()) return;
  record.id = 0;
  record.curPoint = 0;
  record.lastPoint = 0;
  record.rankPoint = 0;
  record.dateStart = BalloonRiseDateText(Now());
  record.eventStatus = EventStatus::InProgress;
  record.claimIDs.clear();
  record.startNewSeason = true;
  SaveData();
  if (FirebaseManager* analytics = FirebaseManager::Ins.get()) analytics->BalloonRiseStart("0");
  OnNewSeason.Invoke();
  context().tweens().DelayedCall(*this, kNewSeasonViewDelay, [this] { OnNewSeasonView.Invoke(); });
}

void BalloonRiseManager::CheckEventStart() {
  BalloonRiseSaveModel& record = Record();
  switch (record.eventStatus) {
    case EventStatus::NotJoined:
    case EventStatus::Joinning:
      if (IsEventUnlock()) StartEvent();
      break;
    case EventStatus::Finished:
      if (numbItemCanClaim == 0) StartEvent();
      SaveData();
      break;
    case EventStatus::InProgress:
    case EventStatus::RewardClaimed: break;
  }
}

void BalloonRiseManager::SetWinPoint(std::int32_t point) {
  if (!EventActive() || !balloonRiseSaveModel) return;
  BalloonRiseSaveModel& record = *balloonRiseSaveModel;
  record.startNewSeason = false;
  if (record.eventStatus == EventStatus::InProgress && record.curPoint < maxEventPoint) {
    record.tempPoint += point;
    SaveData();
  }
}

void BalloonRiseManager::Bank(BalloonRiseSaveModel& record) {
  record.curPoint += record.tempPoint;
  record.tempPoint = 0;
  record.startNewSeason = false;
  if (record.curPoint > maxEventPoint) {
    record.curPoint = maxEventPoint;
    record.rankPoint = 0;
  }
}

void BalloonRiseManager::SetPoint() {
  Bank(Record());
  SaveData();
}

void BalloonRiseManager::SetLose() {
  if (!balloonRiseSaveModel || lossBooked_) return;
  lossBooked_ = true;
  BalloonRiseSaveModel& record = *balloonRiseSaveModel;
  record.startNewSeason = false;
  // Waiting points are banked first, so they can be lost too.
  if (record.tempPoint > 0) Bank(record);
  if (record.curPoint >= maxEventPoint || record.eventStatus != EventStatus::InProgress) return;
  const auto stages = static_cast<std::int32_t>(balloonRiseAssetsData.balloonRiseAssetsModel.balloonRiseModels.size());
  // id may lag behind curPoint, so the search walks on from it. On the shipped ladder, 9 points
  // with id 1 pass stage 1, which ends at 7, and stop at stage 2, which ends at 12, so they fall
  // to 7; exactly 7 stays 7. lastPoint is left alone, which lets CheckMovePoint notice the fall.
  for (std::int32_t s = record.id; s < stages; ++s) {
    if (record.curPoint < GetPoint(s)) {
      record.curPoint = GetPoint(s - 1);
      record.rankPoint = 0;
      break;
    }
  }
  record.isLose = true;
  SaveData();
  if (FirebaseManager* analytics = FirebaseManager::Ins.get()) analytics->BalloonRiseFail(std::to_string(record.id));
}

// Adds the unclaimed stages below id to those from id on that curPoint covers but CheckMovePoint
// has not yet passed. On the shipped ladder, id 1 with 13 points and box 0 unclaimed gives 1 + 2 =
// 3, and rankPoint becomes 13 - 12 = 1, the points beyond the last reached stage.
std::int32_t BalloonRiseManager::GetNumbNotifi() {
  BalloonRiseSaveModel& record = Record();
  std::int32_t passed = 0;
  for (std::int32_t i = 0; i < record.id; ++i)
    if (!record.Claimed(i)) ++passed;
  std::int32_t reached = 0;
  for (const BalloonRiseModel& stage : balloonRiseAssetsData.balloonRiseAssetsModel.balloonRiseModels) {
    if (stage.id < record.id || GetPoint(stage.id) > record.curPoint) continue;
    ++reached;
    record.rankPoint = record.curPoint - GetPoint(stage.id);
  }
  if (reached == 0) record.rankPoint = record.curPoint - GetPoint(record.id - 1);
  numbItemCanClaim = passed + reached;
  return numbItemCanClaim;
}

// Covering a stage with points is not enough: CheckMovePoint must have moved id past it.
bool BalloonRiseManager::CanClaim(std::int32_t stage) const {
  return balloonRiseSaveModel && stage >= 0 && stage < balloonRiseSaveModel->id && !balloonRiseSaveModel->Claimed(stage);
}

bool BalloonRiseManager::MarkClaimed(std::int32_t stage) {
  if (!CanClaim(stage)) return false;
  balloonRiseSaveModel->claimIDs.push_back(stage);
  SaveData();
  if (DataManager* saves = DataManager::instance.get()) saves->SaveData();
  GetNumbNotifi();
  return true;
}

BalloonRiseMove BalloonRiseManager::CheckMovePoint() {
  BalloonRiseMove move;
  BalloonRiseSaveModel& record = Record();
  const std::int32_t c = record.curPoint, l = record.lastPoint;
  const auto start = [this](std::int32_t stage) { return GetPoint(stage - 1); };
  const auto end = [this](std::int32_t stage) { return GetPoint(stage); };
  const auto stages = static_cast<std::int32_t>(balloonRiseAssetsData.balloonRiseAssetsModel.balloonRiseModels.size());
  FirebaseManager* analytics = FirebaseManager::Ins.get();
  if (c > l) {
    if (record.id >= stages) return move;
    std::int32_t i = record.id;
    // One span per stage touched. On the shipped ladder, id 0 climbing from 2 to 9 points gives 2
    // to 3, 3 to 7 and 7 to 9; the first two are finished, id ends at 2 and rankPoint at 9 - 7 =
    // 2.
    for (;;) {
      move.climb.push_back({i, std::max(record.lastPoint, start(i)), std::min(c, end(i)), end(i) - start(i), c >= end(i)});
      const std::int32_t next = c >= end(i) ? i + 1 : record.id;
      if (next != record.id && analytics) {
        analytics->BalloonRiseComplete(std::to_string(record.id), std::to_string(move.climb.back().rankPoint));
        analytics->BalloonRiseStart(std::to_string(next));
      }
      record.id = next;
      record.lastPoint = std::min(c, end(i));
      // Landing exactly on a stage's end moves id on but adds no empty span for the next stage.
      if (c <= end(i) || next >= stages) break;
      ++i;
    }
    record.rankPoint = c == end(i) ? 0 : c - start(i);
    record.lastPoint = c;
    SaveData();
  } else if (c < l) {
    const std::int32_t id = record.id;
    move.fall = BalloonRiseRankPoint{id, l, start(id), end(id) - start(id), false};
    record.lastPoint = c;
    record.rankPoint = c - start(id);
    // Points banked after a loss leave curPoint above the stage's start: 9 dropped to 7 and then
    // raised by 1 shows a fall from 9 to 7 and a rise from 7 to 8.
    if (c - start(id) > 0) move.rise = BalloonRiseRankPoint{id, start(id), c, end(id) - start(id), false};
    SaveData();
  }
  return move;
}

void BalloonRiseManager::FallShown() {
  Record().isLose = false;
  SaveData();
}

// Adding points in Bank does not raise rankPoint; GetNumbNotifi and CheckMovePoint do. At 0 the
// progress stands on its stage's start and has nothing to lose.
bool BalloonRiseManager::LossWouldCostPoints() const {
  return balloonRiseSaveModel && EventActive() && balloonRiseSaveModel->eventStatus == EventStatus::InProgress &&
         balloonRiseSaveModel->rankPoint > 0 && balloonRiseSaveModel->curPoint < maxEventPoint;
}

}  // namespace game
