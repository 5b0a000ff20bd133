/*
 * Decides which login-bonus table and which free-heart gift are in force, and whether the player
 * still has something to take from either. Start puts the local table in use and starts
 * ReadRemote, which waits for remote configuration and swaps in what passes the checks. ReadTable
 * rebuilds the ladder row by row through Whole and Reward, falling back on the local row at the
 * same index. The two queries compare these settings with the live save data and answer false
 * while there is none.
 */
#include "game/progression/daily_bonus_manager.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <string>

#include "engine/util/log.h"
#include "game/core/data_manager.h"
#include "game/core/save_data.h"
#include "game/level/remote_config_reader.h"

namespace game {
namespace {

// The kinds a login-bonus row may give: lives to the hourglass.
bool LoginBonusKind(std::int64_t kind) {
  // This is a range over the enum's numeric values, so a kind inserted between LIVE and HourGlass
  // becomes payable by remote rows without a change here.
  return kind >= static_cast<std::int64_t>(RewardType::LIVE) && kind <= static_cast<std::int64_t>(RewardType::HourGlass);
}

// The row's integer field `key`, when present and a whole number in 32 bits.
std::optional<std::int64_t> Whole(const nlohmann::json& row, const char* key) {
  const auto it = row.find(key);
  // A number written as 5.0 or "5" counts as absent, since only JSON integers pass.
  if (it == row.end() || !it->is_number_integer()) return std::nullopt;
  const std::int64_t value = it->get<std::int64_t>();
  // The range is tested on the 64-bit value, so 3000000000 is refused here and the callers' casts
  // to 32 bits lose nothing.
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return value;
}

// The reward of a remote row, when it is one the ladder can pay.
std::optional<BonusItems> Reward(const nlohmann::json& row) {
  const auto it = row.find("bonusItems");
  if (it == row.end() || !it->is_object()) return std::nullopt;
  const auto kind = Whole(*it, "bonusItemTypes");
  const auto amount = Whole(*it, "itemValue1");
  // Kind and amount must both be valid or the whole reward is refused; itemValue2 is optional and
  // becomes 0 when missing or malformed.
  if (!kind || !LoginBonusKind(*kind) || !amount || *amount <= 0) return std::nullopt;
  return BonusItems{static_cast<RewardType>(*kind), static_cast<std::int32_t>(*amount),
                    static_cast<std::int32_t>(Whole(*it, "itemValue2").value_or(0))};
}

}  // namespace

void DailyBonusModel::CopyFromOther(const DailyBonusModel& other) {
  id = other.id;
  unlockType = other.unlockType;
  bonusItems.CopyDataFromOther(other.bonusItems);
}

void DailyBonusAssetsModel::CopyFromOther(const DailyBonusAssetsModel& other) {
  // `other` must be a different object: clearing first would empty the source as well.
  listDailyBonus.clear();
  for (const DailyBonusModel& row : other.listDailyBonus) listDailyBonus.emplace_back().CopyFromOther(row);
}

void DailyBonusManager::DailyFreeHeartModel::VisitFields(engine::FieldVisitor& v) {
  v.Field("active", active);
  v.Field("bonusTime", bonusTime);
}

void DailyBonusManager::DailyFreeHeartConfig::VisitFields(engine::FieldVisitor& v) { v.Field("datas", datas); }

DailyBonusAssetsData DailyBonusManager::DefaultTable() {
  using R = RewardType;
  // The struct keyword is needed because, inside the class, this name finds the accessor method,
  // which hides the type.
  struct DailyBonusAssetsData table;
  // Ids must run from 0 in list order: LoginBonusOpen matches a row's id against the count of rows
  // already claimed.
  table.dailyBonusAssetsModel.listDailyBonus = {
      {0, UnlockType::Free, {R::COIN, 50, 0}},  {1, UnlockType::Ads, {R::COIN, 100, 0}},
      {2, UnlockType::Free, {R::HAMMER, 1, 0}}, {3, UnlockType::Ads, {R::UNDO, 1, 0}},
      {4, UnlockType::Ads, {R::COIN, 150, 0}},
  };
  return table;
}

std::optional<DailyBonusAssetsModel> DailyBonusManager::ReadTable(const std::string& text,
                                                                 const DailyBonusAssetsModel& local) {
  // With exceptions turned off, malformed text yields a discarded value, which the test below
  // turns into "keep the local table".
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  const auto list = root.is_object() ? root.find("listDailyBonus") : root.end();
  if (root.is_discarded() || !root.is_object() || list == root.end() || !list->is_array() || list->empty()) {
    engine::log::Warning("{} has no rows: the local table stays", Daily_Bonus_Config);
    return std::nullopt;
  }
  DailyBonusAssetsModel table;
  // The remote list sets the ladder's length: three remote rows make three steps, and the
  // remaining local rows are not appended.
  for (std::size_t i = 0; i < list->size(); ++i) {
    const nlohmann::json& row = (*list)[i];
    const DailyBonusModel* fallback = i < local.listDailyBonus.size() ? &local.listDailyBonus[i] : nullptr;
    if (!row.is_object()) {
      if (!fallback) {
        engine::log::Warning("{} row {} is not a row and has no local one: dropped", Daily_Bonus_Config, i);
        continue;
      }
      engine::log::Warning("{} row {} is not a row: the local row stands", Daily_Bonus_Config, i);
      // Rows are dropped only past the local table's end, so exactly i rows precede this one and
      // the local id fits its place.
      table.listDailyBonus.push_back(*fallback);
      continue;
    }
    const std::optional<BonusItems> reward = Reward(row);
    if (!reward && !fallback) {
      engine::log::Warning("{} row {} gives nothing the ladder pays and has no local one: dropped", Daily_Bonus_Config, i);
      continue;
    }
    // After a drop the ids close up: with five local rows, an unusable remote row 5 is dropped and
    // row 6 gets id 5. A gap would leave the claim count matching no row.
    DailyBonusModel& made = table.listDailyBonus.emplace_back();
    // Rows are claimed in order: a row's id is its place.
    made.id = static_cast<std::int32_t>(table.listDailyBonus.size() - 1);
    if (const auto id = Whole(row, "id"); !id || *id != made.id)
      engine::log::Warning("{} row {}: id taken from its place", Daily_Bonus_Config, i);
    const auto unlock = Whole(row, "unlockType");
    if (unlock && (*unlock == 0 || *unlock == 1)) {
      made.unlockType = static_cast<UnlockType>(*unlock);
    } else {
      // An extra row with no valid type and no local counterpart becomes an ad row.
      made.unlockType = fallback ? fallback->unlockType : UnlockType::Ads;
      engine::log::Warning("{} row {}: unlock type from the local table", Daily_Bonus_Config, i);
    }
    if (reward) {
      made.bonusItems = *reward;
    } else {
      // `fallback` cannot be null here, as a row with neither reward nor local counterpart was
      // dropped above.
      made.bonusItems = fallback->bonusItems;
      engine::log::Warning("{} row {}: reward from the local table", Daily_Bonus_Config, i);
    }
  }
  // This happens only with an empty local table; otherwise row 0 would have fallen back on its
  // local row.
  if (table.listDailyBonus.empty()) return std::nullopt;
  // The first row is the day's free one.
  table.listDailyBonus.front().unlockType = UnlockType::Free;
  return table;
}

bool DailyBonusManager::CheckDailyBonusFreeHeart() const {
  const SaveData* data = DataManager::LiveData();
  if (!dailyFreeHeartModel || !dailyFreeHeartModel->active || !data) return false;
  return data->totalSession > 0 && !data->dailyHeartClaim;
}

bool DailyBonusManager::FinishDailyBonus() const {
  const SaveData* data = DataManager::LiveData();
  // The count may exceed the size: five rows claimed from the local table still mean finished when
  // a remote table of three replaces it.
  return data && data->currentDailyBonus >= static_cast<std::int32_t>(dailyBonusAssetsData.dailyBonusAssetsModel.listDailyBonus.size());
}

void DailyBonusManager::Start() {
  // The local table is a public setting that may have changed since construction, so it is copied
  // again before the remote read.
  dailyBonusAssetsData.dailyBonusAssetsModel.CopyFromOther(localDailyBonusAssetsData.dailyBonusAssetsModel);
  StartRoutine(ReadRemote());
}

engine::Routine DailyBonusManager::ReadRemote() {
  co_await engine::WaitRealSeconds{1};
  co_await WaitRemoteConfigDone();
  const std::string table = RemoteConfigText(context(), Daily_Bonus_Config);
  engine::log::Info("Daily_Bonus_Config: {}", table);
  if (!table.empty())
    if (const auto remote = ReadTable(table, localDailyBonusAssetsData.dailyBonusAssetsModel))
      dailyBonusAssetsData.dailyBonusAssetsModel.CopyFromOther(*remote);
  DailyFreeHeartConfig config;
  if (!ReadRemoteRecord(context(), Daily_Free_Life_Config, config)) co_return;
  if (config.datas.empty()) {
    engine::log::Info("{} holds no model: the free heart stays as it was", Daily_Free_Life_Config);
    co_return;
  }
  // A gift that grants nothing, or a negative one, is no gift.
  if (config.datas.front().bonusTime <= 0) {
    engine::log::Warning("{} gives {} s: no free heart", Daily_Free_Life_Config, config.datas.front().bonusTime);
    co_return;
  }
  // Only the first model counts, and it is stored after all checks, so each early return above
  // leaves the previous setting in place. Its `active` flag is tested later, in
  // CheckDailyBonusFreeHeart.
  dailyFreeHeartModel = config.datas.front();
}

}  // namespace game
