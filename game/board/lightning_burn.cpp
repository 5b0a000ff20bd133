// The lightning burn of a marked plate: tint, red flash, fireball, dissolve,
// and the plate taken off the board with one wood for the pass.

#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <utility>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/physics/physics2d.h"
#include "engine/render/dissolve_effect.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_manager.h"
#include "game/board/fireball_control.h"
#include "game/board/game_play.h"
#include "game/board/hole_in_iron.h"
#include "game/board/iron.h"
#include "game/board/level.h"
#include "game/board/play_screen.h"
#include "game/board/range_check_iron.h"
#include "game/core/data_manager.h"
#include "game/core/haptics_service.h"

namespace game {
namespace {

constexpr float kRedFlash = 0.3f;
constexpr float kWarningDelay = 0.15f;
constexpr float kFireballLinger = 1;
constexpr engine::Color kRed{1, 0, 0, 1};

// A plate's tint while it burns, by the name of its physics layer.
engine::Color LayerTint(const Iron& plate) {
  static constexpr std::array<std::pair<const char*, const char*>, 8> kTints{{{"Iron2", "#7CDE02"},
                                                                               {"Iron3", "#C5680F"},
                                                                               {"Iron4", "#7B8ADF"},
                                                                               {"Iron5", "#EF50D7"},
                                                                               {"Iron6", "#ACAAAA"},
                                                                               {"Iron7", "#EB8D4D"},
                                                                               {"Iron8", "#F2786F"},
                                                                               {"Iron9", "#DFADFF"}}};
  const auto* physics = plate.context().GetSubsystem<engine::Physics2D>();
  const std::string name = physics ? physics->LayerToName(plate.gameObject().layer()) : std::string();
  for (const auto& [layer, tint] : kTints)
    if (name == layer) return Level::HexToColor(tint);
  return Level::HexToColor("#CB7949");
}

bool SoundOn() {
  const SaveData* data = DataManager::LiveData();
  return data && data->isSoundOn;
}

bool UnscrewInUse() {
  const GamePlay* board = GamePlay::instance.get();
  const PlayScreen* screen = board ? board->playScreen.get() : nullptr;
  return screen && (screen->UsingUnscrew() || screen->UsingReviveUnscrew());
}

void SetPlayBlocked(bool blocked) {
  if (GamePlay* board = GamePlay::instance.get()) blocked ? board->BlockPlay() : board->UnblockPlay();
}

// Red twice back and forth from the tint, then settling on the tint.
void FlashRed(engine::SpriteRenderer& sprite, engine::Color tint) {
  sprite.color = tint;
  auto& tweens = sprite.context().tweens();
  engine::Ref<engine::SpriteRenderer> ref = &sprite;
  auto get = [ref] { return ref ? ref->color : engine::Color{}; };
  auto set = [ref](engine::Color c) {
    if (auto* s = ref.get()) s->color = c;
  };
  tweens.To<engine::Color>(get, set, kRed, kRedFlash)
      .SetLoops(2, engine::LoopType::Yoyo)
      .SetTarget(sprite)
      .OnComplete([&tweens, get, set, tint, ref] {
        if (ref) tweens.To<engine::Color>(get, set, tint, kRedFlash).SetTarget(*ref);
      });
}

}  // namespace

engine::Color Level::HexToColor(std::string_view hex) {
  std::string digits;
  std::remove_copy(hex.begin(), hex.end(), std::back_inserter(digits), '#');
  std::array<float, 3> rgb{};
  for (std::size_t i = 0; i < rgb.size(); ++i) {
    unsigned value = 0;
    if (2 * i + 2 <= digits.size()) std::from_chars(digits.data() + 2 * i, digits.data() + 2 * i + 2, value, 16);
    rgb[i] = static_cast<float>(value) / 255.f;
  }
  return {rgb[0], rgb[1], rgb[2], 1};
}

engine::Routine Level::BurnSelectedIron(std::string fireWoods, engine::Ref<Iron> _iron, float delay) {
  engine::Ref<Level> self = this;
  if (std::find(listIronBurn.begin(), listIronBurn.end(), _iron) == listIronBurn.end()) listIronBurn.push_back(_iron);
  SetPlayBlocked(true);
  if (delay > 0) co_await engine::WaitSeconds{delay};
  else co_await engine::NextFrame{};
  Iron* plate = _iron.get();
  if (!self || !plate) {
    // The plate went with its step: nothing left to burn, play goes on.
    SetPlayBlocked(false);
    co_return;
  }
  engine::Context& ctx = plate->context();
  Haptics().TriggerVibrate();
  std::erase(listIronBurn, _iron);
  if (engine::SpriteRenderer* sprite = plate->spriteRenderer.get()) FlashRed(*sprite, LayerTint(*plate));
  engine::Ref<engine::DissolveEffect> dissolve = &plate->gameObject().AddComponent<engine::DissolveEffect>();
  // Made for the step, the fireball goes with it: a burn that outlives its step stops
  // there, and never touches the plate the pool hands to the next step.
  engine::GameObject& ball = GetInstanceObj(fireWoods, nullptr);
  ball.transform().SetPosition(plate->transform().position());
  ball.SetActive(false);
  engine::Ref<engine::GameObject> fireball = &ball;
  co_await engine::WaitSeconds{kBurnFlash};

  plate = _iron.get();
  engine::GameObject* shown = fireball.get();
  if (!shown) {
    if (engine::DissolveEffect* effect = dissolve.get()) ctx.Destroy(*effect);
    SetPlayBlocked(false);
    co_return;
  }
  if (engine::GameObject* icon = plate ? plate->icon_lightning.get() : nullptr) icon->SetActive(false);
  shown->SetActive(true);
  if (auto* control = shown->GetComponent<FireballControl>()) control->Explosion();
  if (SoundOn())
    ctx.tweens().DelayedCall(kWarningDelay, [] {
      Haptics().TriggerWarning();
    });
  if (plate)
    for (HoleInIron* mark : plate->gameObject().GetComponentsInChildren<HoleInIron>()) mark->gameObject().SetActive(false);
  if (engine::DissolveEffect* effect = dissolve.get())
    ctx.tweens()
        .To<float>([dissolve] { return dissolve ? dissolve->amount : 1.f; },
                   [dissolve](float a) {
                     if (auto* d = dissolve.get()) d->amount = a;
                   },
                   1.f, kBurnDissolve)
        .SetTarget(*effect);
  SetPlayBlocked(false);
  // Counted once: a plate the fall zone has already counted earns no second wood or claim.
  const bool counted = plate && plate->isTrigger;
  if (!counted) {
    if (plate) plate->isBurnt = true;
    RangeCheckIron::AddPassWood(1);
  }
  co_await engine::WaitSeconds{kBurnDissolve};

  // Burnt or not, the plate goes back to its pool intact.
  if (engine::DissolveEffect* effect = dissolve.get()) ctx.Destroy(*effect);
  if (!fireball) co_return;
  if (Level* level = self.get()) std::erase(level->irons, _iron);
  if (Iron* gone = _iron.get()) {
    gone->gameObject().SetActive(false);
    gone->RemoveIron();
  }
  fireball->SetActive(false);
  ctx.Destroy(*fireball, kFireballLinger);
  if (RangeCheckIron* zone = RangeCheckIron::Instance()) {
    if (!counted) zone->OnIronDropClaim.Invoke(1);
    // The burnt plate may have been the step's last.
    zone->CheckWin(false);
  }
  if (UnscrewInUse())
    if (Level* level = self.get()) level->FlashingAllZidud();
}

}  // namespace game
