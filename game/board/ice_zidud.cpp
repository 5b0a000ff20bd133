/*
 * Keeps a screw frozen until enough of its plates have come loose. AddIron must run for the plates
 * before InitIron, which derives the number of cracks from that count. After that a plate's event
 * or a direct call reaches BreakIce, which adds a crack and redraws the ice. PullUp goes through
 * once m_CountIronThrow has reached UnlockNumber.
 */
#include "game/board/ice_zidud.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/board/hole.h"
#include "game/board/iron.h"
#include "game/board/zidud_type.h"
#include "game/core/game_config.h"
#include "game/core/sound_service.h"

namespace game {
namespace {

constexpr std::int32_t kMostCracks = 2;

}  // namespace

void IceZidud::OnInit(Hole& owner) {
  Zidud::OnInit(owner);
  // Layers the pictures over the screw: with the screw at 9, the frozen picture gets 10 and the
  // ice 11.
  const int order = spriteZidud ? spriteZidud->sortingOrder : sortingOrder;
  if (auto* frozen = imgIconIce.get()) frozen->sortingOrder = order + 1;
  if (auto* ice = imgIconIce2.get()) ice->sortingOrder = order + 2;
}

void IceZidud::AddIron(Iron& plate) {
  ++m_HasIron;
  engine::Ref<Iron> ref = &plate;
  plate.ActionPullZidudCompletete.Add(this, [this](Iron& loosened) { BreakIce(&loosened); });
  if (std::find(irons.begin(), irons.end(), ref) == irons.end()) irons.push_back(ref);
}

void IceZidud::InitIron() {
  m_CountIronThrow = 0;
  if (Hole* owner = hole.get()) owner->iceUnlockNumber = kMostCracks;
  // Two plates, one of them hanging on this hole alone, give 2 and then 1 after the loop. A single
  // plate of that sort gives 0, and the screw is free at once.
  UnlockNumber = std::min(m_HasIron, kMostCracks);
  // A plate hanging on this hole alone from the start never cracks the ice.
  for (const auto& ref : irons)
    if (const Iron* plate = ref.get(); plate && plate->screws_holes.size() <= 1) --UnlockNumber;
  if (auto* own = collider2.get()) own->SetEnabled(true);
  InitUI();
  breakAllIce = false;
}

void IceZidud::ShowIce() {
  engine::SpriteRenderer* ice = imgIconIce2.get();
  if (!ice || sprIceBreak.empty()) return;
  // With 2 needed and 1 done, entry 1 is shown. The clamps keep the index inside the list when
  // cracks overshoot or pictures are few.
  const std::int32_t missing = std::max(0, UnlockNumber - m_CountIronThrow);
  const auto last = static_cast<std::int32_t>(sprIceBreak.size()) - 1;
  ice->sprite = sprIceBreak[static_cast<std::size_t>(std::min(missing, last))];
}

void IceZidud::InitUI() {
  const GameConfig* config = GameConfig::instance.get();
  if (auto* frozen = imgIconIce.get()) {
    if (config && config->zidudTypeData && !config->zidudTypeData->allZidudTypes.empty())
      frozen->sprite = config->zidudTypeData->allZidudTypes.front().zidudSpr;
    frozen->SetEnabled(true);
  }
  if (auto* ice = imgIconIce2.get()) ice->SetEnabled(true);
  ShowIce();
}

void IceZidud::BreakIce(Iron* plate) {
  if (plate) {
    // Such a plate was already taken off UnlockNumber in InitIron, so it must not crack the ice as
    // well.
    if (plate->screws_holes.size() < 2) return;
    // The plate raises its event on every check while one screw holds it; staying subscribed would
    // count it again each time.
    plate->ActionPullZidudCompletete.RemoveAll(this);
  }
  if (CanPullUp()) return;
  // Switching the object off and on restarts a burst that is still active from the last crack.
  if (engine::GameObject* burst = fxBreakICe.get(); burst && !breakAllIce) {
    burst->SetActive(false);
    burst->SetActive(true);
  }
  Sound().PlaySound(SOUND_TYPE::ZIDUD_INSERT);
  ++m_CountIronThrow;
  ShowIce();
  // When 2 cracks are needed, the first only changes the picture and the second melts the ice.
  // When fewer are needed, the first melts it.
  const bool melt = UnlockNumber < kMostCracks || CanPullUp();
  if (melt) {
    if (auto* frozen = imgIconIce.get()) frozen->SetEnabled(false);
    if (auto* ice = imgIconIce2.get()) ice->SetEnabled(false);
    breakAllIce = UnlockNumber < kMostCracks || breakAllIce;
  }
  if (CanPullUp())
    if (auto* own = collider2.get()) own->SetEnabled(true);
}

void IceZidud::PullUp() {
  if (!CanPullUp()) return;
  if (engine::GameObject* burst = fxBreakICe.get()) burst->SetActive(false);
  Zidud::PullUp();
}

void IceZidud::DespamObj() {
  Zidud::DespamObj();
  // Must run before the list is cleared, or the plates would keep callbacks into a screw that is
  // back in the pool.
  for (const auto& ref : irons)
    if (Iron* plate = ref.get()) plate->ActionPullZidudCompletete.RemoveAll(this);
  irons.clear();
  if (engine::GameObject* burst = fxBreakICe.get()) burst->SetActive(false);
  UnlockNumber = kMostCracks;
  m_CountIronThrow = 0;
  m_HasIron = 0;
  breakAllIce = false;
}

}  // namespace game
