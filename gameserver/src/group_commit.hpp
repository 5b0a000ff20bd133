#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace gameserver {

// Writes from many threads, committed several to one transaction by a thread of its
// own, and made durable by others: while one sync is on its way to disk, the next
// transactions commit, and another syncing thread starts their sync at once, so a
// write waits for one sync, not for the rest of the one in flight and then its own.
// Writes that arrive while a commit is being made queue up for the next one; so do
// writes that arrive while a transaction's statements run, up to a cap. Each write is
// settled only after a sync that began once its transaction had committed, so an
// acknowledged write is as durable as if it had committed and synced alone. The
// syncing threads settle whole transactions themselves, so a write costs no thread
// waiting for it, and no wake-up of one.
//
// `Connection` provides begin(), commit(), rollback() for the transaction and
// savepoint(), release(), rollbackToSavepoint() around each write, so one failing
// write leaves the others of its batch standing. Its commit makes a transaction
// visible; `sync`, called on other threads beside the connection, and on several at
// once, makes durable every transaction committed before the call.
template <class Connection>
class GroupCommit {
 public:
  // One write, run on the committing thread's connection.
  using Write = std::function<void(Connection&)>;
  // Runs on a syncing thread once the write is durable (no error), or failed: with
  // the write's own error or the sync's; or on the committing thread with the commit's
  // error (then nothing of it was stored).
  using Settle = std::function<void(std::exception_ptr)>;

  // Makes durable what the connection has committed; throws if it cannot. Runs on
  // several threads at once.
  using Sync = std::function<void()>;

  GroupCommit(std::unique_ptr<Connection> connection, Sync sync)
      : connection_(std::move(connection)),
        sync_(std::move(sync)),
        committer_([this] { commitUntilStopped(); }) {
    for (int i = 0; i < kSyncers; ++i) syncers_.emplace_back([this] { syncUntilStopped(); });
  }
  // Commits and syncs what is queued, then stops.
  ~GroupCommit() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    queued_.notify_one();
    committer_.join();
    {
      std::lock_guard lock(syncMutex_);
      syncStopping_ = true;
    }
    committed_.notify_all();
    for (std::thread& syncer : syncers_) syncer.join();
  }
  GroupCommit(const GroupCommit&) = delete;
  GroupCommit& operator=(const GroupCommit&) = delete;

  // Queues `write` and returns at once.
  void submit(Write write, Settle settle) {
    bool wake;
    {
      std::lock_guard lock(mutex_);
      queue_.push_back({std::move(write), std::move(settle), nullptr});
      wake = idle_;
    }
    if (wake) queued_.notify_one();
  }

  // Runs `write` and returns once its transaction is durable; throws its error.
  void run(const Write& write) {
    std::mutex mutex;
    std::condition_variable settled;
    bool done = false;
    std::exception_ptr error;
    submit(write, [&](std::exception_ptr e) {
      // Under the lock: the waiter's state lives on its stack and goes once it may return.
      std::lock_guard lock(mutex);
      error = e;
      done = true;
      settled.notify_one();
    });
    std::unique_lock lock(mutex);
    settled.wait(lock, [&] { return done; });
    if (error) std::rethrow_exception(error);
  }

 private:
  struct Pending {
    Write write;
    Settle settle;
    std::exception_ptr error;
  };

  void commitUntilStopped() {
    std::vector<Pending> batch;
    std::unique_lock lock(mutex_);
    for (;;) {
      idle_ = true;
      queued_.wait(lock, [&] { return !queue_.empty() || stopping_; });
      idle_ = false;
      if (queue_.empty()) return;  // stopping, and nothing left to commit
      batch.swap(queue_);
      lock.unlock();
      if (commitBatch(batch)) {
        awaitSync(batch);
      } else {
        settleAll(batch);  // nothing of it was stored: no sync to wait for
      }
      batch.clear();
      lock.lock();
    }
  }

  // Whether the batch committed; each write's own error is in its Pending.
  bool commitBatch(std::vector<Pending>& batch) {
    Connection& c = *connection_;
    try {
      c.begin();
    } catch (...) {
      for (Pending& p : batch) p.error = std::current_exception();
      return false;
    }
    // By index: the batch grows with what arrives while it runs.
    for (std::size_t i = 0; i < batch.size(); ++i) {
      Pending& p = batch[i];
      try {
        c.savepoint();
        try {
          p.write(c);
          c.release();
        } catch (...) {
          p.error = std::current_exception();
          c.rollbackToSavepoint();
        }
      } catch (...) {
        // The savepoint itself failed: the transaction is unusable; fail the batch.
        failAll(batch, std::current_exception());
        return false;
      }
      if (i + 1 == batch.size()) takeArrivals(batch);
    }
    try {
      c.commit();
    } catch (...) {
      failAll(batch, std::current_exception());
      return false;
    }
    return true;
  }

  // Hands a committed batch to a syncing thread.
  void awaitSync(std::vector<Pending>& batch) {
    bool wake;
    {
      std::lock_guard lock(syncMutex_);
      std::move(batch.begin(), batch.end(), std::back_inserter(unsynced_));
      wake = syncersIdle_ > 0;
    }
    if (wake) committed_.notify_one();
  }

  void syncUntilStopped() {
    std::vector<Pending> synced;
    std::unique_lock lock(syncMutex_);
    for (;;) {
      ++syncersIdle_;
      committed_.wait(lock, [&] { return !unsynced_.empty() || syncStopping_; });
      --syncersIdle_;
      if (unsynced_.empty()) return;  // stopping, and every commit synced
      synced.swap(unsynced_);
      lock.unlock();
      try {
        sync_();
      } catch (...) {
        // Committed but perhaps not on disk: not acknowledged.
        for (Pending& p : synced) p.error = std::current_exception();
      }
      settleAll(synced);
      synced.clear();
      lock.lock();
    }
  }

  static void settleAll(std::vector<Pending>& writes) {
    for (Pending& p : writes) {
      try {
        p.settle(p.error);
      } catch (...) {
        // A settle that fails must not take its thread, and every write after it, down.
      }
    }
  }

  // Writes queued since the batch was taken join it, as long as it is not yet committing.
  void takeArrivals(std::vector<Pending>& batch) {
    std::lock_guard lock(mutex_);
    const auto room = kMostWritesInOneCommit > batch.size() ? kMostWritesInOneCommit - batch.size() : 0;
    const auto taken = queue_.begin() + static_cast<std::ptrdiff_t>(std::min(room, queue_.size()));
    std::move(queue_.begin(), taken, std::back_inserter(batch));
    queue_.erase(queue_.begin(), taken);
  }

  void failAll(std::vector<Pending>& batch, std::exception_ptr error) {
    connection_->rollback();
    for (Pending& p : batch) p.error = error;
  }

  // Keeps a steady stream of writes from holding one transaction open for ever.
  static constexpr std::size_t kMostWritesInOneCommit = 256;
  // The disk takes a sync's writes while earlier ones are still on their way. Under
  // load two still left commits waiting for a free syncer; four gained nothing on three.
  static constexpr int kSyncers = 3;

  std::unique_ptr<Connection> connection_;  // used only by the committer
  Sync sync_;                               // used only by the syncers

  std::mutex mutex_;
  std::condition_variable queued_;
  std::vector<Pending> queue_;
  bool idle_ = false;  // the committer waits for writes
  bool stopping_ = false;

  std::mutex syncMutex_;
  std::condition_variable committed_;
  std::vector<Pending> unsynced_;  // committed, waiting for a sync to begin
  int syncersIdle_ = 0;            // syncers waiting for commits
  bool syncStopping_ = false;

  // Last: they start once everything above is ready.
  std::thread committer_;
  std::vector<std::thread> syncers_;  // started by the constructor, after the committer
};

}  // namespace gameserver
