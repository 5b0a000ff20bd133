/*
 * Checks how many particles an effect has and whether it counts as playing, as the test moves time
 * forward by hand. Each test describes an effect in a def, adds it to a new object, and drives it
 * with Play, Stop or Emit. Playing and living particles are tracked apart: an effect can have
 * stopped while its dots are still out.
 */
#include <gtest/gtest.h>

#include "engine/render/particle_system.h"
#include "tests/support/test_app.h"

namespace nembrix::testing {
namespace {

class ParticleSystemTest : public ::testing::Test {
 protected:
  engine::ParticleSystem& Add(engine::ParticleSystemDef def) {
    return t.ctx().CreateGameObject("Effect").AddComponent<engine::ParticleSystem>(def);
  }
  TestApp t;
};

TEST_F(ParticleSystemTest, APlayBurstsThenEndsAfterItsDurationAndTheDotsDieAfterTheirLifetime) {
  engine::ParticleSystemDef def;
  def.burstCount = 5;
  def.duration = 0.5f;
  def.lifetime = 1;
  auto& effect = Add(def);
  EXPECT_FALSE(effect.isPlaying());
  effect.Play();
  EXPECT_TRUE(effect.isPlaying());
  EXPECT_EQ(effect.particleCount(), 5);
  // At 0.6 s the 0.5 s play is over, but the dots are younger than their lifetime of 1. The next
  // step brings them to 1.1 s, past it.
  t.advance(0.6);
  EXPECT_FALSE(effect.isPlaying());
  EXPECT_EQ(effect.particleCount(), 5);
  t.advance(0.5);
  EXPECT_EQ(effect.particleCount(), 0);
}

TEST_F(ParticleSystemTest, StopEndsEmissionButLeavesTheDotsOut) {
  engine::ParticleSystemDef def;
  def.burstCount = 0;
  def.rateOverTime = 60;
  def.looping = true;
  // Longer than the whole test, so no dot dies and the count equals the number emitted: 60 a
  // second x 0.5 s = 30, give or take the rounding to frames.
  def.lifetime = 10;
  auto& effect = Add(def);
  effect.Play();
  t.advance(0.5);
  const int emitted = effect.particleCount();
  EXPECT_NEAR(emitted, 30, 2);
  effect.Stop();
  EXPECT_FALSE(effect.isPlaying());
  t.advance(0.5);
  EXPECT_EQ(effect.particleCount(), emitted);
}

TEST_F(ParticleSystemTest, EmitAddsDotsWithoutPlaying) {
  auto& effect = Add({});
  effect.Emit(3);
  effect.Emit(4, {2, 2});
  EXPECT_EQ(effect.particleCount(), 7);
  EXPECT_FALSE(effect.isPlaying());
}

TEST_F(ParticleSystemTest, DotsLeaveTheGamesRandomSequenceAlone) {
  // A second, new app supplies the number an untouched sequence starts with, which relies on both
  // apps starting from the same seed. If Emit drew from the context's generator, the next number
  // would be a later one.
  const std::uint64_t before = TestApp().ctx().random().NextU64();
  auto& effect = Add({});
  effect.Emit(50);
  EXPECT_EQ(t.ctx().random().NextU64(), before);
}

}  // namespace
}  // namespace nembrix::testing
