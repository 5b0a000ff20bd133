#include "game/level/level_manager.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "engine/core/context.h"
#include "engine/util/log.h"
#include "game/analytics/analytics_service.h"
#include "game/analytics/appsflyer_event_register.h"
#include "game/board/level.h"
#include "game/board/range_check_iron.h"
#include "game/board/simple_pool.h"
#include "game/board/undo_manager.h"
#include "game/board/zidud.h"
#include "game/board/zidud_lock_key.h"
#include "game/core/data_manager.h"
#include "game/core/game_config.h"
#include "game/core/game_manager.h"
#include "game/core/haptics_service.h"
#include "game/core/required_manager.h"
#include "game/core/sound_service.h"
#include "game/events/balloon_rise_manager.h"
#include "game/events/big_event_treasure_manager.h"
#include "game/events/event_space_mission_manager.h"
#include "game/events/sky_race_manager.h"
#include "game/level/create_level_manager.h"
#include "game/level/remote_pool_level_id.h"
#include "game/progression/quest_manager.h"
#include "game/server/profile_manager.h"
#include "game/store/ads_inter_manager.h"

namespace game {
namespace {

// 1-based level number from which the big-level analytics are sent.
constexpr std::int32_t kBigLevel = 100;
// Saved level index above which a win raises the win streak.
constexpr std::int32_t kWinStreakFromLevel = 16;
constexpr std::int32_t kMaxWinStreak = 3;
// Saved level (after the advance) from which a win moves the spin progress.
constexpr std::int32_t kSpinFromLevel = 3;
// Saved level indexes whose completion is an attribution milestone of its own.
constexpr std::int32_t kMilestoneLevels[] = {9,    49,   99,   199,  299,  499,  799,  999,
                                             1499, 1999, 2499, 2999, 3499, 3999, 4499, 4999};

std::int32_t DueStep() {
  const SaveData* data = DataManager::LiveData();
  return data && data->isNextLevel ? 2 : 1;
}

}  // namespace

std::int32_t LevelManager::AssetIndex(std::int32_t level, std::int32_t step) {
  std::int32_t index = level;
  if (RemotePoolLevelIdManager* pool = RemotePoolLevelIdManager::instance.get())
    if (const std::int32_t id = pool->GetLevelId(level, step); id >= 1) index = id - 1;
  if (GameManager* central = GameManager::instance.get())
    if (const auto* row = central->GetLevelRemoteConfig(index + 1)) {
      const std::int32_t swap = step == 1 ? row->step1 : row->step2;
      if (swap >= 1) index = swap;
    }
  return index;
}

std::int32_t LevelManager::FallbackIndex(std::int32_t failed, std::int32_t start, std::int32_t max) {
  if (max <= 0) return start;
  std::int32_t f = failed;
  do f = f % max + start;
  while (f > max);
  return f;
}

void LevelManager::TestLevel() const {
  for (std::int32_t index = MaxLevelCout; index <= kLastTestedIndex; ++index)
    engine::log::Info("level {} falls back to {}", index, FallbackIndex(index, LevelStartPool, MaxLevelCout));
}

void LevelManager::RemoveBuilt() {
  Level* built = currentLevel.get();
  if (!built) return;
  for (const auto& screw : built->screws)
    if (Zidud* z = screw.get()) SimplePool::Despawn(*z);
  context().Destroy(built->gameObject());
  currentLevel.reset();
}

void LevelManager::Adopt(Level& level, bool tutorials) {
  currentLevel = &level;
  level.OnInit();
  objectLeft = level.numberIron;
  if (UndoManager* history = UndoManager::Ins.get()) history->InitData(&level);
  // After the fresh history: an element tutorial blocks play at once, and the history reads the undo
  // button's rules without that block.
  OnStepAdopted.Invoke(level, tutorials);
}

void LevelManager::TakeBuilt(Level& level, bool tutorials) {
  noLevelLoaded_ = false;
  OpenPopupNoInternet(false);
  Adopt(level, tutorials);
}

void LevelManager::LoadLevel() {
  SaveData* data = DataManager::LiveData();
  if (!data) return;
  RemoveBuilt();
  const std::int32_t step = DueStep();
  indexLevel = AssetIndex(data->level, step);
  CreateLevelManager* builder = CreateLevelManager::instance.get();
  if (!builder || !builder->CheckLoadLevel(indexLevel)) return;
  builder->CreateNewLevel(indexLevel, step, engine::BoundTo(*this, [this](Level* level) {
    if (level) {
      levelLoop = false;
      TakeBuilt(*level, true);
      return;
    }
    const std::int32_t f = FallbackIndex(indexLevel, LevelStartPool, MaxLevelCout);
    if (SaveData* saved = DataManager::LiveData()) saved->indexLevel = f == saved->indexLevel ? f - 1 : f;
    levelLoop = true;
    LoadlevelPool(f);
  }));
}

void LevelManager::LoadlevelPool(std::int32_t index) {
  RemoveBuilt();
  CreateLevelManager* builder = CreateLevelManager::instance.get();
  if (!builder || !builder->CheckLoadLevel(index)) return;
  indexLevel = index;
  builder->CreateNewLevel(index, DueStep(), engine::BoundTo(*this, [this](Level* level) {
    // A level from the fallback pool stands in for another: it brings no tutorial of its own.
    if (level) {
      TakeBuilt(*level, false);
      return;
    }
    Analytics().AppsflyerLoadLevel_Popup_Error();
    noLevelLoaded_ = true;
    OpenPopupNoInternet(true);
  }));
}

void LevelManager::LoadLevelChallenge() { StartRoutine(IELoadLevelChallenge()); }

engine::Routine LevelManager::IELoadLevelChallenge() {
  CreateLevelManager* builder = CreateLevelManager::instance.get();
  const SaveData* data = DataManager::LiveData();
  if (!builder || !data) co_return;
  indexLevel = builder->CheckChallengeLevel(data->currentDailyChallenge);
  RemoveBuilt();
  builder->CreateChallengeLevel(indexLevel, engine::BoundTo(*this, [this](Level* level) {
    if (!level) return;
    Adopt(*level, false);
    if (CreateLevelManager* builder = CreateLevelManager::instance.get()) builder->LoadDataSuccess = true;
  }));
  co_await engine::NextFrame{};
}

void LevelManager::Start() {
  // A new attempt: its loss, if it comes, costs Jetpack Ride points once.
  if (BalloonRiseManager* ladder = BalloonRiseManager::instance.get()) ladder->StartAttempt();
  if (RangeCheckIron* zone = fallZone.get()) zone->OnBoardCleared.Add(this, [this] { Victory(); });
}

void LevelManager::Victory() {
  SaveData* data = DataManager::LiveData();
  if (!data) return;
  data->reduceLifeCountMove = false;
  OnStepOver.Invoke();
  winLevel = true;
  // Each kind of win saves the record once, when all its changes are in.
  const GameManager* central = GameManager::instance.get();
  if (central && central->isChallenge) WinDailyChallenge(*data);
  else if (data->isNextLevel) WinStepTwo(*data);
  else WinStepOne(*data);
  OnVictoryBooked.Invoke();
  Sound().PlaySound(SOUND_TYPE::POPUP_CLICK);
}

void LevelManager::WinDailyChallenge(SaveData& data) {
  if (data.currentDailyChallenge >= 0 &&
      static_cast<std::size_t>(data.currentDailyChallenge) < data.allDailyChallengeStatus.size())
    data.allDailyChallengeStatus[data.currentDailyChallenge] = true;
  if (GameConfig* config = GameConfig::instance.get(); config && config->isPlayCurrentDaily)
    config->isCompleteCurrentDaily = true;
  OnStepWon.Invoke(StepWin::DailyChallenge);
  if (QuestManager* quests = Required(QuestManager::ins.get(), "QuestManager")) quests->AddQuestDailyChallenge();
  DataManager::instance->SaveData();
}

void LevelManager::WinStepOne(SaveData& data) {
  const std::string level = std::to_string(data.level + 1);
  AnalyticsService& analytics = Analytics();
  // Only the first win of this step counts as its completion.
  if (data.level == data.cp_complete_norm) {
    data.cp_complete_norm = data.level + 1;
    analytics.level_stage(level, "1", "complete");
  }
  analytics.level_complete(level, "1");
  if (data.level + 1 >= kBigLevel) analytics.level_complete_bigLevel(level, "1", 0);
  data.isNextLevel = true;
  data.easyTimeHit = timeHit;
  // Counted before the hand-over: it returns step 1's screws to their pool at once.
  AddTreasureScore();
  OnStepWon.Invoke(StepWin::StepOne);
  // After the hand-over: the level screen books the step's time and retries in the record.
  DataManager::instance->SaveData();
}

void LevelManager::WinStepTwo(SaveData& data) {
  QuestManager* quests = Required(QuestManager::ins.get(), "QuestManager");
  if (quests) {
    quests->AddQuestLevel();
    quests->AddQuestLevelLienTiep();
  }
  if (data.level > kWinStreakFromLevel) {
    data.winStreak = std::min(data.winStreak + 1, kMaxWinStreak);
    ++data.accumulate_winstreak;
  }
  if (auto* balloon = Required(BalloonRiseManager::instance.get(), "BalloonRiseManager")) balloon->SetWinPoint(1);
  data.countReplayThisLevel = 0;
  if (!data.retryLevel) {
    ++data.firstTryWin;
    if (quests) quests->AddQuestFirstTryWin();
  }
  data.retryLevel = false;
  data.hardDuration = hardStepSeconds ? hardStepSeconds() : 0;
  CheckFirebaseCPEnd();
  data.totalPlayTime = data.totalPlayTime_stage1 = data.totalPlayTime_stage2 = 0;
  data.rewardLevelAdCound = 0;
  const std::string level = std::to_string(data.level + 1);
  AnalyticsService& analytics = Analytics();
  analytics.level_stage(level, "2", "complete");
  analytics.level_complete(level, "2");
  if (AdsInterManager::Exists()) AdsInterManager::instance->ResetNumbLose();
  if (data.level + 1 >= kBigLevel) analytics.level_complete_bigLevel(level, "2", data.hardDuration);

  data.hasTut = false;
  data.isOpenHint = false;
  ++data.level;
  GameConfig* config = GameConfig::instance.get();
  if (config && data.level >= kSpinFromLevel)
    data.currentSpinProgress = std::min(data.currentSpinProgress + 1, config->spinTarget);
  data.indexLevel = data.level;
  data.isNextLevel = false;
  if (GameManager* central = GameManager::instance.get()) central->buyNeverGiveUpThisLevel = false;
  if (config) {
    data.countBarCurrent += config->eventBracketCount;
    config->eventBracketCount = 0;
  }
  // Saved at once, with every change of the win in it: a crash before the next save must not lose the win.
  DataManager::instance->SaveData();

  OnStepWon.Invoke(StepWin::Level);
  if (auto* ladder = Required(EventSpaceMissionManager::instance.get(), "EventSpaceMissionManager")) ladder->AddPoint(1);
  if (auto* race = Required(SkyRaceManager::instance.get(), "SkyRaceManager")) race->AddPoint(1);
  ProfileManager::Ins(context()).PushDataToServer();
  AddTreasureScore();
}

void LevelManager::AddTreasureScore() {
  const Level* built = currentLevel.get();
  BigEventTreasureManager* treasures = Required(BigEventTreasureManager::ins.get(), "BigEventTreasureManager");
  if (!built || !treasures) return;
  for (const auto& ref : built->screws)
    if (const Zidud* screw = ref.get(); screw && screw->gameObject().activeInHierarchy()) treasures->AddZidud(1);
}

void LevelManager::CheckFirebaseCPEnd() {
  const SaveData* record = DataManager::LiveData();
  if (!record) return;
  const SaveData& data = *record;
  const std::string level = std::to_string(data.level + 1);
  Analytics().checkpoint_end(level, data.easyDuration, data.hardDuration, data.easyRetry, data.hardRetry,
                             data.easyTimeHit, timeHit, data.easyDuration + data.hardDuration,
                             data.easyRetry + data.hardRetry);
  const bool early = data.level >= 3 && data.level <= 14;
  const bool everyFifth = data.level % 5 == 0 && data.level + 1 <= 70;
  if (early || everyFifth) AppsflyerEventRegister::af_achieved_x(context(), level);
  // The milestones are sent on their own rule too: level 10 meets both and goes out twice.
  if (std::find(std::begin(kMilestoneLevels), std::end(kMilestoneLevels), data.level) != std::end(kMilestoneLevels))
    AppsflyerEventRegister::af_achieved_x(context(), level);
}

void LevelManager::Defeat() {
  SaveData* data = DataManager::LiveData();
  if (!data) return;
  // A life is taken at the next start unless the lose popup settles the loss first.
  data->reduceLifeCountMove = true;
  DataManager::instance->SaveData();
  OnStepOver.Invoke();
  OnStepLost.Invoke();
}

// Key screws come with the key elements; until then no screw of a built step is one.
const std::vector<engine::Ref<ZidudLockKey>>& LevelManager::GetZidudLockKeys() {
  const Level* level = currentLevel.get();
  if (!allZidudLockKey.empty() || !level) return allZidudLockKey;
  for (const auto& ref : level->screws)
    if (auto* lock = dynamic_cast<ZidudLockKey*>(ref.get()); lock && lock->checkNumUnlock() > 0)
      allZidudLockKey.emplace_back(lock);
  return allZidudLockKey;
}

void LevelManager::OpenPopupNoInternet(bool show) {
  engine::GameObject* popup = popupNoInternet.get();
  if (!popup) {
    if (show) engine::log::Warning("No level could be loaded and the scene has no no-internet popup");
    return;
  }
  // Shown again after a failed retry, it starts over (its retry offered again).
  if (show && popup->activeSelf()) popup->SetActive(false);
  popup->SetActive(show);
  if (show)
    Haptics().TriggerVibrate();
}

}  // namespace game
