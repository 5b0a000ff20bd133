/*
 * Flushes a file through a second, read-only descriptor, which works because fdatasync acts on the
 * file and not on the descriptor that wrote; failures become StorageError.
 */
#include "file_sync.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "storage.hpp"

namespace gameserver {
namespace {

[[noreturn]] void fail(const char* what, const std::string& path) {
  throw StorageError(std::string("cannot ") + what + " " + path + ": " + std::strerror(errno));
}

int open_or_fail(const std::string& path, int flags) {
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) fail("open", path);
  return fd;
}

// So that a file just created keeps its name after a power cut.
void sync_directory_of(const std::string& path) {
  auto directory = std::filesystem::path(path).parent_path().string();
  // A bare name such as "game.db" has an empty parent, so "." is synced.
  if (directory.empty()) directory.push_back('.');
  const int dir = open_or_fail(directory, O_RDONLY | O_DIRECTORY);
  const int rc = ::fsync(dir);
  // Saved because close may overwrite errno, which fail reads for its message.
  const int error = errno;
  ::close(dir);
  errno = error;
  if (rc != 0) fail("sync", directory);
}

}  // namespace

FileSync::FileSync(const std::string& path) : path_(path), fd_(open_or_fail(path, O_RDONLY)) {
  // A constructor that throws never gets its destructor run, so fd_ is closed here.
  try {
    sync_directory_of(path);
  } catch (...) {
    ::close(fd_);
    throw;
  }
}

FileSync::~FileSync() { ::close(fd_); }

void FileSync::sync() const {
  int rc;
  // A signal may interrupt the call; only other errors throw.
  do rc = ::fdatasync(fd_);
  while (rc != 0 && errno == EINTR);
  if (rc != 0) fail("sync", path_);
}

}  // namespace gameserver
