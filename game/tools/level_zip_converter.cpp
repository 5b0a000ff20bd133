/*
 * Converts a folder of level files in one run. UnpackAll and PackAll differ only in the folders
 * and the function they hand to ConvertAll, which lists, reads, converts and writes. A file that
 * fails at one of these steps is put in the report's refused list and the loop goes on, while a
 * missing source folder ends the run with one refusal under the folder's name.
 */
#include "game/tools/level_zip_converter.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "game/tools/string_toolbox.h"

namespace game {
namespace {

// The packed file's line end closes its one Base64 line; it is not Base64.
std::string_view WithoutLineEnd(std::string_view text) {
  // The "\n" must go first so that a "\r" before it becomes the last character: "QUJD\r\n" ends as
  // "QUJD".
  if (text.ends_with('\n')) text.remove_suffix(1);
  if (text.ends_with('\r')) text.remove_suffix(1);
  return text;
}

// The plain file travels whole, its own line ends included, so unpacking gives
// back exactly the file that was packed.
std::string Pack(const std::string& plain, std::string&) {
  return StringToolbox::Base64ZipEncodeString(plain) + "\n";
}

std::string Unpack(const std::string& packed, std::string& problem) {
  UnpackedText unpacked = StringToolbox::Base64ZipDecodeString(WithoutLineEnd(packed));
  problem = std::move(unpacked.problem);
  return std::move(unpacked.text);
}

}  // namespace

ConversionReport LevelZipConverter::UnpackAll() const { return ConvertAll(kPackedFolder, kUnpackedFolder, &Unpack); }

ConversionReport LevelZipConverter::PackAll() const { return ConvertAll(kPlainFolder, kPackedFolder, &Pack); }

ConversionReport LevelZipConverter::ConvertAll(const char* from, const char* to, Convert convert) const {
  ConversionReport report;
  std::string error;
  const std::optional<std::filesystem::path> source = project_.Inside(from, error);
  std::error_code ec;
  // The error_code overload makes a missing folder answer false instead of throwing.
  if (!source || !std::filesystem::is_directory(*source, ec)) {
    report.refused.emplace_back(from, source ? "no such folder" : error);
    return report;
  }
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(*source, ec))
    if (entry.is_regular_file() && entry.path().string().find(".meta") == std::string::npos)
      files.push_back(entry.path());
  // Directory iteration has no set order; sorting makes the order of work and of the report
  // repeatable.
  std::sort(files.begin(), files.end());

  for (const std::filesystem::path& file : files) {
    const std::string name = file.filename().string();
    std::ifstream in(file, std::ios::binary);
    std::string input((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
      report.refused.emplace_back(name, "cannot be read");
      continue;
    }
    // Declared inside the loop so that one file's problem cannot mark the next file as refused.
    std::string problem;
    const std::string output = convert(input, problem);
    if (!problem.empty()) {
      report.refused.emplace_back(name, problem);
      continue;
    }
    if (!project_.WriteFile(std::filesystem::path(to) / name, output, error)) {
      report.refused.emplace_back(name, error);
      continue;
    }
    report.written.push_back(name);
  }
  return report;
}

}  // namespace game
