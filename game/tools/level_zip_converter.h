#pragma once
// Packs and unpacks level files in bulk, between three sibling folders of a
// developer project folder: "Level" (plain), "LevelZip" (packed) and
// "LevelUnZip" (unpacked). A file that is not what its folder says is named
// and skipped; the others are still converted.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "game/tools/tool_folder.h"

namespace game {

struct ConversionReport {
  /// Files written, by name.
  std::vector<std::string> written;
  /// Files skipped, by name, with why.
  std::vector<std::pair<std::string, std::string>> refused;
};

class LevelZipConverter {
 public:
  static constexpr const char* kPlainFolder = "Level";
  static constexpr const char* kPackedFolder = "LevelZip";
  static constexpr const char* kUnpackedFolder = "LevelUnZip";

  explicit LevelZipConverter(ToolFolder project) : project_(std::move(project)) {}

  /// Every packed file of "LevelZip" unpacked into "LevelUnZip".
  ConversionReport UnpackAll() const;
  /// Every plain file of "Level" packed into "LevelZip".
  ConversionReport PackAll() const;

 private:
  using Convert = std::string (*)(const std::string& input, std::string& problem);
  ConversionReport ConvertAll(const char* from, const char* to, Convert convert) const;

  ToolFolder project_;
};

}  // namespace game
