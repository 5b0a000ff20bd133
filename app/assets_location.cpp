/*
 * Turns up to three candidate directories into one checked assets root or an exception.
 * ProgramAssetsLookup collects the candidates, FindAssetsRoot picks the first one filled in, and
 * Checked tests it on disk. The pick is final: a wrong directory throws and does not fall through
 * to the next candidate.
 */
#include "app/assets_location.h"

#include <cstdlib>
#include <system_error>

#include "app/app_identity.h"
#include "engine/util/paths.h"

namespace nembrix {
namespace {

std::filesystem::path Checked(const std::filesystem::path& root, const std::string& from) {
  std::error_code ec;
  // The error-code form does not throw, so a path that cannot be examined counts as no directory
  // and ends in the message below.
  if (std::filesystem::is_directory(root, ec)) return root;
  throw MissingAssetsError("cannot find the game's assets: " + root.string() + " (" + from +
                           ") is not a directory; point " + kAssetsEnvironmentVariable +
                           " or the assets.root setting at the assets folder");
}

}  // namespace

std::filesystem::path FindAssetsRoot(const AssetsLookup& lookup) {
  if (!lookup.given.empty()) return Checked(lookup.given, "as given");
  if (!lookup.environment.empty()) return Checked(lookup.environment, std::string("from ") + kAssetsEnvironmentVariable);
  if (lookup.programDirectory.empty())
    throw MissingAssetsError(std::string("cannot find the game's assets: the program's own directory is unknown; set ") +
                             kAssetsEnvironmentVariable);
  // Where the install puts them relative to the program (set by the build).
  return Checked((lookup.programDirectory / NEMBRIX_ASSETS_FROM_PROGRAM).lexically_normal(), "beside the program");
}

AssetsLookup ProgramAssetsLookup(std::filesystem::path given) {
  AssetsLookup lookup;
  lookup.given = std::move(given);
  // A std::string must not be assigned a null pointer, so an unset variable leaves the field
  // empty.
  if (const char* env = std::getenv(kAssetsEnvironmentVariable); env) lookup.environment = env;
  lookup.programDirectory = engine::ProgramDirectory();
  return lookup;
}

}  // namespace nembrix
