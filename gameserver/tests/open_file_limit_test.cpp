// The open-file limit at start: raised as far as the process may, and where it stays
// short of max-connections, max-connections lowered to it, saying so.
#include "open_file_limit.hpp"

#include <gtest/gtest.h>

namespace gameserver {
namespace {

// A process's limit, with the hard one raisable or not.
struct FakeLimit {
  // The lambdas from calls() read and replace this value, so after a run it holds the limit the
  // code under test left behind.
  OpenFileLimit now;
  bool mayRaiseHard = false;

  // Both lambdas capture this, so the FakeLimit must outlive the returned calls and must not be
  // moved elsewhere while they are in use.
  OpenFileLimitCalls calls() {
    return {[this] { return std::optional(now); },
            [this](const OpenFileLimit& wanted) {
              // A refusal leaves now untouched. Lowering the hard limit passes; raising it needs
              // mayRaiseHard, and a soft limit above the hard one fails either way.
              if (wanted.soft > wanted.hard || (wanted.hard > now.hard && !mayRaiseHard)) return false;
              now = wanted;
              return true;
            }};
  }
};

HttpOptions options(std::size_t maxConnections) {
  HttpOptions o;
  o.maxConnections = maxConnections;
  o.threads = 4;
  o.ioThreads = 2;  // 64 + 4 * 6 = 88 descriptors beside the connections
  return o;
}

TEST(OpenFileLimit, IsRaisedAsFarAsItMayAndMaxConnectionsFitsWhatItAllows) {
  const struct {
    const char* name;
    FakeLimit limit;
    std::size_t maxConnections;
    OpenFileLimit after;
    std::size_t connections;
  } cases[] = {
      {"soft raised to what is needed", {{1024, 1 << 20}}, 10'000, {10'088, 1 << 20}, 10'000},
      {"already enough", {{1 << 20, 1 << 20}}, 10'000, {1 << 20, 1 << 20}, 10'000},
      {"hard raised where it may be", {{1024, 4096}, true}, 10'000, {10'088, 10'088}, 10'000},
      {"hard kept: capped to it", {{1024, 4096}}, 10'000, {4096, 4096}, 4096 - 88},
      {"hard at the soft: capped", {{256, 256}}, 10'000, {256, 256}, 256 - 88},
      {"too few for anything", {{50, 50}}, 10'000, {50, 50}, 1},
  };
  // The loop copies each case because the table is const, while the setter has to change
  // c.limit.now.
  for (auto c : cases) {
    HttpOptions o = options(c.maxConnections);
    const auto notice = fit_connections_to_open_files(o, c.limit.calls());
    EXPECT_EQ(c.limit.now.soft, c.after.soft) << c.name;
    EXPECT_EQ(c.limit.now.hard, c.after.hard) << c.name;
    // Where the limit stays at 4096, 88 descriptors are set aside and 4008 connections remain.
    // With 50 there is nothing left after the 88, and the expected count is 1, not an unsigned 50
    // - 88 wrapped round.
    EXPECT_EQ(o.maxConnections, c.connections) << c.name;
    EXPECT_EQ(notice.has_value(), c.connections != c.maxConnections) << c.name;
    if (notice) {
      // The text names 10000 literally, so a case starting from another maxConnections would need
      // this changed.
      EXPECT_NE(notice->find("max-connections lowered from 10000 to " + std::to_string(c.connections)),
                std::string::npos)
          << *notice;
    }
  }
}

TEST(OpenFileLimit, AnUnreadableLimitChangesNothing) {
  HttpOptions o = options(10'000);
  EXPECT_FALSE(fit_connections_to_open_files(o, {[] { return std::optional<OpenFileLimit>(); },
                                                 [](const OpenFileLimit&) { return false; }}));
  EXPECT_EQ(o.maxConnections, 10'000u);
}

}  // namespace
}  // namespace gameserver
