// The platform sign-in: the device id from the start, the platform id once
// signed in on iOS, a failure on Android.

#include <gtest/gtest.h>

#include "engine/device/device.h"
#include "game/server/game_center_manager.h"
#include "tests/support/loopback_server.h"

namespace nembrix::testing {
namespace {

// Both outcomes are counted, so a test can show that one callback ran once and the other not at
// all.
struct SignInCounts {
  int success = 0, fail = 0;
};

// The manager belongs to the app's context, so the reference is good only while `t` lives. The
// frame stepped here lets the component start before it is used.
game::GameCenterManager& Started(TestApp& t) {
  auto& manager = t.ctx().CreateGameObject("GameCenterManager").AddComponent<game::GameCenterManager>();
  t.step();
  return manager;
}

// The callbacks hold `counts` by reference and may run frames later, so it must outlive the
// sign-in.
void SignIn(game::GameCenterManager& manager, SignInCounts& counts) {
  manager.AuthenticateUser([&] { ++counts.success; }, [&] { ++counts.fail; });
}

TEST(GameCenterManager, StartsWithTheDeviceIdAndTakesThePlayerIdOnceSignedIn) {
  TestApp t(TestAppOptions{.settings = {"device.platform=ios"}});
  game::GameCenterManager& manager = Started(t);
  EXPECT_EQ(manager.GetUserID(), t.ctx().GetSubsystem<engine::Device>()->uniqueIdentifier());
  SignInCounts counts;
  SignIn(manager, counts);
  // Waiting for either outcome makes a wrong failure show at the next check and not as a timeout.
  ASSERT_TRUE(StepUntil(t, [&] { return counts.success + counts.fail > 0; }));
  EXPECT_EQ(counts.success, 1);
  EXPECT_TRUE(manager.LocalUser());
  // The id returned switches from the device's to the platform's, and the next check rules out an
  // empty one.
  EXPECT_EQ(manager.GetUserID(), manager.playerId);
  EXPECT_FALSE(manager.playerId.empty());

  // The counts carry over from the first sign-in, and ten frames give a stray callback time to
  // arrive.
  SignIn(manager, counts);
  t.step(10);
  EXPECT_EQ(counts.success, 1) << "a second sign-in runs no callback";
  EXPECT_EQ(counts.fail, 0);
}

TEST(GameCenterManager, AFailedSignInKeepsTheDeviceId) {
  TestApp t(TestAppOptions{.settings = {"device.platform=android"}});
  game::GameCenterManager& manager = Started(t);
  SignInCounts counts;
  SignIn(manager, counts);
  ASSERT_TRUE(StepUntil(t, [&] { return counts.fail == 1; }));
  EXPECT_EQ(counts.success, 0);
  EXPECT_FALSE(manager.LocalUser());
  // After a failure the caller still gets a usable id, the same one as before the attempt.
  EXPECT_EQ(manager.GetUserID(), t.ctx().GetSubsystem<engine::Device>()->uniqueIdentifier());
}

}  // namespace
}  // namespace nembrix::testing
