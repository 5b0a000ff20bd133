/*
 * Confines file output to one root folder. Open creates the root and stores its canonical form,
 * which the later containment checks compare against. Inside turns a relative path into a resolved
 * one under that root, and WriteFile uses it for the parent folder before writing a temporary file
 * and renaming it into place. Failures come back as false or an empty optional, with the reason in
 * `error`.
 */
#include "game/tools/tool_folder.h"

#include <fstream>
#include <system_error>

#include <unistd.h>

namespace game {
namespace {

// Compares whole path components, so /a/bc does not count as within /a/b, as it would in a plain
// string prefix test. Equal paths count as within.
bool IsWithin(const std::filesystem::path& path, const std::filesystem::path& root) {
  auto p = path.begin();
  for (auto r = root.begin(); r != root.end(); ++r, ++p) {
    if (r->empty()) continue;  // a trailing separator
    if (p == path.end() || *p != *r) return false;
  }
  return true;
}

}  // namespace

std::optional<ToolFolder> ToolFolder::Open(const std::filesystem::path& root, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(root, ec);
  if (ec) {
    error = root.string() + ": " + ec.message();
    return std::nullopt;
  }
  std::filesystem::path canonical = std::filesystem::canonical(root, ec);
  if (ec || !std::filesystem::is_directory(canonical)) {
    error = root.string() + ": not a folder";
    return std::nullopt;
  }
  return ToolFolder(std::move(canonical));
}

std::optional<std::filesystem::path> ToolFolder::Inside(const std::filesystem::path& relative,
                                                        std::string& error) const {
  if (relative.empty() || relative.is_absolute() || relative.has_root_name()) {
    error = relative.string() + ": not a path inside " + root_.string();
    return std::nullopt;
  }
  for (const std::filesystem::path& step : relative) {
    if (step == "..") {
      error = relative.string() + ": leads out of " + root_.string();
      return std::nullopt;
    }
  }
  std::error_code ec;
  // weakly_canonical resolves the part that exists and keeps the rest, so a path still to be
  // created can be checked too.
  std::filesystem::path resolved = std::filesystem::weakly_canonical(root_ / relative, ec);
  if (ec || !IsWithin(resolved, root_)) {
    error = relative.string() + ": leads out of " + root_.string();
    return std::nullopt;
  }
  return resolved;
}

bool ToolFolder::WriteFile(const std::filesystem::path& relative, std::string_view bytes, std::string& error) const {
  // The file's own name is not resolved: a link there is replaced, not followed.
  if (relative.is_absolute() || relative.filename().empty() || relative.filename() == "." ||
      relative.filename() == "..") {
    error = relative.string() + ": not a file name inside " + root_.string();
    return false;
  }
  const std::optional<std::filesystem::path> folder =
      relative.has_parent_path() ? Inside(relative.parent_path(), error) : root_;
  if (!folder) return false;
  std::error_code ec;
  std::filesystem::create_directories(*folder, ec);
  if (ec) {
    error = folder->string() + ": " + ec.message();
    return false;
  }
  const std::filesystem::path target = *folder / relative.filename();
  // The temporary lies in the target's folder so the rename stays within one folder; the process
  // id keeps two running tools from sharing one, e.g. `.a.txt.412` for a.txt.
  const std::filesystem::path temporary = *folder / ("." + relative.filename().string() + "." + std::to_string(getpid()));
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing here brings out write errors still held back by buffering, before the old file is
    // replaced.
    if (!out.flush()) {
      std::filesystem::remove(temporary, ec);
      error = target.string() + ": cannot be written";
      return false;
    }
  }
  std::filesystem::rename(temporary, target, ec);
  if (ec) {
    std::filesystem::remove(temporary, ec);
    error = target.string() + ": cannot be written";
    return false;
  }
  return true;
}

}  // namespace game
