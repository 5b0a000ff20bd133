/*
 * Places three bursts on Home and plays the one that fits a granted reward.
 * PlaceHomeRewardParticles builds them and stores them in FormHome_2, where PlayParticleReward
 * picks one by reward type. A burst that has not been placed is skipped.
 */
#include "game/ui/home_reward_particles.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_particles.h"
#include "game/progression/bonus_items.h"
#include "game/ui/form_home_2.h"
#include "game/ui/kit/kit_style.h"

namespace game {
namespace {

// A burst over `at`, beside it rather than in it, so it shows whichever of its look-alikes is up.
engine::UiParticles& Burst(engine::Context& context, engine::Transform& at, const char* name, engine::Color color,
                           std::uint64_t seed) {
  const engine::RectTransform& over = engine::RequireRectTransform(at.gameObject());
  // Made under the same parent as its target: the anchors, pivot, size and position copied below
  // give the same place only there.
  engine::RectTransform& rect = engine::CreateUiElement(context, name, at.parent());
  rect.SetAnchors(over.anchorMin(), over.anchorMax());
  rect.SetPivot(over.pivot());
  rect.SetSizeDelta(over.sizeDelta());
  rect.SetAnchoredPosition(over.anchoredPosition());
  auto& burst = rect.gameObject().AddComponent<engine::UiParticles>();
  burst.def.burstCount = 24;
  burst.def.lifetime = 0.8f;
  burst.def.startSize = 12;
  burst.def.startColor = color;
  // The same colour at alpha 0, so the particles fade out without changing hue.
  burst.def.endColor = color.WithAlpha(0);
  burst.def.seed = seed;
  return burst;
}

}  // namespace

void FormHome_2::PlayParticleReward(std::int32_t type) {
  engine::Ref<engine::UiParticles> burst;
  switch (static_cast<RewardType>(type)) {
    case RewardType::LIVE: burst = particleUnlimitLive; break;
    case RewardType::KEY: burst = particleBoosterKey; break;
    case RewardType::HAMMER: burst = particleHammer; break;
    // Rewards of other types have no burst on Home.
    default: return;
  }
  if (burst) burst->Play();
}

void PlaceHomeRewardParticles(engine::Context& context, FormHome_2& bar, engine::Transform& livesCounter,
                              engine::Transform& playButton) {
  bar.particleUnlimitLive = &Burst(context, livesCounter, "ParticleUnlimitLive", kit::palette::kHeart, 11);
  // Both play button bursts fit the hard looks too, since the three play buttons share one
  // placement.
  bar.particleBoosterKey = &Burst(context, playButton, "ParticleBoosterKey", kit::palette::kGold, 12);
  bar.particleHammer = &Burst(context, playButton, "ParticleHammer", kit::palette::kSteel, 13);
}

}  // namespace game
