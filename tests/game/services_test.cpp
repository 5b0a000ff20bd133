// The services the game calls from everywhere answer whether or not their
// manager runs: silently without one, reaching the manager with one.

#include <gtest/gtest.h>

#include <cstddef>

#include "engine/audio/audio.h"
#include "game/analytics/analytics_service.h"
#include "game/analytics/attribution_service.h"
#include "game/core/game_sounds.h"
#include "game/core/haptics_service.h"
#include "game/core/sound_service.h"
#include "platform/analytics/analytics.h"
#include "platform/attribution/attribution.h"
#include "platform/haptics/haptics.h"
#include "tests/game/core/start_up_fixture.h"

namespace nembrix::testing {
namespace {

struct ServiceCase {
  const char* service;
  void (*call)();
  /// How many of the call's effects the SDK stand-in or the audio service shows.
  std::size_t (*seen)(engine::Context&);
};

const ServiceCase kServices[] = {
    {"sound", [] { game::Sound().PlaySoundBackground(game::BACKGROUND_TYPE::HOME); },
     [](engine::Context& c) -> std::size_t {
       return c.GetSubsystem<engine::Audio>()->currentMusic() == game::cues::kMusicHome;
     }},
    {"haptics", [] { game::Haptics().TriggerWarning(); },
     [](engine::Context& c) -> std::size_t { return c.GetSubsystem<platform::Haptics>()->taps(); }},
    {"analytics", [] { game::Analytics().AppsflyerLoadingData(); },
     [](engine::Context& c) { return c.GetSubsystem<platform::Analytics>()->EventsNamed("loading_data").size(); }},
    {"attribution", [] { game::Attribution().LogAdRevenue({}); },
     [](engine::Context& c) { return c.GetSubsystem<platform::Attribution>()->adRevenue().size(); }},
};

TEST(AlwaysThereServices, WithNoManagerRunningACallDoesNothing) {
  {
    // A game that has ended leaves no manager behind to reach.
    StartUp ended;
    ASSERT_TRUE(ended.StartAndLoad());
  }
  TestApp t;
  for (const ServiceCase& c : kServices) {
    c.call();
    EXPECT_EQ(c.seen(t.ctx()), 0u) << c.service;
  }
}

TEST(AlwaysThereServices, WithItsManagerRunningACallReachesItInTheNextSceneToo) {
  for (const ServiceCase& c : kServices) {
    StartUp s;
    ASSERT_TRUE(s.StartAndLoad());
    s.t.ctx().scenes().Register("Next", [](engine::Context&) {});
    s.t.ctx().scenes().LoadScene("Next");
    s.t.step();
    const std::size_t before = c.seen(s.t.ctx());
    c.call();
    EXPECT_EQ(c.seen(s.t.ctx()), before + 1) << c.service;
  }
}

}  // namespace
}  // namespace nembrix::testing
