// The developers' transfer tool: the destination's backup is looked up, the
// source's loaded, and the source's copy stored under the destination's id
// with the destination's version, the device's own record left alone.

#include <gtest/gtest.h>

#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/core/compact_profile.h"
#include "game/core/save_data.h"
#include "game/server/profile_manager.h"
#include "tests/game/core/start_up_fixture.h"
#include "tests/support/loopback_server.h"

namespace nembrix::testing {
namespace {

// The ids differ from one another, so the id in a request tells which account it is about.
constexpr const char* kOwnId = "100100100";
constexpr const char* kDestination = "200200200";
constexpr const char* kSource = "300300300";

// `skins` is JSON kept as text inside the backup. It stays empty for the destination, so the skins
// found in the stored copy can only come from the source.
std::string BackupText(std::int32_t level, std::int32_t hourGlass, std::string skins = {}) {
  game::PlayerDataShortCompact2 backup;
  backup.b12 = level;
  backup.b144 = hourGlass;
  backup.b161 = std::move(skins);
  return game::WriteProfileBackupText(backup);
}

// A profile endpoint with three accounts: this device's (no backup), the destination's and the source's.
class TransferPeer {
 public:
  explicit TransferPeer(bool destinationHasBackup) {
    // The flag is captured by value because the handler is still called long after the
    // constructor's parameter is gone.
    peer.server().Post("/drovan/res", [this, destinationHasBackup](const httplib::Request& req, httplib::Response& res) {
      const nlohmann::json body = nlohmann::json::parse(req.body);
      {
        // The request is noted before it is answered, so `Arrived()` can already count a request
        // whose reply the game has not yet handled.
        std::lock_guard lock(mutex);
        arrived.push_back(body);
      }
      const std::string cmd = body["cmd"], id = body.value("id", "");
      nlohmann::json reply{{"stt", "0"}};
      if (cmd == "gn") reply["d"] = {{"nId", kOwnId}, {"tk", "tk1"}};
      // An account without a backup gets a success with no "d" at all. This device's own account
      // always takes that path, so the start-up restore finds nothing to apply.
      if (cmd == "lg" && id == kDestination && destinationHasBackup)
        reply["d"] = {{"d", BackupText(5, 1)}, {"vrs", 6}};
      if (cmd == "lg" && id == kSource) reply["d"] = {{"d", BackupText(9, 4, R"({"curSkin":3})")}, {"vrs", 2}};
      res.set_content(reply.dump(), "application/json");
    });
    peer.Start();
  }
  std::string host() const { return "game_server.profile_host=" + peer.url(""); }
  std::vector<nlohmann::json> Arrived() {
    std::lock_guard lock(mutex);
    return arrived;
  }

 private:
  // Members are destroyed in reverse order, so `peer`, declared last, goes before the mutex and
  // the list its handler uses.
  std::mutex mutex;
  std::vector<nlohmann::json> arrived;
  LoopbackServer peer;
};

TEST(ProfileTransfer, StoresTheSourcesCopyUnderTheDestinationWithTheDestinationsVersion) {
  struct Case {
    const char* what;
    bool destinationHasBackup;
    std::int64_t version;
  };
  // The source's copy has version 2, so neither expected value can come from it: 6 is the
  // destination's own version, and 1 is used when the destination has none.
  for (const Case& c : {Case{"the destination's version", true, 6}, Case{"no backup yet: version 1", false, 1}}) {
    SCOPED_TRACE(c.what);
    TransferPeer server(c.destinationHasBackup);
    StartUpPeer remote;
    remote.remoteValues = R"({"save_profile":true})";
    std::vector<std::string> settings = remote.Settings(/*withRemoteConfig=*/true);
    settings.push_back(server.host());
    StartUp s({.settings = std::move(settings)});
    s.Start();
    game::ProfileManager& profile = game::ProfileManager::Ins(s.t.ctx());
    ASSERT_TRUE(StepUntil(s.t, [&] { return profile.IsProfileReady(); }));
    // Start-up sends requests of its own. The transfer's three are therefore found by their
    // position after this count, not from the start of the list.
    const std::size_t before = server.Arrived().size();
    const std::int32_t ownLevel = s.data().dataSaved->level;

    profile.profileIDDes = kDestination;
    profile.profileIDTrans = kSource;
    profile.TransferData();
    // The count must be exact at the moment it is checked: two loads and one save, in the order
    // the assertions below read them.
    ASSERT_TRUE(StepUntil(s.t, [&] { return server.Arrived().size() == before + 3; }));
    const std::vector<nlohmann::json> sent = server.Arrived();
    EXPECT_EQ(sent[before]["cmd"], "lg");
    EXPECT_EQ(sent[before]["id"], kDestination);
    EXPECT_EQ(sent[before + 1]["cmd"], "lg");
    EXPECT_EQ(sent[before + 1]["id"], kSource);
    ASSERT_NE(profile.webRequestTransInfo, nullptr);
    // The manager keeps the request that loaded the source, and its body still names the source's
    // id.
    EXPECT_NE(profile.webRequestTransInfo->jsonRequest.find(kSource), std::string::npos);
    const nlohmann::json& save = sent[before + 2];
    EXPECT_EQ(save["cmd"], "sg");
    EXPECT_EQ(save["id"], kDestination);
    EXPECT_EQ(save["vrs"], c.version);
    // This matches the level in the source's backup, 9, and not the destination's 5.
    EXPECT_EQ(save["aV"], 9);
    EXPECT_EQ(save["pl"], 0);
    game::PlayerDataShortCompact2 stored;
    // The stored text is decoded again, so the checks compare the fields the backup carries and
    // not its encoding.
    ASSERT_TRUE(game::ReadProfileBackupText(save["d"].get<std::string>(), stored));
    EXPECT_EQ(stored.b12, 9);
    EXPECT_EQ(stored.b144, 4);
    EXPECT_EQ(stored.b161, R"({"curSkin":3})") << "the source's skins, not the device's";
    EXPECT_EQ(s.data().dataSaved->level, ownLevel) << "the device's own record is untouched";
    EXPECT_EQ(s.data().dataSaved->userNumberID, kOwnId);
  }
}

}  // namespace
}  // namespace nembrix::testing
