// Group commit: a write is answered only once the transaction holding it committed and
// a later sync made it durable; writes queued behind a commit share the next one; commits
// go on while a sync runs; a failing write, commit or sync fails exactly the writes it should.
#include "group_commit.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace gameserver {
namespace {

// A connection that records what was committed and synced; a commit or a sync can be
// held back or made to fail.
class FakeConnection {
 public:
  struct Log {
    std::mutex mutex;
    std::vector<std::vector<int>> committed;  // the writes of each committed transaction
    std::condition_variable changed;
    int commitsAllowed = 1 << 30;  // commits beyond this many wait
    int commitsStarted = 0;
    int commitsWaiting = 0;
    bool failCommits = false;
    std::size_t durable = 0;  // the first this many committed transactions are synced
    bool holdSyncs = false;
    int syncing = 0;  // syncs under way
    bool failSyncs = false;
  };

  explicit FakeConnection(Log& log) : log_(log) {}

  void begin() { open_.clear(); }
  void savepoint() { pendingWrite_.clear(); }
  void release() { open_.insert(open_.end(), pendingWrite_.begin(), pendingWrite_.end()); }
  void rollbackToSavepoint() { pendingWrite_.clear(); }
  void rollback() { open_.clear(); }
  void commit() {
    std::unique_lock lock(log_.mutex);
    const int mine = log_.commitsStarted++;
    ++log_.commitsWaiting;
    log_.changed.notify_all();
    log_.changed.wait(lock, [&] { return mine < log_.commitsAllowed; });
    --log_.commitsWaiting;
    if (log_.failCommits) throw std::runtime_error("disk full");
    log_.committed.push_back(open_);
    log_.changed.notify_all();
  }
  // A write of `id` to the open transaction.
  void write(int id) { pendingWrite_.push_back(id); }

  // Syncs what was committed before the call; held while holdSyncs.
  static void sync(Log& log) {
    std::unique_lock lock(log.mutex);
    const std::size_t committed = log.committed.size();
    ++log.syncing;
    log.changed.notify_all();
    log.changed.wait(lock, [&] { return !log.holdSyncs; });
    --log.syncing;
    if (log.failSyncs) throw std::runtime_error("disk gone");
    log.durable = std::max(log.durable, committed);
  }

  // Whether `id` is in a committed transaction that a sync has made durable.
  bool isCommitted(int id) {
    std::lock_guard lock(log_.mutex);
    for (std::size_t tx = 0; tx < log_.durable; ++tx)
      for (int w : log_.committed[tx])
        if (w == id) return true;
    return false;
  }

 private:
  Log& log_;
  std::vector<int> open_, pendingWrite_;
};

class GroupCommitTest : public ::testing::Test {
 protected:
  // Lets only the first `n` commits through, so writes pile up behind them.
  void allowCommits(int n) {
    std::lock_guard lock(log_.mutex);
    log_.commitsAllowed = n;
    log_.changed.notify_all();
  }
  void releaseCommits() { allowCommits(1 << 30); }
  // Waits until a commit beyond the allowed ones is held back.
  void waitForAHeldCommit() {
    std::unique_lock lock(log_.mutex);
    log_.changed.wait(lock, [&] { return log_.commitsWaiting > 0 && log_.commitsStarted > log_.commitsAllowed; });
  }

  // Starts `n` writers with ids first..first+n-1; each records whether run() threw.
  void startWriters(int first, int n, std::function<void(FakeConnection&, int)> write = {}) {
    for (int id = first; id < first + n; ++id) {
      threads_.emplace_back([this, id, write] {
        FakeConnection mine(log_);
        try {
          commits_.run([&](FakeConnection& c) {
            if (write) write(c, id);
            else c.write(id);
          });
          // Acknowledged: it must already be in a committed transaction.
          if (!mine.isCommitted(id)) ackedUncommitted_ = true;
          ++acked_;
        } catch (const std::exception&) {
          ++failed_;
        }
      });
    }
  }
  void joinWriters() {
    for (auto& t : threads_) t.join();
    threads_.clear();
  }

  // A settle for a submitted write that notes `id` when it succeeded, and whether it
  // came before a sync covered the write; one that fails after noting it, when `thenThrow`.
  GroupCommit<FakeConnection>::Settle noteSettled(int id, bool thenThrow = false) {
    return [this, id, thenThrow](std::exception_ptr error) {
      std::lock_guard lock(settledMutex_);
      if (!error) {
        settled_.push_back(id);
        if (!FakeConnection(log_).isCommitted(id)) settledBeforeSynced_ = true;
      }
      settledChanged_.notify_all();
      if (thenThrow) throw std::runtime_error("the answer could not be sent");
    };
  }
  void TearDown() override { EXPECT_FALSE(settledBeforeSynced_) << "a write was answered before it was durable"; }
  std::vector<int> settledSoFar() {
    std::lock_guard lock(settledMutex_);
    return settled_;
  }
  void waitUntilSettled(std::size_t n) {
    std::unique_lock lock(settledMutex_);
    settledChanged_.wait(lock, [&] { return settled_.size() >= n; });
  }

  void holdSyncs(bool hold) {
    std::lock_guard lock(log_.mutex);
    log_.holdSyncs = hold;
    log_.changed.notify_all();
  }
  // Whether `syncs` held syncs are under way, after at least `commits` commits, within 10 s.
  bool heldSyncs(int syncs, std::size_t commits) {
    std::unique_lock lock(log_.mutex);
    return log_.changed.wait_for(lock, std::chrono::seconds(10),
                                 [&] { return log_.syncing >= syncs && log_.committed.size() >= commits; });
  }

  FakeConnection::Log log_;
  GroupCommit<FakeConnection> commits_{std::make_unique<FakeConnection>(log_), [this] { FakeConnection::sync(log_); }};
  std::vector<std::thread> threads_;
  std::atomic<int> acked_{0}, failed_{0};
  std::atomic<bool> ackedUncommitted_{false};
  std::mutex settledMutex_;
  std::condition_variable settledChanged_;
  std::vector<int> settled_;
  bool settledBeforeSynced_ = false;
};

TEST_F(GroupCommitTest, WritesQueuedBehindACommitShareTheNextAndAreAnsweredAfterIt) {
  allowCommits(0);
  startWriters(0, 1);
  waitForAHeldCommit();  // writer 0 is committing, alone
  startWriters(1, 5);    // these queue behind it
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(acked_, 0) << "answered before its commit";
  allowCommits(1);
  waitForAHeldCommit();  // the queued writes are committing
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(acked_, 1) << "answered before its commit";
  releaseCommits();
  joinWriters();

  EXPECT_EQ(acked_, 6);
  EXPECT_FALSE(ackedUncommitted_);
  std::size_t writes = 0;
  for (const auto& tx : log_.committed) writes += tx.size();
  EXPECT_EQ(writes, 6u);
  EXPECT_LT(log_.committed.size(), 6u) << "queued writes were committed one by one";
}

// A write that arrives while the batch's statements still run joins that batch: the
// commit has not begun, so it costs no sync of its own, and it is still settled only
// after the commit that holds it.
TEST_F(GroupCommitTest, AWriteArrivingWhileTheBatchRunsJoinsItsCommit) {
  allowCommits(0);
  commits_.submit(
      [&](FakeConnection& c) {
        c.write(0);
        commits_.submit([](FakeConnection& late) { late.write(1); }, noteSettled(1));
      },
      noteSettled(0));
  waitForAHeldCommit();
  EXPECT_TRUE(settledSoFar().empty()) << "settled before its commit";
  releaseCommits();
  commits_.run([](FakeConnection& c) { c.write(2); });  // a commit of its own, after theirs
  // Another syncer may settle that one first: the two are waited for, not assumed done.
  waitUntilSettled(2);
  EXPECT_EQ(settledSoFar(), (std::vector<int>{0, 1}));
  ASSERT_EQ(log_.committed.size(), 2u);
  EXPECT_EQ(log_.committed[0], (std::vector<int>{0, 1}));
}

TEST_F(GroupCommitTest, AFailingWriteFailsAloneAndLeavesNothingBehind) {
  allowCommits(0);
  startWriters(0, 1);
  waitForAHeldCommit();
  startWriters(1, 4, [](FakeConnection& c, int id) {
    c.write(id);  // written, then refused: must be rolled back
    if (id == 2) throw std::runtime_error("constraint");
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  releaseCommits();
  joinWriters();

  EXPECT_EQ(failed_, 1);
  EXPECT_EQ(acked_, 4);
  FakeConnection probe(log_);
  EXPECT_FALSE(probe.isCommitted(2));
  for (int id : {0, 1, 3, 4}) EXPECT_TRUE(probe.isCommitted(id)) << id;
}

TEST_F(GroupCommitTest, ASubmittedWriteIsSettledAfterItsCommitAndAFailingSettleStopsNothing) {
  allowCommits(0);
  for (int id : {0, 1}) commits_.submit([id](FakeConnection& c) { c.write(id); }, noteSettled(id, id == 0));
  waitForAHeldCommit();
  EXPECT_TRUE(settledSoFar().empty()) << "settled before its commit";
  releaseCommits();
  waitUntilSettled(2);
  commits_.run([](FakeConnection& c) { c.write(2); });  // the committer still runs
  EXPECT_TRUE(FakeConnection(log_).isCommitted(2));
}

TEST_F(GroupCommitTest, AFailedCommitFailsEveryWriteInIt) {
  log_.failCommits = true;
  startWriters(0, 6);
  joinWriters();
  EXPECT_EQ(failed_, 6);
  EXPECT_EQ(acked_, 0);
  EXPECT_TRUE(log_.committed.empty());
}

// While one sync is on its way to disk the next transaction commits, and its own sync
// starts beside the first instead of after it; neither write is answered before its sync.
TEST_F(GroupCommitTest, CommitsGoOnWhileASyncRunsAndTheirSyncStartsAtOnce) {
  holdSyncs(true);
  commits_.submit([](FakeConnection& c) { c.write(0); }, noteSettled(0));
  ASSERT_TRUE(heldSyncs(1, 1));
  commits_.submit([](FakeConnection& c) { c.write(1); }, noteSettled(1));
  EXPECT_TRUE(heldSyncs(2, 2)) << "the second commit's sync waited for the first";
  EXPECT_TRUE(settledSoFar().empty()) << "settled before its sync";
  holdSyncs(false);
  waitUntilSettled(2);
  auto settled = settledSoFar();
  std::sort(settled.begin(), settled.end());
  EXPECT_EQ(settled, (std::vector<int>{0, 1}));
}

TEST_F(GroupCommitTest, AFailedSyncFailsTheWritesItCoveredAndTheNextSyncServesAgain) {
  log_.failSyncs = true;
  startWriters(0, 3);
  joinWriters();
  EXPECT_EQ(failed_, 3);
  {
    std::lock_guard lock(log_.mutex);
    log_.failSyncs = false;
  }
  startWriters(3, 2);
  joinWriters();
  EXPECT_EQ(acked_, 2);
  EXPECT_FALSE(ackedUncommitted_);
}

}  // namespace
}  // namespace gameserver
