#pragma once
// The inbox's managers started against the real game server on loopback,
// with helpers to post operator messages and fetch them.

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "game/server/inbox_manager.h"
#include "tests/game/server/profile_sync_fixture.h"

namespace nembrix::testing {

class InboxTest : public ProfileSyncTest {
 protected:
  game::XEOServerPlugins::Inbox::InboxManager& inbox() { return game::XEOServerPlugins::Inbox::InboxManager::Ins(game->t.ctx()); }
  /// Starts the game and steps until the inbox has its first count.
  bool StartUntilCounted() {
    if (!StartUntilReady()) return false;
    if (!StepUntil(game->t, [this] { return inbox().Initialized(); })) return false;
    inbox().AddCallbackUpdateNumbNewInbox([this] { ++counts; });
    return StepUntil(game->t, [this] { return counts >= 2; });
  }
  /// Steps frames for `seconds` of frame time, letting replies arrive meanwhile.
  void Wait(double seconds) {
    const double until = game->t.ctx().time.realtimeSinceStartup + seconds;
    while (game->t.ctx().time.realtimeSinceStartup < until) {
      game->t.step();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }
  std::string Message(const std::vector<std::string>& args) {
    std::vector<std::string> all = {"admin", "message", "create", "--title", "Sorry", "--content", "For the outage"};
    all.insert(all.end(), args.begin(), args.end());
    return server.Admin(all);
  }
  bool Fetch() {
    bool done = false;
    inbox().FetchInboxFromServer([&] { done = true; }, [] {});
    return StepUntil(game->t, [&] { return done; });
  }

  int counts = 0;
};

}  // namespace nembrix::testing
