#include "game/board/zidud.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "game/board/hole.h"

namespace game {
namespace {

constexpr engine::Vec3 kLift{0, 0.5f, 0};
constexpr engine::Vec3 kPinsLifted{0, -0.25f, 0};

}  // namespace

void Zidud::SetOrder(int head, int pins) {
  if (auto* s = spriteZidud.get()) s->sortingOrder = head;
  if (auto* s = spriteZidudPins.get()) s->sortingOrder = pins;
}

void Zidud::OnInit(Hole& owner) {
  hole = &owner;
  // The head's parent sits at the world origin, so the head's local position is a world position.
  if (auto* head = button.get(); head && head->parent()) head->parent()->SetPosition({});
  SetOrder(sortingOrder, sortingOrder - 1);
}

void Zidud::PullUp() {
  SetOrder(sortingOrder + 2, sortingOrder + 1);
  if (auto* head = button.get()) head->SetLocalPosition(positionButton + kLift);
  if (auto* pins = imageZidudPins.get()) pins->SetLocalPosition(kPinsLifted);
}

void Zidud::PullDown() {
  SetOrder(sortingOrder, sortingOrder - 1);
  if (auto* head = button.get()) head->SetLocalPosition(positionButton);
  if (auto* pins = imageZidudPins.get()) pins->SetLocalPosition({});
}

bool Zidud::CanPullUp() const {
  const Hole* h = hole.get();
  if (h && h->hasZidud && h->hasLockDoor && !h->lockDoorOn) return false;
  if (h && h->hasLockHoleOnOff && !h->lockHoleOn) return false;
  return !zidudLockMove && !zidudLockChocolate;
}

bool Zidud::CanUnZidud() const {
  const Hole* h = hole.get();
  if (h && h->hasLockDoor && !h->lockDoorOn) return false;
  if (h && h->hasLockHoleOnOff && !h->lockHoleOn) return false;
  return !zidudLockMove;
}

void Zidud::SetOverLay() {
  hasOverLay = true;
  sortingOrder = 26;
}

void Zidud::DespamObj() {
  SetOrder(sortingOrder, sortingOrder - 1);
  if (auto* pins = imageZidudPins.get()) pins->SetLocalPosition({});
  hole.reset();
  hasOverLay = false;
  canUnZidud = true;
  zidudLockMove = false;
  zidudLockChocolate = false;
}

}  // namespace game
