// The served remote configuration dumped as the local defaults text.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "app/remote_config_dump.h"
#include "tests/support/loopback_server.h"
#include "tests/support/test_app.h"

namespace nembrix::testing {
namespace {

// Runs the config dump against a loopback server and checks what lands in a temporary folder. One
// test serves a small JSON object and compares the defaults file byte for byte; the other points
// the dump at a stopped server and expects an error and an empty folder. This helper opens in
// binary mode so that line endings reach the comparison unchanged.
std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::filesystem::path kAssets = std::filesystem::path(NEMBRIX_SOURCE_DIR) / "assets";

TEST(RemoteConfigDump, TheServedValuesBecomeTheDefaultsTextEachAsText) {
  LoopbackServer server;
  server.server().Get("/config", [](const httplib::Request&, httplib::Response& res) {
    // One number, one string that itself holds JSON, and one boolean: 7 must come out as "7" and
    // true as "true", while the inner quotes stay escaped.
    res.set_content(R"({"level_show_inter":7,"vip_config":"{\"a\":1}","watch_ads_1_heart":true})", "application/json");
  });
  server.Start();
  TempDir out;
  std::string error;
  std::optional<game::ToolFolder> folder = game::ToolFolder::Open(out.path(), error);
  ASSERT_TRUE(DumpRemoteConfig(server.url("/config"), kAssets, *folder, error)) << error;
  EXPECT_EQ(Read(out.path() / "FirebaseRemoteConfigDefault.json"),
            "{\n  \"level_show_inter\": \"7\",\n  \"vip_config\": \"{\\\"a\\\":1}\",\n"
            "  \"watch_ads_1_heart\": \"true\"\n}\n");
  // Exactly one entry may remain, so anything else the dump put in the folder must be removed
  // before it returns.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out.path()), std::filesystem::directory_iterator()), 1)
      << "the run's own data is gone";
}

TEST(RemoteConfigDump, AFailedFetchWritesNothing) {
  LoopbackServer closed;
  // Starting and then stopping the server gives a well-formed address at which the fetch fails.
  closed.Start();
  const std::string url = closed.url("/config");
  closed.Stop();
  TempDir out;
  std::string error;
  std::optional<game::ToolFolder> folder = game::ToolFolder::Open(out.path(), error);
  EXPECT_FALSE(DumpRemoteConfig(url, kAssets, *folder, error));
  EXPECT_NE(error.find("nothing written"), std::string::npos) << error;
  EXPECT_TRUE(std::filesystem::is_empty(out.path()));
}

}  // namespace
}  // namespace nembrix::testing
