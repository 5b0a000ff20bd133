#pragma once

#include <cstdint>
#include <exception>
#include <functional>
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

// Thrown by a storage that may not wait (see Storage::withoutWaiting) where it would
// have to: the command has changed nothing and goes to a worker instead.
class WouldWait : public std::runtime_error {
 public:
  WouldWait() : std::runtime_error("would wait") {}
};

// The outcome of a write that settles later, or the error that failed it.
template <class T>
using Settled = std::function<void(T outcome, std::exception_ptr error)>;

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

// The result of a command guarded by a token: `authorized` false (and `value` unset)
// when the token presented is not one of the profile's.
template <class T>
struct Guarded {
  bool authorized = false;
  T value{};
};

// How many of a profile's tokens stay valid.
struct TokenRules {
  int keep = 4;      // of the fresh (not yet used) tokens, and of each device's
  int devices = 16;  // devices holding a token in use; past them a fresh sign-in is refused
};

// A token as the database keeps it. A token is in use once it has passed a check.
struct StoredToken {
  std::int64_t seq = 0;
  std::string hash;
  bool used = false;
};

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
  // The profile of this platform or device id, if it has one; nothing is created.
  virtual std::optional<ProfileNumber> findProfileOf(std::string_view platformId) = 0;
  // Records the token hash of a fresh sign-in (a "gn" that presented no token of the
  // profile's). Of the tokens not used yet, the `keep` newest stay; tokens in use are
  // never pushed out by it, so a flood of "gn" for a player's id leaves the player's
  // devices signed in. False, and nothing recorded, while `devices` devices hold a token
  // in use: the devices signed in stay bounded without pushing any out.
  virtual bool addTokenHash(ProfileNumber profile, std::string_view tokenHash, TokenRules rules,
                            std::int64_t nowMs) = 0;
  // Records the token hash of a renewal: a "gn" that presented `presentedHash`. The fresh
  // token joins the presenter's device, in use from the start; of that device's tokens the
  // `rules.keep` newest stay, and no other device's are touched. False, and nothing
  // recorded, when `presentedHash` is not one of the profile's tokens.
  virtual bool renewTokenHash(ProfileNumber profile, std::string_view presentedHash, std::string_view tokenHash,
                              TokenRules rules, std::int64_t nowMs) = 0;

  // The commands a token guards take the profile and the hash of the token presented,
  // and check it on the command's own connection (for a write, in its transaction).
  // Whether the token is one of the profile's, for a command refused before it ran.
  virtual bool hasToken(ProfileNumber profile, std::string_view tokenHash) = 0;
  virtual Guarded<std::optional<StoredBackup>> loadBackup(ProfileNumber profile, std::string_view tokenHash,
                                                          std::int64_t nowMs) = 0;
  // The same, settled through `settled` once done or failed, maybe on another thread
  // and after it returned. Here it loads before returning; a storage that queues its
  // statements returns at once, so the caller's thread waits for no database.
  virtual void loadBackupThen(ProfileNumber profile, std::string_view tokenHash, std::int64_t nowMs,
                              Settled<Guarded<std::optional<StoredBackup>>> settled) {
    settle_now([&] { return loadBackup(profile, tokenHash, nowMs); }, settled);
  }
  // Stores the backup unless the stored one has a higher version.
  virtual Guarded<SaveOutcome> saveBackup(std::string_view tokenHash, const BackupWrite& write) = 0;
  // The same, settled through `settled` once durable or failed, as loadBackupThen: a
  // storage that queues its writes returns at once, so the caller's thread waits for no commit.
  virtual void saveBackupThen(std::string_view tokenHash, const BackupWrite& write,
                              Settled<Guarded<SaveOutcome>> settled) {
    settle_now([&] { return saveBackup(tokenHash, write); }, settled);
  }

  // Empty when the recipient has no profile.
  virtual std::optional<MessageKey> createMessage(const NewMessage& message) = 0;
  // The player's personal or the global messages, newest first, deleted ones left out.
  virtual Guarded<std::vector<MessageView>> messagesFor(ProfileNumber profile, std::string_view tokenHash,
                                                        std::int64_t nowMs, bool global) = 0;
  // Messages the player can see and has not read.
  virtual Guarded<std::int64_t> countUnread(ProfileNumber profile, std::string_view tokenHash,
                                            std::int64_t nowMs) = 0;
  // The same, settled as loadBackupThen.
  virtual void countUnreadThen(ProfileNumber profile, std::string_view tokenHash, std::int64_t nowMs,
                               Settled<Guarded<std::int64_t>> settled) {
    settle_now([&] { return countUnread(profile, tokenHash, nowMs); }, settled);
  }
  // Empty unless the message is addressed to the player (or global) and not deleted by them.
  virtual Guarded<std::optional<VisibleMessage>> visibleMessage(ProfileNumber profile, std::string_view tokenHash,
                                                                std::int64_t nowMs, MessageKey key) = 0;
  // Sets the flag for this player (already checked by visibleMessage in the same request)
  // unless the message is deleted for them; a claim also needs it unclaimed. True when set.
  virtual bool setFlag(ProfileNumber profile, MessageKey key, MessageFlag flag) = 0;

  // Operator views, ordered by number or key.
  virtual std::vector<ProfileSummary> listProfiles(std::int64_t limit) = 0;
  virtual std::optional<ProfileSummary> findProfile(ProfileNumber profile) = 0;
  virtual std::vector<MessageSummary> listMessages(std::int64_t limit) = 0;
  virtual std::optional<MessageSummary> findMessage(MessageKey key) = 0;

  // The same data for a thread that must never wait (one on the sockets): its reads are
  // answered at once or throw WouldWait before changing anything (no connection free,
  // or a token's first use to record), and its writes always throw WouldWait. Null when
  // any read may wait (a database across the network).
  virtual Storage* withoutWaiting() { return nullptr; }

 protected:
  // Settles with what `call` returns, or with its error.
  template <class Call, class T>
  static void settle_now(const Call& call, const Settled<T>& settled) {
    T outcome;
    try {
      outcome = call();
    } catch (const WouldWait&) {
      throw;  // nothing was changed: the caller tries again where it may wait
    } catch (...) {
      return settled({}, std::current_exception());
    }
    settled(std::move(outcome), nullptr);
  }
};

}  // namespace gameserver
