// The profile sync against a scripted peer: replies the real server never
// sends (a gzip bomb, a refusal with a backup, an id without its token)
// change nothing and crash nothing.

#include <gtest/gtest.h>

#include <limits>
#include <mutex>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/compact_profile.h"
#include "game/server/profile_manager.h"
#include "protocol/backup_version.h"
#include "protocol/base64.h"
#include "tests/game/core/start_up_fixture.h"
#include "tests/support/gzip_bomb.h"

namespace nembrix::testing {
namespace {

// Answers "gn" with `gen` and "lg" with `load`.
class ScriptedProfilePeer {
 public:
  ScriptedProfilePeer(std::string gen, std::string load) : gen_(std::move(gen)), load_(std::move(load)) {
    // Parsing has exceptions switched off, so a body that is not JSON becomes a discarded value,
    // fails `is_object()` and is treated as an empty command instead of throwing inside the
    // handler.
    peer.server().Post("/drovan/res", [this](const httplib::Request& req, httplib::Response& res) {
      const auto body = nlohmann::json::parse(req.body, nullptr, false);
      const std::string cmd = body.is_object() ? body.value("cmd", "") : "";
      // Only an integer `vrs` is recorded. A push without one leaves `savedVersions_` short, which
      // the size check in the version test then shows.
      if (cmd == "sg" && body.contains("vrs") && body["vrs"].is_number_integer()) {
        std::lock_guard lock(mutex_);
        savedVersions_.push_back(body["vrs"].get<std::int64_t>());
      }
      // Any command other than "gn" and "lg", "sg" included, gets a bare success without data.
      res.set_content(cmd == "gn" ? gen_ : cmd == "lg" ? load_ : R"({"stt":"0"})", "application/json");
    });
    peer.Start();
  }
  // Stopped before the state its handler touches goes.
  ~ScriptedProfilePeer() { peer.Stop(); }
  LoopbackServer peer;

  /// The versions of the backups sent so far ("sg").
  std::vector<std::int64_t> SavedVersions() {
    std::lock_guard lock(mutex_);
    return savedVersions_;
  }

 private:
  // Both replies are fixed before `Start()` and only read afterwards, so they need no lock.
  // `savedVersions_` is written by the handler while the test reads it, hence the mutex.
  std::string gen_, load_;
  std::mutex mutex_;
  std::vector<std::int64_t> savedVersions_;
};

constexpr const char* kGen = R"({"stt":"0","d":{"nId":"123456789012","tk":"00ff"}})";

// The backup text sits in an inner "d" beside its version. `LoadReply("0", "", 0)` gives
// {"d":{"d":"","vrs":0},"stt":"0"}: a success that holds no backup.
std::string LoadReply(const std::string& status, const std::string& backup, std::int64_t version) {
  return nlohmann::json{{"stt", status}, {"d", {{"d", backup}, {"vrs", version}}}}.dump();
}

// A well-formed backup that differs from an empty one only in its level, so a level of 12 in the
// record would prove that it was applied.
std::string LevelBackup(std::int32_t level) {
  game::PlayerDataShortCompact2 backup;
  backup.b12 = level;
  return game::WriteProfileBackupText(backup);
}

struct ReplyCase {
  const char* what;
  std::string gen, load;
  bool idKept;
};

TEST(ProfileReplies, RepliesTheGameCannotUseChangeNothing) {
  const std::string bomb = protocol::EncodeBase64(GzipBomb(8));
  const ReplyCase cases[] = {
      {"a gzip bomb as the backup", kGen, LoadReply("0", bomb, 9), true},
      {"a refusal that carries a backup", kGen, LoadReply("1", LevelBackup(12), 9), true},
      {"a backup that is not Base64", kGen, LoadReply("0", "not base64!", 9), true},
      {"an id without its token", R"({"stt":"0","d":{"nId":"123456789012"}})", LoadReply("0", "", 0), false},
      {"a version that leaves no room above it", kGen,
       LoadReply("0", LevelBackup(12), std::numeric_limits<std::int64_t>::max()), true},
  };
  // Each case gets its own peer and its own game, so nothing kept from one reply can hide the
  // effect of the next. The peer is declared first and so outlives the game that talks to it.
  for (const ReplyCase& c : cases) {
    ScriptedProfilePeer server(c.gen, c.load);
    StartUpPeer config;
    config.remoteValues = R"({"save_profile":true})";
    std::vector<std::string> settings = config.Settings(/*withRemoteConfig=*/true);
    settings.push_back("game_server.profile_host=" + server.peer.url(""));
    StartUp game(TestAppOptions{.settings = std::move(settings)});
    ASSERT_TRUE(game.StartAndLoad()) << c.what;
    // Time for every exchange on loopback.
    for (int frame = 0; frame < 400; ++frame) {
      game.t.step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const game::SaveData& record = *game.data().dataSaved;
    EXPECT_EQ(record.level, 0) << c.what;
    EXPECT_FALSE(record.isSyncServerData) << c.what;
    EXPECT_EQ(record.userNumberID.empty(), !c.idKept) << c.what;
    // This matters for the last case: the largest 64-bit value must not end up in the record,
    // where the next backup would have to count past it.
    EXPECT_LE(record.versionSave, protocol::kMaxBackupVersion) << c.what;
  }
}

TEST(ProfileReplies, AtTheHighestVersionBackupsGoOnWithoutCountingPastIt) {
  ScriptedProfilePeer server(kGen, LoadReply("0", "", 0));
  StartUpPeer config;
  config.remoteValues = R"({"save_profile":true})";
  std::vector<std::string> settings = config.Settings(/*withRemoteConfig=*/true);
  settings.push_back("game_server.profile_host=" + server.peer.url(""));
  StartUp game(TestAppOptions{.settings = std::move(settings)});
  ASSERT_TRUE(game.StartAndLoad());
  game::ProfileManager& profile = game::ProfileManager::Ins(game.t.ctx());
  ASSERT_TRUE(StepUntil(game.t, [&] { return profile.IsProfileReady(); }));
  game::SaveData& record = *game.data().dataSaved;
  // The record is put right at the limit, so the very first push would already exceed it if it
  // still added one.
  record.versionSave = protocol::kMaxBackupVersion;
  for (int push = 0; push < 2; ++push) {
    profile.PushSaveData();
    EXPECT_EQ(record.versionSave, protocol::kMaxBackupVersion);
  }
  // The result is not checked here because the size assertion below reports a time-out, together
  // with its reason.
  StepUntil(game.t, [&] { return server.SavedVersions().size() >= 2; });
  const std::vector<std::int64_t> sent = server.SavedVersions();
  ASSERT_GE(sent.size(), 2u) << "both backups went out";
  EXPECT_EQ(sent.back(), protocol::kMaxBackupVersion);
}

}  // namespace
}  // namespace nembrix::testing
