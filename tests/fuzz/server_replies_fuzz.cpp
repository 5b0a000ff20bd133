// The game server's replies as the game reads them: each input is answered to
// the profile client's "gn", "lg" and "sg" of a headless game (offline: the
// replies are handed to the requests it made), and read as a plug-in (inbox)
// reply whose messages' rewards are listed.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/scene_manager.h"
#include "game/core/data_manager.h"
#include "game/server/inbox_reply.h"
#include "game/server/inbox_rewards.h"
#include "game/server/profile_manager.h"
#include "game/ui/scenes.h"
#include "tests/fuzz/fuzz_entry.h"
#include "tests/fuzz/process_rig.h"
#include "tests/support/test_app.h"

namespace nembrix::fuzz {
namespace {

// Unanswered requests pile up in the offline client's queue: a fresh game now and then.
constexpr int kInputsPerGame = 200;

bool Done(std::string_view text) {
  const auto reply = nlohmann::json::parse(text, nullptr, false);
  const auto stt = reply.is_object() ? reply.find("stt") : reply.end();
  return stt != reply.end() && *stt == "0";
}

class ServerRepliesRig {
 public:
  ServerRepliesRig() { StartGame(); }

  void Answer(std::string_view input) {
    if (++inputs_ % kInputsPerGame == 0) StartGame();
    game::ProfileManager& profile = game::ProfileManager::Ins(app_->ctx());
    game::SaveData& data = *game::DataManager::LiveData();
    profile.saveProfile = true;

    profile.PushGenNumberID();
    Reply(profile, input);

    const std::int32_t level = data.level;
    const std::int64_t version = data.versionSave;
    profile.PushLoadData({});
    Reply(profile, input);
    Require(Done(input) || (data.level == level && data.versionSave == version),
            "an \"lg\" reply that is not done changes the record");

    profile.PushSaveData();
    Reply(profile, input);

    ReadInbox(input);
  }

  void RemoveFiles() { std::filesystem::remove_all(app_->dataDir()); }

 private:
  void StartGame() {
    app_.reset();
    app_ = std::make_unique<testing::TestApp>();
    app_->ctx().scenes().Register("StartUp", [](engine::Context& ctx) { game::BuildManagers(ctx); });
    app_->ctx().scenes().LoadScene("StartUp");
    for (int frame = 0; frame < 100 && !(game::DataManager::Exists() && game::DataManager::instance->isLoaded); ++frame)
      app_->step();
    Require(game::DataManager::LiveData() != nullptr, "the game has no save record");
  }

  /// Hands `input` to the request the profile client made last, as its reply.
  static void Reply(game::ProfileManager& profile, std::string_view input) {
    const std::shared_ptr<game::WebRequestM> request = profile._webRequest;
    if (!request || !request->callbackSuccess) return;
    request->jsonResponse = std::string(input);
    request->callbackSuccess();
  }

  static void ReadInbox(std::string_view input) {
    game::XEOServerPlugins::Inbox::ReadCountNewInboxResponse(input);
    for (const auto& message : game::XEOServerPlugins::Inbox::ReadFetchInboxResponse(input).data.arr)
      for (const game::BonusItems& reward : game::XEOServerPlugins::Inbox::InboxRewardList(message))
        Require(reward.itemValue1 > 0, "an inbox reward with no amount");
  }

  std::unique_ptr<testing::TestApp> app_;
  int inputs_ = 0;
};

}  // namespace

void FuzzOneInput(std::string_view input) { ProcessRig<ServerRepliesRig>().Answer(input); }

}  // namespace nembrix::fuzz
