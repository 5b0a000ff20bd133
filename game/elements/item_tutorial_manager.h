#pragma once
// The element tutorials' done list: which element kinds have been introduced
// (stored under "save_item_tut"), and the remote tutorial list (remote key
// "item_tut_remote") that switches the level-load schedule on and tells at
// which level each kind unlocks. A player already past a kind's unlock level
// counts it as done without seeing it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/records/record.h"
#include "engine/routines/routine.h"
#include "game/core/singleton_component.h"

namespace game {

/// The done list: element kinds (LevelType values) in the order they were added, each once.
struct ItemTutorialSaveModel : engine::Record {
  std::vector<std::int32_t> finishTut;
  /// Whether the kind is on the list.
  bool Has(std::int32_t kind) const;
  /// Appends the kind unless it is on the list already.
  void Add(std::int32_t kind);
  void VisitFields(engine::FieldVisitor& v) override { v.Field("finishTut", finishTut); }
};

/// A remotely listed element kind and the level at which it unlocks.
struct ItemTutorialRemote : engine::Record {
  std::int32_t type = 0;
  std::int32_t level = 0;
  ItemTutorialRemote() = default;
  ItemTutorialRemote(std::int32_t type, std::int32_t level) : type(type), level(level) {}
  void VisitFields(engine::FieldVisitor& v) override {
    v.Field("type", type);
    v.Field("level", level);
  }
};

/// The remote tutorial list; `status` 0 switches the level-load schedule off.
struct ListItemTutorialRemote : engine::Record {
  std::int32_t status = 0;
  std::vector<ItemTutorialRemote> itemsRemote;
  ListItemTutorialRemote() = default;
  ListItemTutorialRemote(std::int32_t status, std::vector<ItemTutorialRemote> items)
      : status(status), itemsRemote(std::move(items)) {}
  void VisitFields(engine::FieldVisitor& v) override {
    v.Field("status", status);
    v.Field("itemsRemote", itemsRemote);
  }
};

class ItemTutorialManager final : public SingletonComponent<ItemTutorialManager> {
 public:
  /// The preference key of the done list.
  static constexpr const char* kSaveKey = "save_item_tut";
  /// The remote-configuration key of the tutorial list.
  static constexpr const char* kRemoteKey = "item_tut_remote";
  /// Seconds the start-up waits before it looks at the remote configuration.
  static constexpr float kStartDelay = 1;

  /// Both records are loaded.
  bool isInit = false;
  /// The player's done list; absent until loaded.
  std::optional<ItemTutorialSaveModel> itemTutorialModel;
  /// The remote tutorial list; absent until it is read.
  std::optional<ListItemTutorialRemote> listItemTutorialRemote;
  /// The tutorial list used when the remote value is empty (setting).
  std::string localRemoteText;

  /// Loads the done list (an unreadable one starts empty), applies the done rule and stores it.
  void GetData();
  /// Stores the done list (an empty one when none is held) and flushes the store.
  void SaveData();
  /// Once loaded: marks as done every listed kind that unlocks below the saved level, and stores the list.
  void CheckLevelTut();

  void Start() override;

 private:
  engine::Routine StartUp();
  void ReadRemote();
  void ApplyDoneRule();
};

}  // namespace game
