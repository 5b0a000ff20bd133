#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <vector>

namespace gameserver {

// Writes from many request threads, committed several to one transaction: while one
// commit is on its way to disk, the writes that arrive queue up, and the next thread
// to find the queue free commits them all with one sync. Every write is answered only
// after the transaction that holds it has committed, so each acknowledged write is as
// durable as if it had committed alone.
//
// `Connection` provides begin(), commit(), rollback() for the transaction and
// savepoint(), release(), rollbackToSavepoint() around each write, so one failing
// write leaves the others of its batch standing.
template <class Connection>
class GroupCommit {
 public:
  // One write; it runs on whichever thread's connection commits its batch.
  using Write = std::function<void(Connection&)>;

  // Runs `write` in a transaction, possibly beside other threads' writes, on `mine` or on
  // another waiting thread's connection. Returns once that transaction has committed;
  // throws the write's own error, or the commit's (then nothing of it was stored).
  void run(Connection& mine, const Write& write) {
    Pending pending;
    pending.write = &write;
    std::unique_lock lock(mutex_);
    queue_.push_back(&pending);
    if (committing_) pending.wake.wait(lock, [&] { return pending.done || pending.lead; });
    if (!pending.done) lead(mine, lock);
    if (pending.error) std::rethrow_exception(pending.error);
  }

 private:
  struct Pending;

  // Commits everything queued so far, the leader's own write among it, then hands the
  // lead to the first write that queued meanwhile, or stands down.
  void lead(Connection& mine, std::unique_lock<std::mutex>& lock) {
    committing_ = true;
    std::vector<Pending*> batch;
    batch.swap(queue_);
    lock.unlock();
    commitBatch(mine, batch);
    lock.lock();
    // Each waiter is woken once, when its write is settled; notified under the lock,
    // since a waiter's state lives on its stack and goes as soon as it may return.
    for (Pending* p : batch) {
      p->done = true;
      p->wake.notify_one();
    }
    if (queue_.empty()) {
      committing_ = false;
    } else {
      queue_.front()->lead = true;
      queue_.front()->wake.notify_one();
    }
  }

  struct Pending {
    const Write* write = nullptr;
    std::exception_ptr error;
    std::condition_variable wake;
    bool done = false;
    bool lead = false;
  };

  static void commitBatch(Connection& c, const std::vector<Pending*>& batch) {
    try {
      c.begin();
    } catch (...) {
      for (Pending* p : batch) p->error = std::current_exception();
      return;
    }
    for (Pending* p : batch) {
      try {
        c.savepoint();
        try {
          (*p->write)(c);
          c.release();
        } catch (...) {
          p->error = std::current_exception();
          c.rollbackToSavepoint();
        }
      } catch (...) {
        // The savepoint itself failed: the transaction is unusable; fail the batch.
        failAll(c, batch, std::current_exception());
        return;
      }
    }
    try {
      c.commit();
    } catch (...) {
      failAll(c, batch, std::current_exception());
    }
  }

  static void failAll(Connection& c, const std::vector<Pending*>& batch, std::exception_ptr error) {
    c.rollback();
    for (Pending* p : batch) p->error = error;
  }

  std::mutex mutex_;
  std::vector<Pending*> queue_;
  bool committing_ = false;  // a thread is leading; the others queue behind it
};

}  // namespace gameserver
