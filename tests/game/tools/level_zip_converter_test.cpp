// Packing and unpacking level files between the project's three folders.

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "game/tools/level_zip_converter.h"
#include "game/tools/string_toolbox.h"
#include "tests/support/test_app.h"

namespace nembrix::testing {
namespace {

using game::LevelZipConverter;
using game::StringToolbox;

// A file that can't be opened reads as an empty string. Binary mode keeps a \r\n as it is, which
// the byte-for-byte comparisons need.
std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary that closes at the end of its statement, so the bytes are on disk
// before the next line of a test runs.
void Write(const std::filesystem::path& file, std::string_view bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

class LevelZip : public ::testing::Test {
 protected:
  // Each call opens the project folder anew and moves it into the converter. A test therefore
  // prepares its files and links first and asks for the converter after that.
  LevelZipConverter Converter() {
    std::string error;
    std::optional<game::ToolFolder> folder = game::ToolFolder::Open(project.path(), error);
    EXPECT_TRUE(folder) << error;
    return LevelZipConverter(std::move(*folder));
  }
  TempDir project;
};

TEST_F(LevelZip, EveryShippedLevelFileComesBackByteForByte) {
  const std::filesystem::path levels = std::filesystem::path(NEMBRIX_SOURCE_DIR) / "assets" / "levels";
  std::vector<std::string> names;
  // copy_file doesn't create folders, so Level has to exist before the loop.
  std::filesystem::create_directories(project.path() / "Level");
  for (const auto& entry : std::filesystem::recursive_directory_iterator(levels)) {
    if (!entry.is_regular_file()) continue;
    const std::string name = entry.path().filename().string();
    // Subfolders are flattened to bare file names. copy_file throws when its target exists, so two
    // levels with the same name in different subfolders would stop the test here.
    std::filesystem::copy_file(entry.path(), project.path() / "Level" / name);
    names.push_back(name);
  }
  // Without this floor an empty asset folder would let all the loops below pass with nothing
  // checked.
  ASSERT_GE(names.size(), 40u);

  const LevelZipConverter converter = Converter();
  const game::ConversionReport packed = converter.PackAll();
  EXPECT_TRUE(packed.refused.empty());
  EXPECT_EQ(packed.written.size(), names.size());
  const game::ConversionReport unpacked = converter.UnpackAll();
  EXPECT_TRUE(unpacked.refused.empty());
  ASSERT_EQ(unpacked.written.size(), names.size());
  for (const std::string& name : names) {
    // A packed file is one line of text: its only newline is the last character.
    const std::string packedText = Read(project.path() / "LevelZip" / name);
    EXPECT_TRUE(packedText.ends_with('\n'));
    EXPECT_EQ(std::count(packedText.begin(), packedText.end(), '\n'), 1) << name;
    EXPECT_EQ(Read(project.path() / "LevelUnZip" / name), Read(project.path() / "Level" / name)) << name;
  }
}

TEST_F(LevelZip, TextsOfEveryLengthModuloThreeSurviveAndAFileComesBackWithItsOwnLineEnds) {
  // The lengths are 0, 1, 2, 3, 13 and 11 bytes, so each remainder modulo three occurs twice. The
  // accented text also carries bytes above 0x7F.
  for (const std::string text : {"", "a", "ab", "abc", "h\xC3\xA9llo w\xC3\xB6rld", "{\"level\":1}"})
    EXPECT_EQ(StringToolbox::Base64ZipDecodeString(StringToolbox::Base64ZipEncodeString(text)).text, text);

  // Each file is named after its own length, giving 11.json, 12.json and 14.json, so the loop
  // after the conversion can find it again from the text alone.
  for (const char* text : {"{\"level\":3}", "{\"level\":3}\n", "{\"level\":3}\r\n\n"})
    Write(project.path() / "Level" / (std::to_string(std::strlen(text)) + ".json"), text);
  const LevelZipConverter converter = Converter();
  converter.PackAll();
  converter.UnpackAll();
  for (const char* text : {"{\"level\":3}", "{\"level\":3}\n", "{\"level\":3}\r\n\n"})
    EXPECT_EQ(Read(project.path() / "LevelUnZip" / (std::to_string(std::strlen(text)) + ".json")), text);
}

TEST_F(LevelZip, ABadFileIsNamedAndSkippedAndTheOthersAreConverted) {
  // The newline is added by hand, as in a packed file. It must not reach the output, which is
  // compared without one below.
  const std::string good = StringToolbox::Base64ZipEncodeString("{\"level\":1}") + "\n";
  const std::string packed = StringToolbox::Base64ZipEncodeString(std::string(300, 'x'));
  Write(project.path() / "LevelZip" / "a_good.json", good);
  Write(project.path() / "LevelZip" / "b_not_base64.json", "not*base64!\n");
  // Taking off 8 characters removes two whole base64 groups of four, so the length still fits
  // base64 and what is broken is the compressed data inside.
  Write(project.path() / "LevelZip" / "c_truncated.json", packed.substr(0, packed.size() - 8) + "\n");
  // Sixteen characters, all from the base64 alphabet, so this file gets past the check that stops
  // b_not_base64.json.
  Write(project.path() / "LevelZip" / "d_not_zlib.json", "aGVsbG8gd29ybGQh\n");
  // This file and the one in the subfolder below hold good data, yet they show up in neither list:
  // they are passed over, not refused.
  Write(project.path() / "LevelZip" / "e_good.json.meta", good);
  Write(project.path() / "LevelZip" / "f.meta.d" / "inside.json", good);

  const game::ConversionReport report = Converter().UnpackAll();
  EXPECT_EQ(report.written, std::vector<std::string>{"a_good.json"});
  std::vector<std::string> refused;
  for (const auto& [name, why] : report.refused) {
    refused.push_back(name);
    EXPECT_FALSE(why.empty());
  }
  // The comparison is order-sensitive, so refusals have to come in the order of the file names.
  EXPECT_EQ(refused, (std::vector<std::string>{"b_not_base64.json", "c_truncated.json", "d_not_zlib.json"}));
  EXPECT_EQ(Read(project.path() / "LevelUnZip" / "a_good.json"), "{\"level\":1}");
  EXPECT_FALSE(std::filesystem::exists(project.path() / "LevelUnZip" / "e_good.json.meta"));
}

TEST_F(LevelZip, ASecondRunReplacesTheOutputInsteadOfAppendingACopy) {
  Write(project.path() / "Level" / "one.json", "{\"level\":1}\n");
  const LevelZipConverter converter = Converter();
  // Both directions run twice, so a copy appended to either the packed or the unpacked file would
  // show in the final text.
  for (int run = 0; run < 2; ++run) {
    converter.PackAll();
    converter.UnpackAll();
  }
  EXPECT_EQ(Read(project.path() / "LevelUnZip" / "one.json"), "{\"level\":1}\n");
}

TEST_F(LevelZip, AnOutputFolderLinkedOutOfTheProjectIsRefused) {
  TempDir elsewhere;
  // The source is well formed, which leaves the linked output folder as the only reason to refuse.
  Write(project.path() / "LevelZip" / "one.json", StringToolbox::Base64ZipEncodeString("x") + "\n");
  std::filesystem::create_directory_symlink(elsewhere.path(), project.path() / "LevelUnZip");
  const game::ConversionReport report = Converter().UnpackAll();
  EXPECT_TRUE(report.written.empty());
  // Two things are required: the refusal is reported, and nothing was written through the link
  // before it.
  ASSERT_EQ(report.refused.size(), 1u);
  EXPECT_TRUE(std::filesystem::is_empty(elsewhere.path()));
}

TEST_F(LevelZip, AMissingSourceFolderIsReported) {
  const game::ConversionReport report = Converter().UnpackAll();
  ASSERT_EQ(report.refused.size(), 1u);
  // With no file to name, the entry carries the name of the folder itself.
  EXPECT_EQ(report.refused[0].first, "LevelZip");
}

}  // namespace
}  // namespace nembrix::testing
