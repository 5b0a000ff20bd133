// Small widgets: a toggle's looks follow its clicks; UI particles live on
// game time or real time.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/context.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_particles.h"
#include "tests/engine/ui/ui_scene.h"

namespace nembrix::testing {
namespace {

TEST_F(UiScene, AToggleClickFlipsItsLooksAndTellsOnce) {
  engine::Canvas& canvas = AddCanvas("Canvas");
  engine::Toggle* toggle = nullptr;
  {
    engine::LoadingScope scope(ctx());
    engine::RectTransform& rt = AddElement("Sound", canvas.transform(), {100, 60});
    rt.gameObject().AddComponent<engine::UiImage>();
    toggle = &rt.gameObject().AddComponent<engine::Toggle>();
    toggle->onLook = &AddElement("On", rt.transform(), {100, 60}).gameObject();
    toggle->offLook = &AddElement("Off", rt.transform(), {100, 60}).gameObject();
  }
  EXPECT_FALSE(toggle->onLook->activeSelf());
  EXPECT_TRUE(toggle->offLook->activeSelf());
  std::vector<bool> changes;
  toggle->onValueChanged.Add([&](bool on) { changes.push_back(on); });
  Tap({180, 320});
  Step(3);
  EXPECT_TRUE(toggle->isOn());
  EXPECT_TRUE(toggle->onLook->activeSelf());
  EXPECT_FALSE(toggle->offLook->activeSelf());
  toggle->SetIsOn(true);  // no change, no news
  EXPECT_EQ(changes, (std::vector<bool>{true}));
}

struct ParticleTimeCase {
  const char* name;
  bool unscaled;
  bool dotsDie;
};

class UiParticleTime : public UiScene, public ::testing::WithParamInterface<ParticleTimeCase> {};

TEST_P(UiParticleTime, DotsAgeOnTheirClock) {
  engine::Canvas& canvas = AddCanvas("Canvas");
  auto& fx = AddElement("Coins", canvas.transform(), {10, 10}).gameObject().AddComponent<engine::UiParticles>();
  fx.unscaledTime = GetParam().unscaled;
  fx.def.burstCount = 6;
  fx.def.lifetime = 0.5f;
  ctx().time.timeScale = 0;
  fx.Play();
  EXPECT_EQ(fx.particleCount(), 6);
  Step(40);
  EXPECT_EQ(fx.particleCount() == 0, GetParam().dotsDie);
}

INSTANTIATE_TEST_SUITE_P(Clocks, UiParticleTime,
                         ::testing::Values(ParticleTimeCase{"ScaledWaitWhilePaused", false, false},
                                           ParticleTimeCase{"UnscaledLiveOnRealTime", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nembrix::testing
