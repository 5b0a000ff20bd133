#include "game/elements/item_tutorial_manager.h"

#include <algorithm>

#include "engine/core/context.h"
#include "game/core/data_manager.h"
#include "game/core/stored_record.h"

namespace game {

void ItemTutorialManager::Start() {
  ReadStoredRecord(context(), kSaveKey, itemTutorialModel);
  isInit = true;
}

// Before the stored list is loaded, storing would overwrite it.
void ItemTutorialManager::CheckLevelTut() {
  const SaveData* data = DataManager::LiveData();
  if (!isInit || !data) return;
  std::vector<std::int32_t>& done = itemTutorialModel.finishTut;
  if (listItemTutorialRemote)
    for (const ItemTutorialRemote& item : listItemTutorialRemote->itemsRemote)
      if (item.level < data->level && std::find(done.begin(), done.end(), item.type) == done.end())
        done.push_back(item.type);
  WriteStoredRecord(context(), kSaveKey, itemTutorialModel);
}

}  // namespace game
