/*
 * Plays a headless game in a scratch data directory inside `out`, its configuration URL
 * overridden, until FirebaseManager reports the fetch done or the frames run out. The manager's
 * flags then choose between an error and a dump. The inner block destroys the game before its
 * directory is removed.
 */
#include "app/remote_config_dump.h"

#include <system_error>

#include "app/game_app.h"
#include "engine/settings/setting_keys.h"
#include "engine/web/web_requests.h"
#include "game/analytics/firebase_manager.h"

namespace nembrix {
namespace {

// The start-up fetch times out on its own within seconds of game time; each
// frame waits for the server's reply, so a slow one is still heard.
constexpr int kMaxFrames = 60 * 60;

bool ConfigDone() { return game::FirebaseManager::Ins && game::FirebaseManager::Ins->is_remote_config_done; }

}  // namespace

bool DumpRemoteConfig(const std::string& url, const std::filesystem::path& assetDir, const game::ToolFolder& out,
                      std::string& error) {
  const std::optional<std::filesystem::path> dataDir = out.Inside(".remote-config-run-data", error);
  if (!dataDir) return false;
  bool written = false;
  {
    GameAppOptions options;
    options.headless = true;
    options.dataDir = *dataDir;
    options.assetDir = assetDir;
    options.startGame = true;
    options.settings.overrides = {std::string(engine::setting::kRemoteConfigUrl) + "=" + url};
    GameApp game(std::move(options));
    auto& web = *game.context().GetSubsystem<engine::WebRequests>();
    // At most 3600 frames, 60 s of game time at 1/60 s each.
    for (int frame = 0; frame < kMaxFrames && !ConfigDone(); ++frame) {
      web.AwaitReplies(engine::kReplyHold);
      game.app().Frame();
    }
    // May be null after a timeout; the branches below use it only once ConfigDone() has found it
    // set.
    game::FirebaseManager* firebase = game::FirebaseManager::Ins.get();
    if (!ConfigDone()) error = "the game's start-up did not finish";
    else if (!firebase->is_remote_config_success || firebase->is_remote_config_local)
      error = "no configuration could be fetched from " + url + "; nothing written";
    else
      written = firebase->SaveRemoteConfig(out);
    if (ConfigDone() && firebase->is_remote_config_success && !firebase->is_remote_config_local && !written)
      error = "the defaults text could not be written";
  }
  // A failed removal is ignored through `ec` and leaves the result unchanged.
  std::error_code ec;
  std::filesystem::remove_all(*dataDir, ec);
  return written;
}

}  // namespace nembrix
