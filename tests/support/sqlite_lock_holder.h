#pragma once
// Another process holding an exclusive lock on a SQLite file, as a second
// copy of the game or a backup tool might: nobody else can read or write it
// until the holder lets go.

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <thread>

namespace nembrix::testing {

class SqliteLockHolder {
 public:
  enum class Lock {
    kEveryone,  ///< nobody else can read or write (the file must not be open elsewhere)
    kWriters,   ///< others can read but not write (works while others have it open)
  };

  /// Starts a process that takes the lock and holds it for `hold`; returns once the lock is held.
  SqliteLockHolder(const std::filesystem::path& file, std::chrono::milliseconds hold, Lock lock = Lock::kEveryone) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe");
    child_ = fork();
    if (child_ < 0) throw std::runtime_error("fork");
    if (child_ == 0) {
      close(fds[0]);
      HoldAndExit(file, hold, lock, fds[1]);
    }
    close(fds[1]);
    char held = 0;
    const bool ok = read(fds[0], &held, 1) == 1 && held == 'L';
    close(fds[0]);
    if (!ok) {
      WaitReleased();
      throw std::runtime_error("the lock holder could not take its lock");
    }
  }
  ~SqliteLockHolder() { WaitReleased(); }
  SqliteLockHolder(const SqliteLockHolder&) = delete;
  SqliteLockHolder& operator=(const SqliteLockHolder&) = delete;

  /// Waits until the holder has let go: its process has ended.
  void WaitReleased() {
    if (child_ <= 0) return;
    int status = 0;
    waitpid(child_, &status, 0);
    child_ = 0;
  }

 private:
  [[noreturn]] static void HoldAndExit(const std::filesystem::path& file, std::chrono::milliseconds hold, Lock lock,
                                       int fd) {
    sqlite3* db = nullptr;
    // In exclusive locking mode the write lock taken by BEGIN EXCLUSIVE also shuts readers out.
    const char* mode = lock == Lock::kEveryone ? "PRAGMA locking_mode=EXCLUSIVE" : "PRAGMA locking_mode=NORMAL";
    const bool held = sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
                      sqlite3_exec(db, mode, nullptr, nullptr, nullptr) == SQLITE_OK &&
                      sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
    const char answer = held ? 'L' : 'F';
    if (write(fd, &answer, 1) != 1 || !held) _exit(1);
    std::this_thread::sleep_for(hold);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    _exit(0);
  }

  pid_t child_ = 0;
};

}  // namespace nembrix::testing
