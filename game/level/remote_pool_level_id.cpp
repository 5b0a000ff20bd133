/*
 * Maps a level and step to an asset number through a pool that repeats past its end. The load's
 * answer, or the built-in resource when that answer is null, goes through SetData, which keys a
 * map by absolute level number. Lookups read the map and, once a level passes the pool's end, move
 * the keys forward by whole pool lengths. The load gate and the pool's first level share
 * m_LevelActive, so filling or moving the pool also changes the gate for the next load request.
 */
#include "game/level/remote_pool_level_id.h"

#include <limits>

#include "engine/assets/assets.h"
#include "engine/core/context.h"
#include "engine/records/record_json.h"
#include "game/core/data_manager.h"
#include "game/level/load_data_addressable.h"

namespace game {

void LevelIdModel::VisitFields(engine::FieldVisitor& v) {
  v.Field("index", index);
  v.Field("levelStep1Id", levelStep1Id);
  v.Field("levelStep2Id", levelStep2Id);
}

void RemotePoolLevelIdData::VisitFields(engine::FieldVisitor& v) {
  v.Field("levelActive", levelActive);
  v.Field("levelIdModels", levelIdModels);
}

void RemotePoolLevelIdManager::GetDataRemote() {
  cache_.clear();
  const SaveData* data = DataManager::LiveData();
  // Without live data the saved level counts as 0, so a gate of -1 stops the load even then. The
  // cache is already empty here, so after a stopped request lookups answer -1.
  if (m_LevelActive < (data ? data->level : 0)) return;
  LoadDataAddressable::GeAssetDataDataByName<RemotePoolLevelIdData>(
      context(), levelDataRef,
      {engine::BoundTo(*this, [this](std::shared_ptr<const RemotePoolLevelIdData> pool) { OnLoaded(std::move(pool)); })});
}

void RemotePoolLevelIdManager::OnLoaded(std::shared_ptr<const RemotePoolLevelIdData> pool) {
  // Set before the fallback is tried, so it is true even when neither source yields a pool; the
  // cache then stays as it was.
  m_IsGetData = true;
  if (!pool) {
    auto local = std::make_shared<RemotePoolLevelIdData>();
    auto* assets = context().GetSubsystem<engine::Assets>();
    auto text = assets ? assets->LoadResource(remotePoolLevelDefaultLocal) : std::nullopt;
    if (!text || !engine::ReadRecordJson(*text, *local)) return;
    pool = std::move(local);
  }
  SetData(*pool);
}

namespace {

// Level numbers are 32-bit; a pool position computed past them is never asked for.
bool IsLevelNumber(std::int64_t n) {
  return n >= std::numeric_limits<std::int32_t>::min() && n <= std::numeric_limits<std::int32_t>::max();
}

}  // namespace

void RemotePoolLevelIdManager::SetData(const RemotePoolLevelIdData& data) {
  m_IsGetData = true;
  m_LevelActive = data.levelActive;
  cache_.clear();
  // With levelActive 20, indexes 0 to 2 become keys 20, 21 and 22. A repeated index overwrites the
  // earlier entry, and a sum outside 32 bits is dropped instead of wrapping.
  for (const LevelIdModel& entry : data.levelIdModels)
    if (const std::int64_t n = std::int64_t{data.levelActive} + entry.index; IsLevelNumber(n))
      cache_[static_cast<std::int32_t>(n)] = {entry.levelStep1Id, entry.levelStep2Id};
}

std::int32_t RemotePoolLevelIdManager::GetLevelId(std::int32_t level, std::int32_t step) {
  // Wide arithmetic: the pool's numbers come from remote data.
  const std::int64_t n = std::int64_t{level} + 1;
  if (!m_IsGetData || n < m_LevelActive || !IsLevelNumber(n)) return -1;
  auto it = cache_.find(static_cast<std::int32_t>(n));
  if (it == cache_.end()) {
    const auto count = static_cast<std::int64_t>(cache_.size());
    // A key absent within the first pool length is a gap in the data, which no shift could fill.
    if (count == 0 || n < m_LevelActive + count) return -1;
    // Re-key forward until n is in range: the pool repeats with its length.
    const std::int64_t shift = (n - m_LevelActive) / count * count;
    std::map<std::int32_t, std::pair<std::int32_t, std::int32_t>> moved;
    for (const auto& [key, ids] : cache_)
      if (IsLevelNumber(key + shift)) moved[static_cast<std::int32_t>(key + shift)] = ids;
    cache_ = std::move(moved);
    // The start moves with the keys, so the next lookup measures from the right place; levels
    // below the new start now answer -1.
    m_LevelActive = static_cast<std::int32_t>(m_LevelActive + shift);  // at most n
    it = cache_.find(static_cast<std::int32_t>(n));
    if (it == cache_.end()) return -1;
  }
  return step == 1 ? it->second.first : it->second.second;
}

}  // namespace game
