#include "fuzz_entry.hpp"

#include "backup_check.hpp"
#include "request_parser.hpp"

namespace gameserver {

void fuzz_request(std::string_view body) {
  const auto profile = parse_profile_request(body);
  if (profile.error == ParseError::None && profile.request.command == ProfileCommand::Save)
    check_backup(profile.request.data, {});
  parse_inbox_request(body);
  // The raw input as a backup text too: it reaches the checker unchanged in "sg".
  check_backup(body, {});
}

}  // namespace gameserver
