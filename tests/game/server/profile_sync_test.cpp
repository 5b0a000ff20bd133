// The profile backup against the real game server: id and token, restore
// under the version rule, backups, and the token's renewal.

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/prefs/preference_store.h"
#include "engine/records/record_json.h"
#include "game/progression/badge_manager.h"
#include "game/progression/zidud_skin_manager.h"
#include "tests/support/log_capture.h"
#include "tests/game/server/profile_sync_fixture.h"

namespace nembrix::testing {
namespace {

TEST_F(ProfileSyncTest, FreshInstallWithNoBackupGetsAnIdATokenAndRestoresNothing) {
  // Capturing starts before the launch and the push comes before the check, so the log covers
  // start-up, the id request and a backup.
  LogCapture log;
  Launch();
  ASSERT_TRUE(StartUntilReady());
  profile().PushDataToServer();
  ASSERT_TRUE(StepUntilSent());
  // An empty token would fail here too, because searching for an empty string finds it at position
  // 0.
  EXPECT_EQ(log.Text().find(profile().token()), std::string::npos) << "the token is never logged";
  EXPECT_EQ(record().userNumberID.size(), 12u);
  EXPECT_FALSE(record().isSyncServerData) << "no backup to apply";
  EXPECT_EQ(profile().token().size(), 64u);
  // The token is kept under its own preference key, apart from the save record, whose text is
  // searched for it next.
  EXPECT_EQ(game->prefs().GetString(game::ProfileManager::kTokenKey), profile().token());
  EXPECT_EQ(game->prefs().GetString(game::DataManager::DATA_SAVED).find(profile().token()), std::string::npos)
      << "the token never travels in the save record";
}

TEST_F(ProfileSyncTest, ABackupReachesTheServerWithin1sAndLoadsBackTheSame) {
  Launch();
  ASSERT_TRUE(StartUntilReady());
  record().level = 7;
  const double askedAt = game->t.ctx().time.realtimeSinceStartup;
  profile().PushDataToServer();
  auto& client = game::XEOClientExample::XEOServer::XEOServerApi::Ins(game->t.ctx());
  // The game's own delay, in its clock; how long a loopback answer then takes is the machine's.
  ASSERT_TRUE(StepUntil(game->t, [&] { return client.busy(); }));
  EXPECT_LE(game->t.ctx().time.realtimeSinceStartup - askedAt, 1.0) << "the push is on its way within 1 s";
  ASSERT_TRUE(StepUntilSent());

  const nlohmann::json copy = ServerCopy();
  // A fresh record starts at version 0. The push sends that number and then raises the local one,
  // so the server holds 0 while the record holds 1.
  EXPECT_EQ(copy["vrs"].get<std::int64_t>(), 0);
  EXPECT_EQ(record().versionSave, 1) << "one higher than the version sent";
  game::PlayerDataShortCompact2 stored;
  ASSERT_TRUE(game::ReadProfileBackupText(copy["d"].get<std::string>(), stored));
  EXPECT_EQ(stored.b12, 7);
}

TEST_F(ProfileSyncTest, TwoRequestsSendTwoConsecutiveVersionsOfTheirOwnMoment) {
  Launch();
  ASSERT_TRUE(StartUntilReady());
  record().level = 3;
  profile().PushDataToServer();
  // Moves the clock between the two requests so that each has a moment of its own: level 3 goes
  // out as version 0 and level 4 as version 1. The server keeps the later one, and the record ends
  // at 2.
  game->t.advance(0.3);
  record().level = 4;
  profile().PushDataToServer();
  ASSERT_TRUE(StepUntilSent());
  const nlohmann::json copy = ServerCopy();
  EXPECT_EQ(copy["vrs"].get<std::int64_t>(), 1);
  game::PlayerDataShortCompact2 stored;
  ASSERT_TRUE(game::ReadProfileBackupText(copy["d"].get<std::string>(), stored));
  EXPECT_EQ(stored.b12, 4);
  EXPECT_EQ(record().versionSave, 2);
}

TEST_F(ProfileSyncTest, AFreshInstallRestoresTheServerCopy) {
  Launch();
  // Launch builds the game without starting it, so the device id is already available and the
  // server copy can be put in place before the game first asks for it.
  const GameServer::Account account = server.Gen(DeviceId());
  ASSERT_EQ(server.Save(account, Backup(12, /*hourGlass=*/7), 5), "0");
  ASSERT_TRUE(StartUntilReady());
  EXPECT_EQ(record().userNumberID, account.nId);
  EXPECT_EQ(record().level, 12);
  EXPECT_EQ(record().tl_hourGlass, 7);
  // A restore takes over the server's version as it is, 5 and not 6; only a push raises it.
  EXPECT_EQ(record().versionSave, 5);
  EXPECT_TRUE(record().isSyncServerData);
}

TEST_F(ProfileSyncTest, ARestoreHandsTheBackupsSkinsAndBadgesToTheirManagers) {
  Launch();
  game::PlayerDataShortCompact2 backup;
  backup.b12 = 12;
  // Skins and badges travel as JSON text inside the backup, so restoring them means parsing these
  // strings and handing the results to the managers, not just copying fields.
  backup.b161 = R"({"curSkin":2,"skinUnlock":[{"zidudID":0,"numbAds":0,"unlock":true},{"zidudID":2,"numbAds":1,"unlock":true}]})";
  backup.b163 = R"({"curBadge":1,"badgeUnlock":[1,4],"notiUnlock":4})";
  ASSERT_EQ(server.Save(server.Gen(DeviceId()), game::WriteProfileBackupText(backup), 5), "0");
  ASSERT_TRUE(StartUntilReady());
  ASSERT_EQ(record().level, 12);
  EXPECT_EQ(game::ZidudSkinManager::instance->zidudSkinSaveData.curSkin, 2);
  const game::BadgeSaveModel& badges = *game::BadgeManager::instance->badgeSaveModel;
  EXPECT_EQ(badges.badgeUnlock, (std::vector<std::int32_t>{1, 4}));
  EXPECT_EQ(badges.curBadge, 1);
  EXPECT_EQ(badges.notiUnlock, -1) << "a restore announces no unlock";
  // The restored badges must also be written to the preferences, not only held in memory, or they
  // would be lost at the next start.
  game::BadgeSaveModel stored;
  ASSERT_TRUE(engine::ReadRecordJson(game->prefs().GetString(game::BadgeManager::BADGE_SAVE_DATA), stored));
  EXPECT_EQ(stored.badgeUnlock, badges.badgeUnlock);

  // The next backup carries them back.
  profile().PushDataToServer();
  ASSERT_TRUE(StepUntilSent());
  game::PlayerDataShortCompact2 copy;
  ASSERT_TRUE(game::ReadProfileBackupText(ServerCopy()["d"].get<std::string>(), copy));
  // Compared as exact text, so key order and spacing count. The -1 shows that the backup is built
  // from the manager's current state and not from the restored string, which had 4.
  EXPECT_EQ(copy.b163, R"({"curBadge":1,"badgeUnlock":[1,4],"notiUnlock":-1})");
}

// The version rule: a server copy is taken only when its version is not
// below the local one, and its values only when its level is not below.
struct ConflictCase {
  std::int64_t localVersion, serverVersion;
  std::int32_t localLevel, serverLevel;
  // What the record must hold once the profile is ready. syncedAfter can be true while the level
  // stays local, since the version and the level are judged separately.
  std::int64_t versionAfter;
  bool syncedAfter;
  std::int32_t levelAfter;
};

class ProfileConflictTest : public ProfileSyncTest, public ::testing::WithParamInterface<ConflictCase> {};

TEST_P(ProfileConflictTest, FollowsTheVersionAndLevelRule) {
  const ConflictCase c = GetParam();
  Launch();
  ASSERT_EQ(server.Save(server.Gen(DeviceId()), Backup(c.serverLevel, /*hourGlass=*/9), c.serverVersion), "0");
  game->Start();
  // The row's local values are set when the record has finished loading, which has to be before
  // the server copy is compared with it. The row is captured by reference and outlives the steps
  // that fire this handler.
  game->data().OnDataInitComplete.Add([&] {
    record().versionSave = c.localVersion;
    record().level = c.localLevel;
  });
  ASSERT_TRUE(StepUntil(game->t, [this] { return profile().IsProfileReady(); }));
  EXPECT_EQ(record().versionSave, c.versionAfter);
  EXPECT_EQ(record().isSyncServerData, c.syncedAfter);
  EXPECT_EQ(record().level, c.levelAfter);
  // The hourglass value 9 exists only in the server copy, so it tells whether the other fields
  // were taken. In the second row the sync flag is set, but level 12 stays above 10, so the 9 must
  // not appear.
  EXPECT_EQ(record().tl_hourGlass == 9, c.levelAfter == c.serverLevel && c.syncedAfter) << "the other fields alike";
}

// The last row's version is 2147483653. Cut to a signed 32-bit number it would become -2147483643,
// fall below the local 0 and be turned down.
INSTANTIATE_TEST_SUITE_P(Table, ProfileConflictTest,
                         ::testing::Values(ConflictCase{5, 3, 12, 10, 5, false, 12},  // local newer: nothing
                                           ConflictCase{3, 5, 12, 10, 5, true, 12},   // newer copy, lower level
                                           ConflictCase{3, 3, 10, 12, 3, true, 12},   // equal versions pass
                                           ConflictCase{0, (std::int64_t{1} << 31) + 5, 0, 4,
                                                        (std::int64_t{1} << 31) + 5, true, 4}));  // 64-bit versions

TEST_F(ProfileSyncTest, AVersionPast32BitsRoundTrips) {
  constexpr std::int64_t kVersion = (std::int64_t{1} << 31) + 5;
  Launch();
  ASSERT_EQ(server.Save(server.Gen(DeviceId()), Backup(2), kVersion), "0");
  ASSERT_TRUE(StartUntilReady());
  profile().PushDataToServer();
  ASSERT_TRUE(StepUntilSent());
  // The restore sets the local version to 2147483653, the push sends that same number, and the
  // record then moves on to 2147483654.
  EXPECT_EQ(ServerCopy()["vrs"].get<std::int64_t>(), kVersion);
  EXPECT_EQ(record().versionSave, kVersion + 1);
}

TEST_F(ProfileSyncTest, ABackupAskedForBeforeTheFirstLoadWaitsForIt) {
  Launch();
  // Version 0 equals the fresh record's version, and equal versions pass. A push sent at once
  // would replace level 12 on the server with the fresh record and raise the local version above
  // the copy.
  ASSERT_EQ(server.Save(server.Gen(DeviceId()), Backup(12), 0), "0");
  game->Start();
  // Asked for as early as a feature could: before the copy on the server was looked at.
  ASSERT_TRUE(StepUntil(game->t, [] {
    const game::SaveData* data = game::DataManager::LiveData();
    return data && !data->userNumberID.empty();
  }));
  profile().PushSaveData();
  ASSERT_TRUE(StepUntil(game->t, [this] { return profile().IsProfileReady(); }));
  EXPECT_EQ(record().level, 12) << "the server copy was restored, not overwritten by the fresh record";
  ASSERT_TRUE(StepUntilSent());
  game::PlayerDataShortCompact2 stored;
  ASSERT_TRUE(game::ReadProfileBackupText(ServerCopy()["d"].get<std::string>(), stored));
  EXPECT_EQ(stored.b12, 12) << "the held backup went out after the restore";
}

TEST_F(ProfileSyncTest, ARefusedTokenIsRenewedOnceAndTheCommandRetried) {
  // Both launches use this folder, so the preferences of the first run are there for the second.
  TempDir dir;
  Launch(dir.path());
  ASSERT_TRUE(StartUntilReady());
  const std::string nId = record().userNumberID;
  // The false token has the usual 64 characters, so its length does not give it away and the
  // server has to refuse it.
  game->prefs().SetString(game::ProfileManager::kTokenKey, std::string(64, 'f'));
  game->prefs().Save();
  // The old game must be gone before the next launch. Launch builds the new one before it replaces
  // the pointer, so without this two games would be alive on the same folder.
  game.reset();
  Launch(dir.path());
  // The first run pushed nothing, so its record is still at version 0 and a copy at version 0
  // passes the version rule.
  ASSERT_EQ(server.Save(server.Gen(DeviceId()), Backup(6), 0), "0");
  ASSERT_TRUE(StartUntilReady());
  EXPECT_EQ(record().userNumberID, nId);
  EXPECT_EQ(record().level, 6) << "the load went through on the renewed token";
  EXPECT_NE(profile().token(), std::string(64, 'f'));
}

TEST_F(ProfileSyncTest, AKnownIdWithoutItsTokenAsksForOne) {
  TempDir dir;
  Launch(dir.path());
  ASSERT_TRUE(StartUntilReady());
  const std::string nId = record().userNumberID;
  // Only the token goes; the id stays in the save record. The next start has to get a new token
  // and end up with the same id.
  game->prefs().DeleteKey(game::ProfileManager::kTokenKey);
  game->prefs().Save();
  game.reset();
  Launch(dir.path());
  ASSERT_TRUE(StartUntilReady());
  EXPECT_EQ(record().userNumberID, nId);
  EXPECT_EQ(profile().token().size(), 64u);
}

TEST_F(ProfileSyncTest, AOneDevicePlayerIsReadyAfterBackupsAndARestart) {
  TempDir dir;
  Launch(dir.path());
  ASSERT_TRUE(StartUntilReady());
  // Each push is answered before the next is asked for, so versions 0, 1 and 2 go out one by one.
  // The server is left with 2 and the record with 3.
  for (int i = 0; i < 3; ++i) {
    profile().PushDataToServer();
    ASSERT_TRUE(StepUntilSent());
  }
  game.reset();
  Launch(dir.path());
  // The copy at version 2 is below the local 3 and is not applied, yet the restore step must still
  // end. Readiness therefore cannot depend on the sync flag.
  ASSERT_TRUE(StartUntilReady()) << "the server's copy is older than the local record, and the inbox may open";
  EXPECT_FALSE(record().isSyncServerData) << "the restore rule as it stands";
  // The test does not save the preferences itself, so the game must have stored the raised version
  // for it to survive the restart.
  EXPECT_EQ(record().versionSave, 3);
}

}  // namespace
}  // namespace nembrix::testing
