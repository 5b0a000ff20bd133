#pragma once
// The element list: a popup listing the board's special elements. An element
// whose tutorial has been shown is unlocked and shows its explanation; a locked
// one shows the level at which it unlocks.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "game/core/singleton_component.h"
#include "game/level/level_data.h"
#include "game/ui/popups/singleton_popup.h"

namespace game {

/// One cell of the list.
class GameItemCell : public engine::Component {
 public:
  /// The selection frame.
  engine::Ref<engine::GameObject> selectOBj;
  /// The lock over a locked element.
  engine::Ref<engine::GameObject> lockObj;
  LevelType itemType = LevelType::Notset;
  bool unlock = false;

  LevelType ItemType() const { return itemType; }
  bool Unlock() const { return unlock; }
  /// The cell's button: selects it in the list.
  void SelectGameItem();
  void SetSelectItem(bool selected);

  void Start() override;
};

/// An element's explanation, by kind.
struct GameItemInfoModel {
  LevelType itemType = LevelType::Notset;
  engine::Ref<engine::GameObject> itemInfo;
};

/// The list's selection and its explanation panels.
class PopupGameListItem final : public SingletonComponent<PopupGameListItem> {
 public:
  engine::Ref<GameItemCell> curSelectCell;
  /// The "locked" panel and its text.
  engine::Ref<engine::GameObject> emtyObj;
  engine::Ref<engine::UiText> lblDes;
  std::vector<GameItemInfoModel> listGameItemInfo;

  /// Selects a cell: its explanation, or the locked panel with its unlock level.
  void SelectItem(GameItemCell& cell);
};

namespace XEOPlugins {
class PopupSystemGameItems final : public SingletonPopup<PopupSystemGameItems> {};
}  // namespace XEOPlugins

/// The elements the list shows, in order.
const std::vector<LevelType>& GameItemKinds();
/// Lays the popup out under `parent`, hidden; returns its popup component.
XEOPlugins::PopupSystemGameItems& BuildPopupSystemGameItems(engine::Context& context, engine::Transform& parent);

}  // namespace game
