#pragma once

namespace gameserver {

// The non-zero codes a refused command answers with (as `stt` text on the profile
// endpoint, as `status` number on the inbox endpoint). 0 is success.
enum class Status : int {
  Ok = 0,
  BadRequest = 1,      // a field missing or of the wrong type
  Unauthorized = 2,    // no token, or not one of this profile's
  NotFound = 3,        // no such message for this player
  StaleVersion = 4,    // a backup older than the stored one
  AlreadyClaimed = 5,
  NoRewards = 6,       // nothing to claim
  NotDeletable = 7,    // global messages cannot be deleted
  InvalidBackup = 8,   // not Base64 of gzip, or over a cap
  UnknownCommand = 9,
  ServerError = 10,    // storage failed; sent with HTTP 500
  TooManyRequests = 11,  // "gn" asked too often for this id or from this address; HTTP 429
};

}  // namespace gameserver
