#pragma once
// The element tutorials' done list: which element kinds have been introduced
// (stored under "save_item_tut"). A player already past a kind's unlock level
// counts it as done without seeing it. The remote tutorial list and the
// tutorial popups come with the element tutorials.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/records/record.h"
#include "game/core/singleton_component.h"

namespace game {

/// The done list: element kinds (LevelType values) in the order they were added, each once.
struct ItemTutorialSaveModel : engine::Record {
  std::vector<std::int32_t> finishTut;
  void VisitFields(engine::FieldVisitor& v) override { v.Field("finishTut", finishTut); }
};

/// A remotely listed element kind and the level at which it unlocks.
struct ItemTutorialRemote {
  std::int32_t type = 0;
  std::int32_t level = 0;
};

/// The remote tutorial list.
struct ListItemTutorialRemote {
  std::vector<ItemTutorialRemote> itemsRemote;
};

class ItemTutorialManager final : public SingletonComponent<ItemTutorialManager> {
 public:
  /// The preference key of the done list.
  static constexpr const char* kSaveKey = "save_item_tut";

  /// The done list is loaded.
  bool isInit = false;
  /// The player's done list.
  ItemTutorialSaveModel itemTutorialModel;
  /// The remote tutorial list; absent until it is read.
  std::optional<ListItemTutorialRemote> listItemTutorialRemote;

  /// Marks as done every listed kind that unlocks below the saved level, and stores the list.
  void CheckLevelTut();

  void Start() override;
};

}  // namespace game
