#pragma once

#include <memory>
#include <string>
#include <vector>

#include "storage.hpp"

namespace gameserver {

// The embedded backend: one database file in WAL mode, for a server on one machine.
// Each request thread borrows a pooled connection that holds its prepared statements;
// writes of several threads share one transaction and sync (see GroupCommit).
class SqliteStorage final : public Storage {
 public:
  // Opens (creating if needed) and migrates the database.
  SqliteStorage(std::string path, int maxConnections);
  ~SqliteStorage() override;

  std::optional<ProfileNumber> profileFor(std::string_view platformId, ProfileNumber candidate,
                                          std::int64_t nowMs) override;
  std::optional<ProfileNumber> findProfileOf(std::string_view platformId) override;
  bool addTokenHash(ProfileNumber profile, std::string_view tokenHash, TokenRules rules, std::int64_t nowMs) override;
  bool renewTokenHash(ProfileNumber profile, std::string_view presentedHash, std::string_view tokenHash,
                      TokenRules rules, std::int64_t nowMs) override;
  bool hasToken(ProfileNumber profile, std::string_view tokenHash) override;
  Guarded<std::optional<StoredBackup>> loadBackup(ProfileNumber profile, std::string_view tokenHash,
                                                  std::int64_t nowMs) override;
  Guarded<SaveOutcome> saveBackup(std::string_view tokenHash, const BackupWrite& write) override;
  void saveBackupThen(std::string_view tokenHash, const BackupWrite& write,
                      Settled<Guarded<SaveOutcome>> settled) override;
  std::optional<MessageKey> createMessage(const NewMessage& message) override;
  Guarded<std::vector<MessageView>> messagesFor(ProfileNumber profile, std::string_view tokenHash, std::int64_t nowMs,
                                                bool global) override;
  Guarded<std::int64_t> countUnread(ProfileNumber profile, std::string_view tokenHash, std::int64_t nowMs) override;
  Guarded<std::optional<VisibleMessage>> visibleMessage(ProfileNumber profile, std::string_view tokenHash,
                                                        std::int64_t nowMs, MessageKey key) override;
  bool setFlag(ProfileNumber profile, MessageKey key, MessageFlag flag) override;
  std::vector<ProfileSummary> listProfiles(std::int64_t limit) override;
  std::optional<ProfileSummary> findProfile(ProfileNumber profile) override;
  std::vector<MessageSummary> listMessages(std::int64_t limit) override;
  std::optional<MessageSummary> findMessage(MessageKey key) override;
  // Reads in WAL mode never wait on a commit; only a free connection is needed.
  Storage* withoutWaiting() override { return withoutWaiting_.get(); }

  class Connection;
  struct Pool;

 private:
  // The view that may not wait, on the same connections.
  explicit SqliteStorage(std::shared_ptr<Pool> pool);

  // The connection pool's writes, or WouldWait for the view that may not wait.
  Pool& writes();

  std::shared_ptr<Pool> pool_;
  bool mayWait_ = true;
  std::unique_ptr<SqliteStorage> withoutWaiting_;
};

}  // namespace gameserver
