// The profile client's country lookup: a GET of the geolocation service with
// its token, outside the request queue.

#include <gtest/gtest.h>

#include <mutex>

#include "game/server/xeo_server_api.h"
#include "tests/support/log_capture.h"
#include "tests/support/loopback_server.h"

namespace nembrix::testing {
namespace {

using game::WebRequestM;
using game::XEOClientExample::XEOServer::XEOServerApi;

// The handler runs on the loopback server's thread, so the token and method it records are guarded
// by the mutex, both there and in the final checks. The reply body is compared byte for byte with
// what the service sent, which is how the test shows that the client passes it on without parsing
// it.
TEST(CountryLookup, TheServiceIsAskedWithItsTokenAndTheReplyGoesToTheCallbackUnread) {
  std::mutex mutex;
  std::string token, method;
  LoopbackServer service;
  service.server().Get("/", [&](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(mutex);
    token = req.get_param_value("token");
    method = req.method;
    res.set_content(R"({"country":"VN"})", "application/json");
  });
  service.Start();
  TestApp t({.settings = {"country_lookup.host=" + service.url(""), "country_lookup.token=0123456789abcd"}});
  XEOServerApi& client = XEOServerApi::Ins(t.ctx());
  t.step();

  auto request = std::make_shared<WebRequestM>();
  bool succeeded = false;
  request->callbackSuccess = [&succeeded] { succeeded = true; };
  LogCapture log;
  client.SendGetCountryCode(request);
  // Checked before any further step, so the client has to mark itself busy inside the send call
  // and not when the reply arrives.
  EXPECT_TRUE(client.busy()) << "queued requests wait while the lookup runs";
  ASSERT_TRUE(StepUntil(t, [&] { return succeeded; }));
  EXPECT_EQ(request->jsonResponse, R"({"country":"VN"})");
  EXPECT_TRUE(log.Has({"Response: {\"country\":\"VN\"}"}));
  std::lock_guard lock(mutex);
  EXPECT_EQ(token, "0123456789abcd");
  EXPECT_EQ(method, "GET");
}

// No host is configured, so there is nothing to ask. The request still has to end through its
// error callback, and busy must be false afterwards, or requests waiting in the queue would stay
// blocked.
TEST(CountryLookup, WithoutAHostTheErrorCallbackRuns) {
  TestApp t;
  XEOServerApi& client = XEOServerApi::Ins(t.ctx());
  t.step();
  auto request = std::make_shared<WebRequestM>();
  bool failed = false;
  request->callbackError = [&failed] { failed = true; };
  client.SendGetCountryCode(request);
  ASSERT_TRUE(StepUntil(t, [&] { return failed; }));
  EXPECT_FALSE(client.busy());
}

}  // namespace
}  // namespace nembrix::testing
