#pragma once
// Appends records as JSON lines to a file (the stand-ins' trace of what the
// game sent, for people to read after a run).

#include <filesystem>
#include <string_view>

namespace platform {

class JsonLinesFile {
 public:
  /// No file (nothing written) when `path` is empty.
  explicit JsonLinesFile(std::filesystem::path path) : path_(std::move(path)) {}
  /// Appends one line; `jsonObject` is one JSON text without line breaks.
  void Append(std::string_view jsonObject) const;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace platform
