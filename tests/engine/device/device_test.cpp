/*
 * Checks the device service: an install identifier kept in the preference store, the platform read
 * from a setting, and quitting through the app.
 */
#include <gtest/gtest.h>

#include <regex>

#include "engine/core/context.h"
#include "engine/device/device.h"
#include "engine/prefs/preference_store.h"
#include "tests/support/test_app.h"

namespace {

using engine::Device;
using engine::DevicePlatform;

TEST(Device, TheIdentifierIsMadeOnceAndSurvivesARestart) {
  nembrix::testing::TempDir dir;
  engine::Context ctx;
  std::string first;
  {
    // The block closes the store and the device before the same file is opened again below, so the
    // second read must come from disk and not from memory.
    engine::PreferenceStore prefs(ctx, {dir.path() / "p.db"});
    Device device(ctx, {}, prefs);
    first = device.uniqueIdentifier();
    EXPECT_EQ(device.uniqueIdentifier(), first);
  }
  // The form of a random (version 4) UUID: the third group starts with 4 and the fourth with 8, 9,
  // a or b.
  EXPECT_TRUE(std::regex_match(first, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
      << first;
  engine::PreferenceStore prefs(ctx, {dir.path() / "p.db"});
  EXPECT_EQ(Device(ctx, {}, prefs).uniqueIdentifier(), first);
  // Another install gets another identifier.
  engine::PreferenceStore other(ctx, {});
  EXPECT_NE(Device(ctx, {}, other).uniqueIdentifier(), first);
}

TEST(Device, ThePlatformComesFromTheSettingAndQuitEndsTheLoop) {
  EXPECT_EQ(Device::ParsePlatform("iOS"), DevicePlatform::IOS);
  EXPECT_EQ(Device::ParsePlatform("android"), DevicePlatform::Android);
  // A name that is not recognised falls back to Android instead of failing.
  EXPECT_EQ(Device::ParsePlatform("windows"), DevicePlatform::Android);

  nembrix::testing::TestApp t;
  auto* device = t.ctx().GetSubsystem<Device>();
  ASSERT_NE(device, nullptr);
  EXPECT_FALSE(device->isIOS());
  EXPECT_EQ(device->reachability(), engine::NetworkReachability::ReachableViaLocalArea);
  device->Quit();
  EXPECT_TRUE(t.app().quitRequested());
}

}  // namespace
