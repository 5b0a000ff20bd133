#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace gameserver {

// The numeric profile id the game keeps as `userNumberID`.
using ProfileNumber = std::int64_t;
// The server key of an inbox message, sent to the game as `_id`.
using MessageKey = std::int64_t;

// Thrown by a backend when the database fails; the request then fails as a whole.
class StorageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct StoredBackup {
  std::string data;       // Base64 of the gzip stream, as the game sent it
  std::int64_t version = 0;
};

struct BackupWrite {
  ProfileNumber profile = 0;
  std::string data;
  std::int64_t version = 0;
  std::int32_t platform = 0;    // `pl`
  std::int32_t appVersion = 0;  // `aV`
  std::int64_t nowMs = 0;
};

enum class SaveOutcome { Stored, StaleVersion };

struct Reward {
  std::int64_t type = 0;
  std::int64_t amount = 0;
  bool operator==(const Reward&) const = default;
};

struct NewMessage {
  std::optional<ProfileNumber> recipient;  // empty: a global message for everyone
  std::string senderName;
  std::int64_t senderAvatar = 0;
  std::string title;
  std::string content;
  std::string link;
  std::vector<Reward> rewards;
  std::int64_t timeMs = 0;
};

// A message as one player sees it, with that player's flags.
struct MessageView {
  MessageKey key = 0;
  std::optional<ProfileNumber> recipient;
  std::string senderName;
  std::int64_t senderAvatar = 0;
  std::string title;
  std::string content;
  std::string link;
  std::vector<Reward> rewards;
  std::int64_t timeMs = 0;
  bool read = false;
  bool claimed = false;

  bool global() const { return !recipient.has_value(); }
};

// What the inbox rules need to know about one message for one player.
struct VisibleMessage {
  bool global = false;
  bool hasRewards = false;
};

enum class MessageFlag { Read, Claimed, Deleted };

struct ProfileSummary {
  ProfileNumber number = 0;
  std::string platformId;
  std::int64_t createdMs = 0;
  int validTokens = 0;
  std::optional<std::int64_t> backupVersion;
  std::int64_t backupBytes = 0;
  std::int64_t backupUpdatedMs = 0;
};

// A message with how many players have read, claimed or deleted it.
struct MessageSummary {
  MessageView message;  // flags unset: these are per player
  std::int64_t readCount = 0;
  std::int64_t claimedCount = 0;
  std::int64_t deletedCount = 0;
};

// Where profiles, backups and the inbox live. Implementations are safe to call
// from many threads at once, and every call that returns has made its write durable.
class Storage {
 public:
  virtual ~Storage() = default;

  // The profile of this platform or device id, created with `candidate` as its number
  // when there is none. Empty when `candidate` is already another profile's number.
  virtual std::optional<ProfileNumber> profileFor(std::string_view platformId,
                                                  ProfileNumber candidate, std::int64_t nowMs) = 0;
  // Records a token hash for the profile and forgets all but the `keep` newest.
  virtual void addTokenHash(ProfileNumber profile, std::string_view tokenHash, int keep,
                            std::int64_t nowMs) = 0;
  // The hashes of the profile's valid tokens; empty for an unknown profile.
  virtual std::vector<std::string> tokenHashes(ProfileNumber profile) = 0;

  virtual std::optional<StoredBackup> loadBackup(ProfileNumber profile) = 0;
  // Stores the backup unless the stored one has a higher version.
  virtual SaveOutcome saveBackup(const BackupWrite& write) = 0;

  // Empty when the recipient has no profile.
  virtual std::optional<MessageKey> createMessage(const NewMessage& message) = 0;
  // The player's personal or the global messages, newest first, deleted ones left out.
  virtual std::vector<MessageView> messagesFor(ProfileNumber profile, bool global) = 0;
  // Messages the player can see and has not read.
  virtual std::int64_t countUnread(ProfileNumber profile) = 0;
  // Empty unless the message is addressed to the player (or global) and not deleted by them.
  virtual std::optional<VisibleMessage> visibleMessage(ProfileNumber profile, MessageKey key) = 0;
  // Sets the flag for this player unless the message is deleted for them; a claim also
  // needs it unclaimed. True when the flag was set.
  virtual bool setFlag(ProfileNumber profile, MessageKey key, MessageFlag flag) = 0;

  // Operator views, ordered by number or key.
  virtual std::vector<ProfileSummary> listProfiles(std::int64_t limit) = 0;
  virtual std::optional<ProfileSummary> findProfile(ProfileNumber profile) = 0;
  virtual std::vector<MessageSummary> listMessages(std::int64_t limit) = 0;
  virtual std::optional<MessageSummary> findMessage(MessageKey key) = 0;
};

}  // namespace gameserver
