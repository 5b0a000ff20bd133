#pragma once
// The element tutorial schedule of the level screen: when a step has been
// built it tries the element kinds in a fixed order and presents the first
// kind that is on the board and not yet introduced; the sticky-bomb,
// moving-lock and chocolate managers ask it once they have placed their
// elements. A kind counts as introduced from the moment its tutorial starts.
// It also puts the first-level tutorial on the first level's board.

#include <vector>

#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "game/board/base_pool.h"
#include "game/level/level_data.h"
#include "game/core/singleton_component.h"

namespace game {

struct ItemTutorialSaveModel;
class Level;
class LevelManager;
class PopupTutorialItemUI;

class TutorialItemInGameControl final : public SingletonComponent<TutorialItemInGameControl> {
 public:
  /// The popup's template, a built-in resource.
  static constexpr const char* kPopupResource = "Popup_tutorial_Item";

  /// Where the popup is made (setting).
  engine::Ref<engine::Transform> popupTrans;
  /// The last schedule run, or moving-lock or chocolate check, showed a tutorial.
  bool checkTut = false;
  /// The level whose main-path steps start their tutorials here as they are adopted.
  engine::Ref<LevelManager> levelManager;

  /// Runs the schedule on a built step, with the level builder's active pooled objects.
  void CheckTutorial(Level& level);
  /// Runs the schedule on a built step whose pooled objects are `pooled`.
  void CheckTutorial(Level& level, std::vector<engine::Ref<BasePool>> pooled);
  /// The sticky-bomb manager's checks, right after it placed the step's bombs (the time check when the move
  /// check showed nothing).
  bool CheckTutItemStickyBombMove();
  bool CheckTutItemStickyBombTime();
  /// The moving-lock manager's check, after it placed the step's locks.
  void CheckItemTutHoleLock();
  /// The chocolate manager's check, after it placed the step's groups.
  void CheckItemTutChocolate();
  /// The popup, made from its template on first use.
  PopupTutorialItemUI& GetPopupTutorialItemUI();

  void OnEnable() override;

 private:
  using Objects = std::vector<engine::Ref<engine::GameObject>>;

  void StartStepTutorials(Level& level);
  bool CheckTutItemKey();
  bool CheckTutIceZidud();
  bool CheckTutLockDropNumb();
  bool CheckTutItemBoomMove();
  bool CheckTutItemBoomTime();
  bool CheckTutItemLockKey();
  bool CheckTutItemZidudSwitch();
  bool CheckTutItemZidudRope();
  bool CheckTutItemLockMove();
  bool CheckTutItemChocolate();
  bool CheckStickyBomb(bool moving);
  using Show = void (PopupTutorialItemUI::*)(Objects);
  bool ShowPooled(LevelType type, PoolType pool, Show show);
  /// The active pooled objects of a kind.
  Objects Pooled(PoolType kind) const;
  /// Records the kind as done (and stores the list).
  void Finish(std::int32_t kind);
  static ItemTutorialSaveModel* DoneRecord();

  engine::Ref<PopupTutorialItemUI> _popupTutorialItemUI;
  engine::Ref<Level> level;
  std::vector<engine::Ref<BasePool>> poolAllItem;
};

}  // namespace game
