#include "fuzz_entry.hpp"

#include <array>
#include <cstdlib>

#include "backup_check.hpp"
#include "flat_json_reader.hpp"
#include "reference_flat_object.hpp"
#include "request_parser.hpp"

namespace gameserver {
namespace {

// Every key either endpoint reads, and the empty one.
constexpr std::array<std::string_view, 12> kKeys{"cmd", "id", "tk", "d",   "vrs", "pl",
                                                 "aV",  "command", "pjId", "_id", "glb", ""};

// The reader must say what a whole parsed tree says of the same body, to the field.
void expect_reader_agrees(std::string_view body) {
  std::array<JsonField, kKeys.size()> read, reference;
  const bool readOk = read_flat_object(body, kKeys, read);
  const bool referenceOk = reference_flat_object(body, kKeys, reference);
  if (readOk != referenceOk || (readOk && read != reference)) std::abort();
}

}  // namespace

void fuzz_request(std::string_view body) {
  expect_reader_agrees(body);
  const auto profile = parse_profile_request(body);
  if (profile.error == ParseError::None && profile.request.command == ProfileCommand::Save)
    check_backup(profile.request.data, {});
  parse_inbox_request(body);
  // The raw input as a backup text too: it reaches the checker unchanged in "sg".
  check_backup(body, {});
}

}  // namespace gameserver
