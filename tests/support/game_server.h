#pragma once
// The real nembrix-server on a free loopback port, with a fresh database, and
// a plain client that speaks its profile protocol (to set up a server copy or
// look at what the game stored).

#include <httplib.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gameserver/tests/server_process.hpp"
#include "tests/support/test_app.h"

namespace nembrix::testing {

class GameServer {
 public:
  explicit GameServer(std::vector<std::string> flags = {}) {
    flags.insert(flags.end(), {"--sqlite-path", database()});
    process_ = std::make_unique<gameserver::ServerProcess>(flags, std::map<std::string, std::string>{});
  }

  std::string host() const { return "http://127.0.0.1:" + std::to_string(process_->port()); }
  /// The game's settings pointing its profile and plug-in clients here.
  std::vector<std::string> HostSettings() const {
    // Test frames step time far faster than the clock on the wall: a generous time-out keeps
    // a busy machine's slow answers from counting as lost.
    return {"game_server.profile_host=" + host(), "game_server.plugin_host=" + host(),
            "game_server.request_timeout=60"};
  }

  /// Runs an operator command ("admin", ...) on this server's database; its output.
  std::string Admin(std::vector<std::string> args) const {
    args.insert(args.end(), {"--sqlite-path", database()});
    std::string out;
    if (gameserver::run_server_command(args, {}, out) != 0) return {};
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
  }

  /// Posts one profile command; the reply as JSON (null when there is none).
  nlohmann::json Profile(const nlohmann::json& body) const { return Post("/drovan/res", body); }
  /// Posts one plug-in (inbox) command.
  nlohmann::json Plugin(const nlohmann::json& body) const { return Post("/xeo/api/res", body); }

  /// A profile id and a token of its own for the platform id.
  struct Account {
    std::string nId;
    std::string tk;
  };
  Account Gen(const std::string& platformId) const {
    const nlohmann::json reply = Profile({{"cmd", "gn"}, {"id", platformId}});
    return {reply["d"]["nId"].get<std::string>(), reply["d"]["tk"].get<std::string>()};
  }
  /// The stored backup, {"stt":...,"d":{"d":...,"vrs":...}}.
  nlohmann::json Load(const Account& a) const { return Profile({{"cmd", "lg"}, {"id", a.nId}, {"tk", a.tk}}); }
  /// Stores a backup text under a version; the status text.
  std::string Save(const Account& a, const std::string& backup, std::int64_t version) const {
    const nlohmann::json reply = Profile(
        {{"cmd", "sg"}, {"id", a.nId}, {"d", backup}, {"pl", 0}, {"aV", 9}, {"vrs", version}, {"tk", a.tk}});
    return reply.is_object() ? reply.value("stt", std::string()) : std::string();
  }

 private:
  nlohmann::json Post(const char* path, const nlohmann::json& body) const {
    httplib::Client client("127.0.0.1", process_->port());
    const auto res = client.Post(path, body.dump(), "application/json");
    if (!res) return nullptr;
    return nlohmann::json::parse(res->body, nullptr, false);
  }
  std::string database() const { return (dir_.path() / "server.db").string(); }

  TempDir dir_;
  std::unique_ptr<gameserver::ServerProcess> process_;
};

}  // namespace nembrix::testing
