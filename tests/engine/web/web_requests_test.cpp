/*
 * Runs the web request client against an HTTP server in the same process and checks what a
 * finished request reports. The fixture registers the server's routes, starts it and borrows the
 * client from a headless app. Tests send a request and then step that app, because completions are
 * raised on the stepping thread while the route handlers run on the server's threads. Atomic
 * counters and a stop flag are what the two sides share. The last test builds its own client
 * instead, so that it can destroy it with a request still running.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "engine/core/context.h"
#include "engine/web/web_requests.h"
#include "tests/support/loopback_server.h"

namespace {

using engine::WebError;
using engine::WebRequest;
using engine::WebRequests;
using engine::WebResult;
using nembrix::testing::LoopbackServer;
using nembrix::testing::StepUntil;
using nembrix::testing::StreamReply;
using nembrix::testing::TestApp;

class WebRequestsTest : public ::testing::Test {
 protected:
  // Routes go in before the server starts, since its threads may look them up from then on. A
  // failed ASSERT in here makes gtest skip the test body, so tests use web without a null check.
  void SetUp() override {
    auto& s = peer.server();
    s.Get("/ok", [](const httplib::Request& req, httplib::Response& res) {
      res.set_header("Date", "Thu, 15 Jan 2026 10:00:00 GMT");
      // Sends a request header back as a response header, so one round trip covers both
      // directions.
      res.set_header("X-Echo", req.get_header_value("X-Token"));
      res.set_content("hello", "text/plain");
    });
    s.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
    });
    s.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("server broke", "text/plain");
    });
    s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      // Up to 300 waits of 10 ms, about 3 s: far longer than the 0.2 s time-out and the 20 ms hold
      // used below. Checking the flag on each pass lets the handler return soon after TearDown
      // sets it.
      for (int i = 0; i < 300 && !stopping; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      res.set_content("late", "text/plain");
    });
    // /sized/N and /chunked/N answer N bytes, with and without a Content-Length.
    s.Get(R"(/(sized|chunked)/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
      // The first capture picks the framing, the second the byte count: /chunked/5 streams 5 bytes
      // without a declared length.
      StreamReply(res, std::stoul(req.matches[2]), req.matches[1] == "chunked", sent);
    });
    // /hop/N redirects N times before it answers.
    s.Get(R"(/hop/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      // /hop/2 leads to /hop/1, then /hop/0, which answers: N redirects take N + 1 requests.
      const int left = std::stoi(req.matches[1]);
      if (left == 0) res.set_content("arrived", "text/plain");
      else res.set_redirect("/hop/" + std::to_string(left - 1));
    });
    s.Get("/loop", [this](const httplib::Request&, httplib::Response& res) {
      ++loopHits;
      res.set_redirect("/loop");
    });
    peer.Start();
    web = t.ctx().GetSubsystem<WebRequests>();
    ASSERT_NE(web, nullptr);
  }
  void TearDown() override {
    // Set before the server stops, so that a /slow handler still waiting ends early instead of
    // running out its 3 s.
    stopping = true;
    peer.Stop();
  }

  // Returns a value, so it can't use ASSERT: after a failed wait the test goes on with a request
  // that may not be done.
  std::shared_ptr<WebRequest> RunToEnd(engine::WebRequestDef def) {
    auto request = web->Send(std::move(def));
    EXPECT_TRUE(StepUntil(t, [&] { return request->isDone(); }));
    return request;
  }
  std::shared_ptr<WebRequest> GetToEnd(std::string url) {
    engine::WebRequestDef def;
    def.url = std::move(url);
    return RunToEnd(std::move(def));
  }

  // Handlers touch these through the captured fixture. They are declared before the server and so
  // destroyed after it.
  std::atomic<bool> stopping = false;
  std::atomic<std::size_t> sent = 0;
  std::atomic<int> loopHits = 0;
  // The client's own tests step frames while their requests wait.
  TestApp t{{.replyHold = std::chrono::milliseconds(0)}};
  LoopbackServer peer;
  // Borrowed from the app's context, not owned.
  WebRequests* web = nullptr;
};

TEST_F(WebRequestsTest, SuccessCarriesTheBodyTheCodeAndTheHeaders) {
  engine::WebRequestDef def;
  def.url = peer.url("/ok");
  def.headers = {{"X-Token", "t-1"}};
  def.timeoutSeconds = 5;
  auto request = web->Send(def);
  int completions = 0;
  // A default id matches no running thread, so the comparison below also fails if the callback
  // never ran.
  std::thread::id completedOn;
  request->completed.Add([&](engine::AsyncOperation&) {
    ++completions;
    completedOn = std::this_thread::get_id();
  });
  ASSERT_TRUE(StepUntil(t, [&] { return request->isDone(); }));
  EXPECT_EQ(request->result(), WebResult::Success);
  EXPECT_FALSE(request->failed());
  EXPECT_EQ(request->responseCode(), 200);
  EXPECT_EQ(request->body(), "hello");
  // The server sent "Date"; the lower-case lookup must find it too.
  EXPECT_EQ(request->responseHeader("date"), "Thu, 15 Jan 2026 10:00:00 GMT");
  EXPECT_EQ(request->responseHeader("X-Echo"), "t-1");
  EXPECT_EQ(request->responseHeader("X-Missing"), "");
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(completedOn, std::this_thread::get_id());
  EXPECT_EQ(web->inFlight(), 0u);
}

TEST_F(WebRequestsTest, PostSendsItsBodyAndContentType) {
  auto request = web->Post(peer.url("/echo"), R"({"a":1})", "application/json", 5);
  ASSERT_TRUE(StepUntil(t, [&] { return request->isDone(); }));
  EXPECT_EQ(request->result(), WebResult::Success);
  EXPECT_EQ(request->body(), R"(application/json|{"a":1})");
}

TEST_F(WebRequestsTest, EachFailureIsReportedAsWhatItIs) {
  // Starting and stopping a second server yields a URL whose port nothing listens on any more.
  LoopbackServer closed;
  closed.Start();
  const std::string refusedUrl = closed.url("/ok");
  closed.Stop();

  struct Case {
    const char* name;
    std::string url;
    double timeout;
    WebResult result;
    WebError kind;
    long code;
  };
  // A code of 0 means that no HTTP status arrived; only the 500 case has one to report.
  const Case cases[] = {
      {"http 500", peer.url("/fail"), 5, WebResult::ProtocolError, WebError::HttpStatus, 500},
      {"time-out", peer.url("/slow"), 0.2, WebResult::ConnectionError, WebError::TimedOut, 0},
      {"refused", refusedUrl, 5, WebResult::ConnectionError, WebError::CouldNotConnect, 0},
      {"not the web", "file:///etc/passwd", 5, WebResult::ConnectionError, WebError::Other, 0},
  };
  for (const auto& c : cases) {
    engine::WebRequestDef def;
    def.url = c.url;
    def.timeoutSeconds = c.timeout;
    auto request = RunToEnd(def);
    EXPECT_EQ(request->result(), c.result) << c.name;
    EXPECT_EQ(request->errorKind(), c.kind) << c.name;
    EXPECT_EQ(request->responseCode(), c.code) << c.name;
    EXPECT_TRUE(request->failed()) << c.name;
    EXPECT_FALSE(request->error().empty()) << c.name;
  }
}

TEST_F(WebRequestsTest, AReplyBodyPastItsCapFailsAsTooLargeAndIsNotKept) {
  constexpr std::size_t kCap = 100 * 1024;
  struct Case {
    const char* path;
    std::size_t size;
    bool refused;
  };
  // The cap is inclusive: 102400 bytes pass and 102401 fail. A chunked reply declares no length,
  // so its excess shows only as bytes arrive.
  const Case cases[] = {
      {"sized", kCap, false},
      {"sized", kCap + 1, true},
      {"chunked", kCap, false},
      {"chunked", kCap + 1, true},
  };
  for (const auto& c : cases) {
    const std::string what = std::string(c.path) + " " + std::to_string(c.size);
    engine::WebRequestDef def;
    def.url = peer.url("/" + std::string(c.path) + "/" + std::to_string(c.size));
    def.maxReplyBytes = kCap;
    auto request = RunToEnd(def);
    if (!c.refused) {
      EXPECT_EQ(request->result(), WebResult::Success) << what;
      EXPECT_EQ(request->body().size(), c.size) << what;
      continue;
    }
    EXPECT_EQ(request->result(), WebResult::ProtocolError) << what;
    EXPECT_EQ(request->errorKind(), WebError::ReplyTooLarge) << what;
    EXPECT_NE(request->error().find("too large"), std::string::npos) << request->error();
    EXPECT_TRUE(request->body().empty()) << what;
  }
}

TEST_F(WebRequestsTest, AHugeReplyIsCutOffAtTheDefaultCapWithoutReadingTheRest) {
  constexpr std::size_t kHuge = 200u * 1024 * 1024;
  for (const char* path : {"/sized/", "/chunked/"}) {
    // Zeroed so that the bound below is judged for this path alone.
    sent = 0;
    auto request = GetToEnd(peer.url(path + std::to_string(kHuge)));
    EXPECT_EQ(request->errorKind(), WebError::ReplyTooLarge) << path;
    EXPECT_LT(sent.load(), 32u * 1024 * 1024) << path << ": the client stopped taking the reply";
  }
}

// /hop/5 uses up the five redirects and its sixth request gets the answer; /hop/6 would need a
// sixth redirect.
TEST_F(WebRequestsTest, RedirectsAreFollowedFiveTimesAndALoopStopsThere) {
  auto fiveHops = GetToEnd(peer.url("/hop/5"));
  EXPECT_EQ(fiveHops->result(), WebResult::Success);
  EXPECT_EQ(fiveHops->body(), "arrived");

  auto sixHops = GetToEnd(peer.url("/hop/6"));
  EXPECT_EQ(sixHops->result(), WebResult::ProtocolError);
  EXPECT_EQ(sixHops->errorKind(), WebError::TooManyRedirects);

  auto loop = GetToEnd(peer.url("/loop"));
  EXPECT_EQ(loop->errorKind(), WebError::TooManyRedirects);
  // Each test gets a new fixture, so the count starts at 0 and must end at 6.
  EXPECT_EQ(loopHits.load(), 1 + engine::kMaxRedirects) << "the first request and five redirects";
}

// A run stepping faster than real time waits between frames: the reply is in by the next frame, and
// raised in it, never in between; a request past its hold no longer holds the run.
TEST_F(WebRequestsTest, AwaitedRepliesAreRaisedInTheNextFrame) {
  auto ok = web->Get(peer.url("/ok"), 10);
  web->AwaitReplies(std::chrono::seconds(30));
  EXPECT_FALSE(ok->isDone()) << "only a frame raises a completion";
  t.step();
  ASSERT_TRUE(ok->isDone());
  EXPECT_EQ(ok->body(), "hello");

  auto slow = web->Get(peer.url("/slow"), 10);
  // The hold ends after 20 ms, long before /slow answers, and giving up on the wait leaves the
  // request running.
  web->AwaitReplies(std::chrono::milliseconds(20));
  t.step();
  EXPECT_FALSE(slow->isDone()) << "given up on after its hold, still in flight";
  EXPECT_EQ(web->inFlight(), 1u);
}

TEST_F(WebRequestsTest, ARequestAbortedAfterItsReplyCameInCompletesOnlyAsAborted) {
  auto first = web->Get(peer.url("/ok"), 10), second = web->Get(peer.url("/ok"), 10);
  int completions = 0;
  // Whichever is raised first aborts the other, whose reply is in as well.
  first->completed.Add([&](engine::AsyncOperation&) { ++completions, second->Abort(); });
  second->completed.Add([&](engine::AsyncOperation&) { ++completions, first->Abort(); });
  // Both replies have to be in before the single step below, otherwise the abort would hit a
  // request still waiting for its reply.
  web->AwaitReplies(std::chrono::seconds(30));
  t.step();
  EXPECT_EQ(completions, 2);
  // Comparing the two flags for inequality requires exactly one aborted request, whichever was
  // raised first.
  EXPECT_NE(first->errorKind() == WebError::Aborted, second->errorKind() == WebError::Aborted) << "one of them";
  EXPECT_EQ(web->inFlight(), 0u);
}

TEST_F(WebRequestsTest, AbortEndsTheRequestAtOnceAndOnlyOnce) {
  auto request = web->Get(peer.url("/slow"), 10);
  int completions = 0;
  request->completed.Add([&](engine::AsyncOperation&) { ++completions; });
  t.step(3);
  ASSERT_FALSE(request->isDone());
  request->Abort();
  EXPECT_TRUE(request->isDone());
  EXPECT_EQ(request->result(), WebResult::ConnectionError);
  EXPECT_EQ(request->errorKind(), WebError::Aborted);
  // The second abort and the frames after it must not raise the completion again.
  request->Abort();
  t.step(3);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(web->inFlight(), 0u);
}

TEST_F(WebRequestsTest, RequestsStillRunningWhenTheGameEndsFinishAsAborted) {
  std::shared_ptr<WebRequest> request;
  {
    // The client is destroyed before its context at the closing brace, while the shared pointer
    // outside keeps the request readable.
    engine::Context ctx;
    WebRequests own(ctx);
    request = own.Get(peer.url("/slow"), 10);
    // No app steps this client, so its per-frame update is called by hand.
    own.PreUpdate();
  }
  EXPECT_TRUE(request->isDone());
  EXPECT_EQ(request->errorKind(), WebError::Aborted);
}

}  // namespace
