#pragma once

#include <string>

namespace gameserver {

// Makes what has been written to a file durable, through a descriptor of its own: it
// may run on any thread beside the one writing the file. The file must exist and keep
// its name for the object's lifetime.
class FileSync {
 public:
  // Opens `path`, and syncs its directory once so the file's own name is durable too.
  explicit FileSync(const std::string& path);
  ~FileSync();
  FileSync(const FileSync&) = delete;
  FileSync& operator=(const FileSync&) = delete;

  // Returns once every write to the file made before the call is on disk; throws
  // StorageError if the disk refused.
  void sync() const;

 private:
  std::string path_;
  int fd_ = -1;
};

}  // namespace gameserver
