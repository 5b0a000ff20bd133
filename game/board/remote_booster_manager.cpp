/*
 * Answers whether a booster may be bought for an ad once more in this step. Start runs a routine
 * that waits for the save data and the remote configuration, then fills listBoosterConfig; until
 * that is filled, CheckBoosterAds refuses each booster. UsedBooster and ResetBooster change the
 * counts that are compared with the configured limits.
 */
#include "game/board/remote_booster_manager.h"

#include "engine/core/context.h"
#include "engine/records/record_json.h"
#include "game/core/data_manager.h"
#include "game/level/remote_config_reader.h"
#include "platform/clipboard/clipboard.h"

namespace game {

void BoosterConfig::VisitFields(engine::FieldVisitor& v) {
  v.Field("boosterType", boosterType);
  v.Field("active", active);
  v.Field("levelActive", levelActive);
  v.Field("numb", numb);
}

void ListBoosterConfig::VisitFields(engine::FieldVisitor& v) { v.Field("boosterConfigs", boosterConfigs); }

std::int32_t RemoteBoosterManager::CheckBoosterAds(BoosterType type) const {
  if (!listBoosterConfig) return -1;
  for (const BoosterConfig& config : listBoosterConfig->boosterConfigs) {
    // The first entry for the type decides and later duplicates are ignored. With numb 2, counts 0
    // and 1 give 1, and count 2 gives -1.
    if (config.boosterType != static_cast<std::int32_t>(type)) continue;
    if (!config.active) return -1;
    // Count returns a writable reference and so is not const; the cast only serves to read the
    // value here.
    return const_cast<RemoteBoosterManager*>(this)->Count(type) < config.numb ? 1 : -1;
  }
  return -1;
}

std::int32_t& RemoteBoosterManager::Count(BoosterType type) {
  switch (type) {
    case BoosterType::Undo: return undoCount;
    case BoosterType::Key: return keyCount;
    case BoosterType::Unscrew: return unscrewCount;
    // Hammer leaves the switch for the final return, which also gives a number outside the enum a
    // counter.
    case BoosterType::Hammer: break;
  }
  return hammerCount;
}

void RemoteBoosterManager::ResetBooster() { undoCount = keyCount = unscrewCount = hammerCount = 0; }

void RemoteBoosterManager::UsedBooster(BoosterType type) { ++Count(type); }

void RemoteBoosterManager::GetJsonData() {
  struct Sample {
    BoosterType type;
    std::int32_t numb;
  };
  constexpr Sample kSamples[] = {{BoosterType::Undo, 3}, {BoosterType::Key, 1}, {BoosterType::Unscrew, 2}, {BoosterType::Hammer, 4}};
  constexpr std::int32_t kSampleLevelActive = 3;
  ListBoosterConfig list;
  for (const Sample& sample : kSamples) {
    BoosterConfig config;
    config.boosterType = static_cast<std::int32_t>(sample.type);
    config.active = true;
    config.levelActive = kSampleLevelActive;
    config.numb = sample.numb;
    list.boosterConfigs.push_back(config);
  }
  // The text has to be written before the next line moves the list away.
  if (auto* clipboard = context().GetSubsystem<platform::Clipboard>()) clipboard->Copy(engine::WriteRecordJson(list));
  listBoosterConfig = std::move(list);
}

void RemoteBoosterManager::Start() { StartRoutine(IEStart()); }

engine::Routine RemoteBoosterManager::IEStart() {
  co_await engine::EndOfFrame{};
  // LiveData may be null at first, so the wait covers both the data and a filled profile ID.
  co_await engine::WaitUntil{[] {
    const SaveData* data = DataManager::LiveData();
    return data && !data->userProfileID.empty();
  }};
  co_await engine::WaitSeconds{2};
  co_await WaitRemoteConfigDone();
  ListBoosterConfig list;
  const std::string text = RemoteConfigText(context(), kRemoteKey);
  // An empty or unreadable text offers no ad purchases.
  if (!text.empty() && !engine::ReadRecordJson(text, list)) list = {};
  // Set even when the text was empty or unreadable: the list then has no entries and
  // CheckBoosterAds still returns -1. A sample set earlier by GetJsonData is replaced.
  listBoosterConfig = std::move(list);
}

}  // namespace game
