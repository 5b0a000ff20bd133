// "gn" hands a token to whoever names a platform id: it is limited per id and per
// address, and a flood of it cannot push out the tokens a player's client is using.
// A "gn" that presents the player's token renews it, whatever the limits.
#include <functional>
#include <thread>

#include "test_backups.hpp"
#include "test_server.hpp"
#include "token.hpp"

namespace gameserver {
namespace {

class Gn : public StorageTest {
 protected:
  std::unique_ptr<Endpoints> endpoints(GnLimits limits) {
    return std::make_unique<Endpoints>(*storage_, TokenRules{3, 4}, BackupLimits{}, limits);
  }

  static json call(Endpoints& e, const json& body, const std::string& address = "10.0.0.1") {
    const Reply reply = body.contains("cmd") ? e.profile("application/json", body.dump(), address)
                                             : e.inbox("application/json", body.dump());
    json out = json::parse(reply.body, nullptr, false);
    out["http"] = reply.httpStatus;
    return out;
  }
  static Player gn(Endpoints& e, const std::string& id, const std::string& address = "10.0.0.1") {
    const json reply = call(e, {{"cmd", "gn"}, {"id", id}}, address);
    if (!reply.contains("d")) return {};
    return {reply["d"]["nId"], reply["d"]["tk"]};
  }
  static std::string lg(Endpoints& e, const Player& p) {
    return call(e, {{"cmd", "lg"}, {"id", p.id}, {"tk", p.token}})["stt"];
  }
};

TEST_P(Gn, IsLimitedPerIdAndPerAddress) {
  auto e = endpoints({3, 5});
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(gn(*e, "device-a").id.empty()) << i;
  const json refused = call(*e, {{"cmd", "gn"}, {"id", "device-a"}});
  EXPECT_EQ(refused["http"], 429);
  EXPECT_EQ(refused["stt"], "11");
  // Every attempt counts for the address, the refused one too: one is left, whatever the id.
  EXPECT_FALSE(gn(*e, "device-b").id.empty());
  EXPECT_EQ(call(*e, {{"cmd", "gn"}, {"id", "device-c"}})["http"], 429);
  // Elsewhere, a fresh id is served; the limited one stays limited.
  EXPECT_FALSE(gn(*e, "device-c", "10.0.0.2").id.empty());
  EXPECT_EQ(call(*e, {{"cmd", "gn"}, {"id", "device-a"}}, "10.0.0.2")["http"], 429);
}

TEST_P(Gn, AFloodKeepsTheTokensInUse) {
  auto e = endpoints({1000, 1000});
  const Player player = gn(*e, "device");
  ASSERT_EQ(lg(*e, player), "0");  // now in use
  const Player other = gn(*e, "device");
  ASSERT_EQ(lg(*e, other), "0");  // a second device, in use too

  std::vector<Player> flood;
  for (int i = 0; i < 10; ++i) flood.push_back(gn(*e, "device"));
  EXPECT_EQ(lg(*e, player), "0") << "a token in use was pushed out";
  EXPECT_EQ(lg(*e, other), "0");
  EXPECT_EQ(lg(*e, flood.front()), "2") << "old unused tokens go";

  // Each gn+lg round of someone who knows the id signs in one more device; none of them
  // pushes out a device already signed in. Past the cap of devices a fresh sign-in is
  // refused instead.
  const Player third = gn(*e, "device");
  ASSERT_EQ(lg(*e, third), "0");
  const Player fourth = gn(*e, "device");
  ASSERT_EQ(lg(*e, fourth), "0");
  const json refused = call(*e, {{"cmd", "gn"}, {"id", "device"}});
  EXPECT_EQ(refused["http"], 429) << "a fifth device";
  EXPECT_EQ(refused["stt"], "11");
  for (const Player& kept : {player, other, third, fourth}) EXPECT_EQ(lg(*e, kept), "0");
}

// Someone who knows the player's platform id spends its whole "gn" budget from another
// address: the player's own client, presenting its token, still renews, and keeps both
// its token in use and the fresh one.
TEST_P(Gn, ARenewalWithTheTokenIsServedWhateverOthersSpent) {
  auto e = endpoints({3, 1000});
  const Player player = gn(*e, "device", "10.0.0.1");
  ASSERT_EQ(lg(*e, player), "0");
  for (int i = 0; i < 10; ++i) {
    const Player other = gn(*e, "device", "10.9.9.9");
    if (!other.token.empty()) lg(*e, other);
  }
  ASSERT_EQ(call(*e, {{"cmd", "gn"}, {"id", "device"}}, "10.9.9.9")["http"], 429) << "the id's budget is spent";
  ASSERT_EQ(call(*e, {{"cmd", "gn"}, {"id", "device"}, {"tk", "0123"}}, "10.9.9.9")["http"], 429)
      << "a token that is not the profile's is no renewal";

  Player held = player;
  for (int round = 0; round < 5; ++round) {
    const json renewed = call(*e, {{"cmd", "gn"}, {"id", "device"}, {"tk", held.token}}, "10.0.0.1");
    ASSERT_EQ(renewed["http"], 200) << round;
    ASSERT_EQ(renewed["stt"], "0");
    ASSERT_EQ(renewed["d"]["nId"], player.id);
    const Player fresh{player.id, renewed["d"]["tk"]};
    EXPECT_EQ(lg(*e, held), "0") << "the token in use stays valid, round " << round;
    EXPECT_EQ(lg(*e, fresh), "0") << round;
    held = fresh;
  }
  EXPECT_NE(call(*e, {{"cmd", "gn"}, {"id", "device-b"}, {"tk", player.token}})["d"]["nId"], player.id)
      << "a token renews only its own profile's id";
}

// A renewal keeps only its own device's newest few tokens, and touches no other device's.
TEST_P(Gn, ARenewalPrunesOnlyItsOwnDevice) {
  auto e = endpoints({1000, 1000});
  const Player first = gn(*e, "device");
  ASSERT_EQ(lg(*e, first), "0");
  const Player second = gn(*e, "device");
  ASSERT_EQ(lg(*e, second), "0");
  std::vector<std::string> chain{first.token};
  for (int i = 0; i < 4; ++i)
    chain.push_back(call(*e, {{"cmd", "gn"}, {"id", "device"}, {"tk", chain.back()}})["d"]["tk"]);
  EXPECT_EQ(lg(*e, {first.id, chain[0]}), "2") << "the device keeps its three newest";
  EXPECT_EQ(lg(*e, {first.id, chain[1]}), "2");
  for (std::size_t i = 2; i < chain.size(); ++i) EXPECT_EQ(lg(*e, {first.id, chain[i]}), "0") << i;
  EXPECT_EQ(lg(*e, second), "0") << "another device's token";
}

// Every command a token guards marks it in use, so the "gn" flood above cannot push it out.
TEST_P(Gn, EveryGuardedCommandMarksItsTokenInUse) {
  const struct {
    const char* name;
    std::function<bool(Storage&, ProfileNumber, const std::string&)> run;  // true when authorized
  } commands[] = {
      {"load", [](Storage& s, ProfileNumber p, const std::string& h) { return s.loadBackup(p, h, 1).authorized; }},
      {"save", [](Storage& s, ProfileNumber p, const std::string& h) {
         return s.saveBackup(h, BackupWrite{p, "data", 1, 0, 0, 1}).authorized;
       }},
      {"personal", [](Storage& s, ProfileNumber p, const std::string& h) { return s.messagesFor(p, h, 1, false).authorized; }},
      {"global", [](Storage& s, ProfileNumber p, const std::string& h) { return s.messagesFor(p, h, 1, true).authorized; }},
      {"unread", [](Storage& s, ProfileNumber p, const std::string& h) { return s.countUnread(p, h, 1).authorized; }},
      {"visible", [](Storage& s, ProfileNumber p, const std::string& h) { return s.visibleMessage(p, h, 1, 1).authorized; }},
  };
  for (const auto& command : commands) {
    SCOPED_TRACE(command.name);
    const auto profile = storage_->profileFor(command.name, random_profile_number(), 0);
    ASSERT_TRUE(profile);
    const std::string held = token_hash(std::string("held-") + command.name);
    storage_->addTokenHash(*profile, held, {1}, 0);
    ASSERT_TRUE(command.run(*storage_, *profile, held));
    EXPECT_FALSE(command.run(*storage_, *profile, token_hash("not issued")));
    for (const char* fresh : {"fresh-1", "fresh-2"}) storage_->addTokenHash(*profile, token_hash(fresh), {1}, 0);
    EXPECT_TRUE(storage_->hasToken(*profile, held)) << "a token in use was pushed out";
    EXPECT_FALSE(storage_->hasToken(*profile, token_hash("fresh-1"))) << "an unused token stayed";
  }
}

TEST_P(Gn, IdsPastTheirCapAreRefused) {
  auto e = endpoints({1000, 1000});
  const Player p = gn(*e, std::string(kMaxIdBytes, 'a'));
  EXPECT_FALSE(p.id.empty()) << "an id of the cap itself is taken";
  const struct {
    const char* name;
    json body;
  } cases[] = {
      {"gn id", {{"cmd", "gn"}, {"id", std::string(kMaxIdBytes + 1, 'a')}}},
      {"lg id", {{"cmd", "lg"}, {"id", std::string(kMaxIdBytes + 1, '1')}, {"tk", p.token}}},
      {"inbox id", {{"command", "countNewInbox"}, {"pjId", 7}, {"id", std::string(kMaxIdBytes + 1, '1')}, {"tk", p.token}}},
      {"message key",
       {{"command", "readInbox"}, {"pjId", 7}, {"id", p.id}, {"tk", p.token}, {"_id", std::string(kMaxIdBytes + 1, '1')},
        {"glb", false}}},
  };
  for (const auto& c : cases) {
    const json reply = call(*e, c.body);
    EXPECT_EQ(reply["http"], 200) << c.name;
    EXPECT_EQ(reply.contains("stt") ? reply["stt"] : json(std::to_string(reply["status"].get<int>())), "1") << c.name;
  }
  EXPECT_EQ(storage_->listProfiles(10).size(), 1u);
}

// Stored hashes are plain SHA-256 in hex, so databases written before keep working,
// whichever thread hashes and however often it has hashed before.
TEST(TokenHash, IsSha256InHexOnEveryThread) {
  const std::string abc = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
  const std::string empty = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(token_hash("abc"), abc) << i;
    EXPECT_EQ(token_hash(""), empty) << i;
  }
  std::string other;
  std::thread([&] { other = token_hash("abc"); }).join();
  EXPECT_EQ(other, abc);
}

INSTANTIATE_TEST_SUITE_P(Backends, Gn, ::testing::ValuesIn(kBackends), backend_name);

}  // namespace
}  // namespace gameserver
