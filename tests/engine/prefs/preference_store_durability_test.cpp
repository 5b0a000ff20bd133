// A process saving in a loop is killed at random moments; every reopen must
// read a value that was completely written.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "engine/core/context.h"
#include "engine/prefs/preference_store.h"
#include "tests/support/test_app.h"

namespace {

using engine::PreferenceStore;
using engine::PreferenceStoreDef;

// Value n: a 20 KB text that says n all through, so a torn write shows.
std::string ValueFor(int n) {
  const std::string unit = std::to_string(n) + ";";
  std::string s;
  while (s.size() < 20000) s += unit;
  return s;
}

int ParseValue(const std::string& s) {
  if (s.empty()) return 0;
  const int n = std::stoi(s);
  return s == ValueFor(n) ? n : -1;
}

[[noreturn]] void SaveForever(const std::filesystem::path& file, int writeFd) {
  engine::Context ctx;
  PreferenceStore store(ctx, PreferenceStoreDef{file});
  for (int n = ParseValue(store.GetString("v")) + 1;; ++n) {
    store.SetString("v", ValueFor(n));
    store.SetInt("n", n);
    if (!store.Save()) _exit(3);
    // Tell the parent this value is committed.
    if (write(writeFd, &n, sizeof n) != sizeof n) _exit(4);
  }
}

TEST(PreferenceStoreDurability, KilledWhileSavingKeepsTheLastOrTheNextValue) {
  nembrix::testing::TempDir dir;
  const auto file = dir.path() / "prefs.db";
  std::mt19937 rng(20260115);
  std::uniform_int_distribution<int> delayMicros(500, 30000);
  int lastSeen = 0;

  for (int round = 0; round < 40; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      SaveForever(file, fds[1]);
    }
    close(fds[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(rng)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process stopped by itself: " << status;

    int committed = lastSeen, n = 0;
    while (read(fds[0], &n, sizeof n) == sizeof n) committed = n;
    close(fds[0]);

    engine::Context ctx;
    PreferenceStore store(ctx, PreferenceStoreDef{file});
    ASSERT_TRUE(store.openError().empty()) << store.openError();
    const int value = ParseValue(store.GetString("v"));
    ASSERT_NE(value, -1) << "a torn value after round " << round;
    // Reported commits are durable; at most one more may have landed unreported.
    ASSERT_TRUE(value == committed || value == committed + 1) << value << " vs committed " << committed;
    // Both keys of one save land together.
    ASSERT_EQ(store.GetInt("n"), value);
    lastSeen = value;
  }
  EXPECT_GT(lastSeen, 0);
}

}  // namespace
