/*
 * Leads the player through a first move by switching between two states: pointing at a screw to
 * lift, and pointing at a free hole for it. Update compares the state with the board's current
 * screw and changes over when they disagree. The arrow and ring are separate objects that the
 * tutorial owns, so OnDestroy removes them with it. ShowFirstLevelTutorial puts a copy on the
 * board, and Arrow runs the bounce on its own.
 */
#include "game/elements/tutorial.h"

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"
#include "game/board/flinker.h"
#include "game/board/game_play.h"
#include "game/board/hole.h"
#include "game/board/level.h"
#include "game/board/zidud.h"
#include "game/core/data_manager.h"
#include "game/level/leve_asset_controller.h"
#include "game/level/level_manager.h"

namespace game {
namespace {

constexpr engine::Vec3 kAbove{0, 1, 0};
constexpr float kBounce = 0.4f;
constexpr float kBounceTime = 0.5f;

}  // namespace

// The current arrow and ring are left null on purpose: a copy that shared them would destroy the
// source's objects in its OnDestroy.
Tutorial::Tutorial(const Tutorial& settings)
    : engine::Component(),
      level(settings.level),
      isPullUp(settings.isPullUp),
      arrowTutorial(settings.arrowTutorial),
      strokeHole(settings.strokeHole) {}

Hole* Tutorial::FindHoleHasZidud() const {
  if (const Level* board = level.get())
    for (const auto& ref : board->holes)
      if (Hole* hole = ref.get(); hole && hole->hasZidud) return hole;
  return nullptr;
}

Hole* Tutorial::FindHoleHasNotZidud() const {
  if (const Level* board = level.get())
    for (const auto& ref : board->holes)
      if (Hole* hole = ref.get(); hole && !hole->hasZidud) return hole;
  return nullptr;
}

// The old arrow goes before the new one is made, so there is at most one. It stands one unit above
// `at`.
void Tutorial::ReplaceArrow(engine::Vec3 at) {
  if (engine::GameObject* old = currentArrow.get()) context().Destroy(*old);
  engine::GameObject& arrow = context().Instantiate(arrowTutorial);
  arrow.transform().SetPosition(at + kAbove);
  currentArrow = &arrow;
}

void Tutorial::RemoveRing() {
  if (engine::GameObject* ring = currenStroke.get()) context().Destroy(*ring);
  currenStroke.reset();
}

void Tutorial::tutPullUp(engine::Vec3 at) {
  ReplaceArrow(at);
  RemoveRing();
}

void Tutorial::tutPullDown(engine::Vec3 at) {
  ReplaceArrow(at);
  RemoveRing();
  engine::GameObject& ring = context().Instantiate(strokeHole);
  ring.transform().SetPosition(at);
  currenStroke = &ring;
}

// When no screw is found it returns early, and the arrow and ring stay as they were.
void Tutorial::PointAtScrew() {
  Hole* hole = FindHoleHasZidud();
  Zidud* screw = hole ? hole->zidud.get() : nullptr;
  if (!screw) return;
  tutPullUp(hole->transform().position());
  if (Flinker* highlight = screw->flinker.get()) highlight->isTut = true;
  screw->FlashingZidud();
}

void Tutorial::Start() {
  isPullUp = true;
  const Hole* hole = FindHoleHasZidud();
  // Stricter than PointAtScrew, which accepts a screw without a highlight: here such a screw gets
  // no arrow at the start.
  if (hole && hole->zidud && hole->zidud->flinker) PointAtScrew();
}

void Tutorial::Update() {
  const GamePlay* board = GamePlay::instance.get();
  if (!board) return;
  // Ends only if an arrow has been made. It is hidden here because its destruction is left to
  // OnDestroy.
  if (board->isFirstChange && currentArrow) {
    currentArrow->SetActive(false);
    RemoveRing();
    context().Destroy(*this);
    return;
  }
  if (isPullUp) {
    if (Zidud* lifted = board->currentZidud.get()) {
      isPullUp = false;
      lifted->StopFlashingZidud();
      // With no free hole the state still changes, but the arrow stays where it was.
      if (const Hole* free = FindHoleHasNotZidud()) tutPullDown(free->transform().position());
    }
    return;
  }
  // The screw was let go without a first change. The search starts over, so the arrow goes to the
  // first screw in hole order, which need not be the one just lifted.
  if (!board->currentZidud) {
    isPullUp = true;
    PointAtScrew();
  }
}

void Tutorial::OnDestroy() {
  if (engine::GameObject* arrow = currentArrow.get()) context().Destroy(*arrow);
  RemoveRing();
  currentArrow.reset();
}

void ShowFirstLevelTutorial(const Tutorial& settings, Level& board) {
  const SaveData* data = DataManager::LiveData();
  // Saved level 0 is the first level, and `isNextLevel` must still be false. The last test keeps a
  // second call from adding another tutorial to the same board.
  if (!data || data->level != 0 || data->isNextLevel || board.gameObject().GetComponent<Tutorial>()) return;
  Tutorial& shown = LevelManager::CopyComponent(settings, board.gameObject());
  shown.level = &board;
  // Destroying the copy on reset also takes its arrow and ring, through OnDestroy.
  if (auto* root = board.gameObject().GetComponent<LeveAssetController>())
    root->OnReset.Add(&shown, [&shown] { shown.context().Destroy(shown); });
}

void Arrow::Start() {
  engine::Transform& t = transform();
  // Moves down by 0.4 and back without end, half a second each way: an arrow at y = 3 swings
  // between 3 and 2.6. The height is read here, so the arrow must be placed before Start runs.
  tweenMove = engine::DOMoveY(t, t.position().y - kBounce, kBounceTime)
                  .SetEase(engine::Ease::Linear)
                  .SetLoops(-1, engine::LoopType::Yoyo);
}

void Arrow::OnDisable() {
  if (tweenMove.IsActive()) {
    // An endless tween has no end to complete to, so the looping is taken off before the
    // completing Kill.
    tweenMove.SetLoops(0);
    tweenMove.Kill(true);
  }
}

}  // namespace game
