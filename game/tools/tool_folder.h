#pragma once
// The one folder a developer tool may write in. Every path a tool writes is
// taken relative to it and checked after resolving links: an absolute path,
// a ".." step or a link that leads out of the folder is refused.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class ToolFolder {
 public:
  /// The folder at `root`, created when missing; nothing when it cannot be made
  /// or is not a folder (`error` says why).
  static std::optional<ToolFolder> Open(const std::filesystem::path& root, std::string& error);

  /// The folder, canonical.
  const std::filesystem::path& root() const { return root_; }

  /// `relative` inside the folder, or nothing when it would lead out of it.
  std::optional<std::filesystem::path> Inside(const std::filesystem::path& relative, std::string& error) const;

  /// Writes `bytes` to `relative` (its folders created), replacing the file
  /// whole: a new file is written beside it and renamed over it, so a link
  /// in its place is replaced, never followed.
  bool WriteFile(const std::filesystem::path& relative, std::string_view bytes, std::string& error) const;

 private:
  explicit ToolFolder(std::filesystem::path root) : root_(std::move(root)) {}
  std::filesystem::path root_;
};

}  // namespace game
