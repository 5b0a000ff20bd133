// The operator commands, on the database directly.
#include <sstream>

#include "admin_commands.hpp"
#include "server_process.hpp"
#include "test_backups.hpp"
#include "test_server.hpp"

namespace gameserver {
namespace {

// Runs the operator commands in the test's own process, on the storage the test server answers
// from, so that what a command writes can be read back as a player and the other way round.
class Admin : public ServerTest {
 protected:
  int admin(std::vector<std::string> args) {
    // Emptied before each run, so the checks see the last command's output alone. Anything needed
    // from an earlier command has to be copied out before the next call.
    out.str("");
    err.str("");
    return run_admin(args, *storage_, out, err);
  }
  std::ostringstream out, err;
};

TEST_P(Admin, CreatedMessagesReachTheirPlayers) {
  const Player alice = gn("alice-device");
  const Player bob = gn("bob-device");
  // Rewards are given both by name and by number ("5:2"). The 6000 coins are more than a global
  // message may carry, which shows that the cap does not hold for a message to one player.
  ASSERT_EQ(admin({"message", "create", "--to", alice.id, "--title", "Sorry", "--content", "For the outage",
                   "--from", "Team", "--reward", "COIN:6000", "--reward", "5:2", "--reward", "NOADS:1"}),
            0)
      << err.str();
  // The create command prints the new message's key on its first line; the same text must come
  // back to the player as `_id`.
  const std::string personal = out.str().substr(0, out.str().find('\n'));
  ASSERT_EQ(admin({"message", "create", "--global", "--title", "Weekend", "--reward", "Lighting:3"}), 0) << err.str();

  const json mine = inbox("fetchRecvInbox", alice);
  ASSERT_EQ(mine["data"]["arr"].size(), 1u);
  const json& m = mine["data"]["arr"][0];
  EXPECT_EQ(m["_id"], personal);
  EXPECT_EQ(m["title"], "Sorry");
  EXPECT_EQ(m["content"], "For the outage");
  EXPECT_EQ(m["name"], "Team");
  // The two arrays run in parallel and keep the order of the options: type 7 with 6000, type 5
  // with 2, type 16 with 1.
  EXPECT_EQ(m["itsT"], json::array({7, 5, 16}));
  EXPECT_EQ(m["itsA"], json::array({6000, 2, 1}));
  EXPECT_TRUE(inbox("fetchRecvInbox", bob)["data"]["arr"].empty());
  EXPECT_EQ(inbox("fetchGlbInbox", bob)["data"]["arr"][0]["itsT"], json::array({12}));
}

// A platform id is whatever a client sent: on the operator's terminal it must not move the
// cursor, recolour the screen or forge a line.
TEST_P(Admin, ShowsStoredTextWithItsControlCharactersEscaped) {
  // Control bytes come out as \x and two hex digits. A backslash that was sent is doubled, so
  // typed text that looks like an escape cannot be mistaken for one, while printable UTF-8 passes
  // unchanged. The bytes c2 9b are the UTF-8 form of a single control character, which a check for
  // bytes below 0x20 would miss. That literal is split because a hex escape would otherwise take
  // in the digits 31.
  const struct {
    std::string sent;
    std::string shown;
  } cases[] = {
      {"\x1b[2Jcleared", "\\x1b[2Jcleared"},
      {"a\n  platform id: forged", "a\\x0a  platform id: forged"},
      {"bell\x07\x7f\r", "bell\\x07\\x7f\\x0d"},
      {"c1 \xc2\x9b" "31m", "c1 \\xc2\\x9b31m"},
      {"back\\x1b", "back\\\\x1b"},
      {"caf\xc3\xa9 \xe2\x9c\x93", "caf\xc3\xa9 \xe2\x9c\x93"},
  };
  for (const auto& c : cases) {
    const Player p = gn(c.sent);
    ASSERT_FALSE(p.id.empty()) << c.shown;
    ASSERT_EQ(admin({"profile", "show", p.id}), 0) << err.str();
    // The line break is part of the search, so the stored text must end its line exactly where the
    // expected form does.
    EXPECT_NE(out.str().find("  platform id: " + c.shown + "\n"), std::string::npos) << out.str();
  }
  ASSERT_EQ(admin({"profile", "list"}), 0) << err.str();
  // The list shows the profiles of all cases together, so it is searched for the raw bytes that
  // none of them may leave behind.
  EXPECT_EQ(out.str().find('\x1b'), std::string::npos);
  EXPECT_EQ(out.str().find("\xc2\x9b"), std::string::npos);
  EXPECT_EQ(out.str().find("\n  platform id: forged"), std::string::npos);

  ASSERT_EQ(admin({"message", "create", "--global", "--title", "t\x1b]0;owned\x07", "--from", "\x1b[31mTeam"}), 0)
      << err.str();
  ASSERT_EQ(admin({"message", "list"}), 0) << err.str();
  EXPECT_NE(out.str().find("  title: t\\x1b]0;owned\\x07\n"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("  from: \\x1b[31mTeam"), std::string::npos) << out.str();
}

TEST_P(Admin, RefusesMessagesTheGameWouldNotHonour) {
  const Player alice = gn("alice-device");
  // Each entry holds the options after "message create". The amount 2147483648 is one more than a
  // signed 32-bit number can hold, and 0 stands for the lower end of the range.
  const std::vector<std::vector<std::string>> refused = {
      {"--global", "--title", "t", "--reward", "LEVEL:10"},    // level jumps only for one player
      {"--global", "--title", "t", "--reward", "NOADS:1"},
      {"--global", "--title", "t", "--reward", "COIN:5001"},  // over the game's global cap
      {"--to", alice.id, "--title", "t", "--reward", "TICKET:1"},
      {"--to", alice.id, "--title", "t", "--reward", "99:1"},
      {"--to", alice.id, "--title", "t", "--reward", "COIN:0"},
      {"--to", alice.id, "--title", "t", "--reward", "COIN:2147483648"},
      {"--to", alice.id, "--title", "t", "--reward", "COIN"},
      {"--to", "123456789012", "--title", "t"},                // no such profile
      {"--to", alice.id, "--global", "--title", "t"},
      {"--to", alice.id},                                      // no title
  };
  for (const auto& options : refused) {
    std::vector<std::string> args = {"message", "create"};
    args.insert(args.end(), options.begin(), options.end());
    EXPECT_NE(admin(args), 0) << ::testing::PrintToString(options);
  }
  // The unread count takes in personal and global messages alike, so a refused command that had
  // stored its message for Alice or for everyone would show here.
  EXPECT_EQ(inbox("countNewInbox", alice)["data"]["count"], 0);
}

TEST_P(Admin, ShowsProfilesAndMessagesButNeverBackupTexts) {
  const Player alice = gn("alice-device");
  const std::string backup = make_backup(R"({"b12":5})");
  ASSERT_EQ(sg(alice, backup, 4)["stt"], "0");
  ASSERT_EQ(admin({"profile", "show", alice.id}), 0) << err.str();
  EXPECT_NE(out.str().find("alice-device"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("version 4"), std::string::npos) << out.str();
  EXPECT_EQ(out.str().find(backup), std::string::npos);
  ASSERT_EQ(admin({"profile", "list"}), 0);
  EXPECT_NE(out.str().find(alice.id), std::string::npos);
  // Neither view may give away a secret: the backup text is looked for in the single profile, the
  // token in the list.
  EXPECT_EQ(out.str().find(alice.token), std::string::npos);

  ASSERT_EQ(admin({"message", "create", "--global", "--title", "Weekend", "--reward", "COIN:10"}), 0);
  // Copied now, since the "show" command below overwrites the output.
  const std::string key = out.str().substr(0, out.str().find('\n'));
  // Claimed through the game's own endpoint, so the operator's count of 1 comes from a real claim.
  ASSERT_EQ(inbox("claimInbox", alice, {{"_id", key}, {"glb", true}})["status"], 0);
  ASSERT_EQ(admin({"message", "show", key}), 0);
  EXPECT_NE(out.str().find("claimed by 1"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("COIN 10"), std::string::npos) << out.str();
  EXPECT_NE(admin({"message", "show", "424242"}), 0);
}

INSTANTIATE_TEST_SUITE_P(Backends, Admin, ::testing::ValuesIn(kBackends), backend_name);

// Goes through the server program's command line instead of run_admin, to check how the database
// is chosen: first by the --sqlite-path option, then by NEMBRIX_SERVER_SQLITE_PATH alone.
TEST(AdminProgram, WorksOnTheDatabaseNamedByTheSettings) {
  std::string skip;
  const auto db = TestDatabase::create("sqlite", skip);
  const std::string path = db->settings().sqlitePath;
  {
    // The scope closes this storage before the program opens the same database. The profile number
    // is fixed here so that --to can name it below.
    auto storage = db->open();
    ASSERT_TRUE(storage->profileFor("device", 111111111111, 0).has_value());
  }
  std::string out;
  EXPECT_EQ(run_server_command({"admin", "message", "create", "--sqlite-path", path, "--to", "111111111111",
                                "--title", "Hi", "--reward", "KEY:1"},
                               {}, out),
            0);
  // Emptied so that the title found next can only come from the list.
  out.clear();
  EXPECT_EQ(run_server_command({"admin", "message", "list"}, {{"NEMBRIX_SERVER_SQLITE_PATH", path}}, out), 0);
  EXPECT_NE(out.find("title: Hi"), std::string::npos) << out;
  EXPECT_EQ(run_server_command({"admin", "nonsense", "--sqlite-path", path}, {}, out), 2);
}

}  // namespace
}  // namespace gameserver
