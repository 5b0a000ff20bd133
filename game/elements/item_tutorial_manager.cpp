#include "game/elements/item_tutorial_manager.h"

#include <algorithm>

#include "engine/core/context.h"
#include "engine/records/record_json.h"
#include "engine/util/log.h"
#include "game/core/data_manager.h"
#include "game/core/stored_record.h"
#include "game/level/remote_config_reader.h"

namespace game {

bool ItemTutorialSaveModel::Has(std::int32_t kind) const {
  return std::find(finishTut.begin(), finishTut.end(), kind) != finishTut.end();
}

void ItemTutorialSaveModel::Add(std::int32_t kind) {
  if (!Has(kind)) finishTut.push_back(kind);
}

void ItemTutorialManager::Start() { StartRoutine(StartUp()); }

engine::Routine ItemTutorialManager::StartUp() {
  co_await engine::WaitSeconds{kStartDelay};
  co_await engine::WaitUntil{RemoteConfigDone};
  ReadRemote();
  co_await engine::NextFrame{};
  GetData();
  isInit = true;
}

void ItemTutorialManager::ReadRemote() {
  std::string text = RemoteConfigText(context(), kRemoteKey);
  if (text.empty()) text = localRemoteText;
  engine::log::Info("SAVE_ITEM_TUT_REMOTE: {}", text);
  ListItemTutorialRemote read;
  if (!text.empty()) {
    const engine::RecordReadResult result = engine::ReadRecordJson(text, read);
    if (!result) engine::log::Warning("{} is unreadable: {}", kRemoteKey, result.error);
  }
  // An unreadable text leaves the empty record: the schedule is off.
  listItemTutorialRemote = std::move(read);
}

void ItemTutorialManager::GetData() {
  ItemTutorialSaveModel model;
  // An unreadable text is kept aside by the reader; the list starts empty and is stored over it.
  ReadStoredRecord(context(), kSaveKey, model);
  itemTutorialModel = std::move(model);
  ApplyDoneRule();
  SaveData();
}

void ItemTutorialManager::SaveData() {
  if (!itemTutorialModel) itemTutorialModel.emplace();
  WriteStoredRecord(context(), kSaveKey, *itemTutorialModel);
}

// Before both records are loaded, storing would overwrite the saved list.
void ItemTutorialManager::CheckLevelTut() {
  if (!isInit) return;
  ApplyDoneRule();
  SaveData();
}

// An entry unlocking at the saved index itself is not yet passed.
void ItemTutorialManager::ApplyDoneRule() {
  const game::SaveData* data = DataManager::LiveData();
  if (!data || !listItemTutorialRemote || !itemTutorialModel) return;
  for (const ItemTutorialRemote& item : listItemTutorialRemote->itemsRemote)
    if (item.level < data->level) itemTutorialModel->Add(item.type);
}

}  // namespace game
