#pragma once
// The element tutorial popup of the level screen: it stops play, dims the
// screen, shows the panel that explains one kind of element and then places a
// highlight copy over each such element, one after the other. The close
// button comes 4 s after play stopped; closing lets play go on. A popup
// closed earlier starts clean when it presents again.

#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"
#include "game/core/singleton_component.h"

namespace game {

class TutorialItemUI;

/// Where an info panel sits in the popup: its anchor and its position from there.
struct TutorialPanelPlace {
  engine::Vec2 anchor{0.5f, 1};
  engine::Vec2 position{0, 0};
};

/// An overlay template: where its copies go and how one is made.
struct TutorialCopyTemplate {
  engine::Ref<engine::Transform> parent;
  std::function<TutorialItemUI&(engine::Transform& parent)> make;
};

class PopupTutorialItemUI final : public SingletonComponent<PopupTutorialItemUI> {
 public:
  using Objects = std::vector<engine::Ref<engine::GameObject>>;

  /// Seconds from the stop of play to the countdown's pause and to the close button (real time).
  static constexpr float kPauseDelay = 0.5f;
  static constexpr float kCloseDelay = 4;

  // Set by the template's builder.
  engine::Ref<engine::GameObject> panelBg;
  engine::Ref<engine::Button> btnClose;
  engine::Ref<engine::GameObject> itemKeyInfo, itemIceZidudInfo, itemLockNumbInfo, itemBoomMoveInfo,
      itemBoomTimeInfo, itemZidudLockKeyInfo, itemZidudSwitchInfo, itemZidudRopeInfo, stickyBombMoveInfo,
      stickyTimeMoveInfo, lockMoveInfo, chocolateInfo;
  TutorialCopyTemplate itemKey, itemHoleLock, itemIceZidud, itemLockNumb, itemKeyRope, itemZidudLockKey,
      itemBoomMove, itemBoomTime, itemTutorialZidudSwitch, itemTutorialZidudRope, itemTutorialStickyBomb,
      itemTutorialLockMove, itemTutorialChocolate;
  /// The info panels' places: over the board's top, or lower down when an element it explains lies in the upper
  /// half of the screen, so that no panel hides the elements.
  TutorialPanelPlace panelHigh, panelLow;
  /// The key-screw panel's pictures of the level's key and lock.
  engine::Ref<engine::UiImage> imgKey1, imgKey2, imgLockZidudKey;

  // One presentation per kind, each with the elements the schedule collected.
  void ShowTutItemKey(Objects keys);
  void ShowTutItemIceZidud(Objects screws);
  void ShowTutLockDropNumb(Objects screws);
  void ShowTutItemBoomMove(Objects bombs);
  void ShowTutItemBoomTime(Objects bombs);
  void ShowTutItemLockKey(Objects keyScrews, Objects lockScrews);
  void ShowTutItemZidudLock(Objects holes);
  void ShowTutItemZidudRope(Objects screws);
  void ShowTutItemStickyBomb(Objects bombs);
  void ShowTutItemStickyTime(Objects bombs);
  void ShowTutItemLockMove(Objects locks);
  void ShowTutItemChocolate(Objects nodes);

  /// Play stops at once; the countdown pauses 0.5 s later and the close button shows 4 s later.
  void LockAction();
  /// The close button: play goes on and the popup hides with everything in it.
  void CloseAction();

  void Start() override;

 private:
  // One run of copies: their template, the elements, the wait after each and what the info panel takes.
  struct CopyRun {
    TutorialCopyTemplate* copy = nullptr;
    Objects elements;
    float perElement = 0.25f;
    std::function<void(engine::GameObject&)> afterCopy;
  };
  struct Presentation {
    float firstDelay = 1;
    engine::GameObject* panel = nullptr;
    float panelDelay = 2;
    bool waitPausePopup = false;
    std::vector<CopyRun> runs;
  };

  void Present(Presentation presentation);
  void PlacePanel(engine::GameObject& panel, const Presentation& presentation);
  engine::Routine Run(Presentation presentation);
  void StartClean();
  static bool SettingsShown();
  static bool PausePopupShown();

  std::vector<engine::Ref<engine::GameObject>> copies_;
  bool closed_ = false;
};

}  // namespace game
