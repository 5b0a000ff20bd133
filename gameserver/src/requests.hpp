#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace gameserver {

// The longest id a request may carry (`id`, `_id`): the game's are far shorter, and a
// platform id is stored as sent.
inline constexpr std::size_t kMaxIdBytes = 128;

// Commands of the profile endpoint "/drovan/res".
enum class ProfileCommand { GenerateId, Load, Save };  // "gn", "lg", "sg"

struct ProfileRequest {
  ProfileCommand command = ProfileCommand::GenerateId;
  std::string id;     // "gn": the platform or device id; otherwise the profile number as text
  std::string token;  // `tk`; every command but "gn" needs it
  std::string data;   // "sg": the backup text
  std::int64_t version = 0;
  std::int32_t platform = 0;
  std::int32_t appVersion = 0;
};

// Commands of the inbox endpoint "/xeo/api/res".
enum class InboxCommand { CountNew, FetchPersonal, FetchGlobal, Read, Claim, Delete };

struct InboxRequest {
  InboxCommand command = InboxCommand::CountNew;
  std::int64_t projectId = 0;  // `pjId`
  std::string id;              // the profile number as text
  std::string token;           // `tk`
  std::string messageKey;      // `_id` of read, claim and delete
  bool global = false;         // `glb` of read, claim and delete
};

const char* command_name(ProfileCommand command);
const char* command_name(InboxCommand command);

}  // namespace gameserver
