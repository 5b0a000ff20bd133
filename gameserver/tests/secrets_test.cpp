// The PostgreSQL connection string may hold a password: the server takes it only from
// its environment or settings file, and never prints it, even when it cannot use it.
#include <gtest/gtest.h>

#include "server_process.hpp"

namespace gameserver {
namespace {

TEST(Secrets, ThePasswordStaysOutOfArgvAndStderr) {
  const struct {
    const char* name;
    std::vector<std::string> args;
    std::map<std::string, std::string> env;
    int exitCode;
    const char* says;
  } cases[] = {
      {"as a flag", {"serve", "--storage", "postgresql", "--postgres-url", "host=db password=hunter2"}, {}, 2,
       "NEMBRIX_SERVER_POSTGRES_URL"},
      {"unparsable", {"serve", "--storage", "postgresql"},
       {{"NEMBRIX_SERVER_POSTGRES_URL", "host=db password=hunter2 'unclosed"}}, 1, "not a valid"},
      {"unparsable, admin", {"admin", "profile", "list", "--storage", "postgresql"},
       {{"NEMBRIX_SERVER_POSTGRES_URL", "password=hunter2 nonsense"}}, 1, "not a valid"},
  };
  for (const auto& c : cases) {
    std::string out, errors;
    EXPECT_EQ(run_server_command(c.args, c.env, out, &errors), c.exitCode) << c.name << ": " << errors;
    EXPECT_EQ(errors.find("hunter2"), std::string::npos) << c.name << ": " << errors;
    EXPECT_EQ(out.find("hunter2"), std::string::npos) << c.name;
    EXPECT_NE(errors.find(c.says), std::string::npos) << c.name << ": " << errors;
  }
}

}  // namespace
}  // namespace gameserver
