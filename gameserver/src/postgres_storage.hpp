#pragma once

#include <memory>
#include <string>
#include <vector>

#include "queries.hpp"
#include "storage.hpp"

namespace gameserver {

class PostgresPipeline;

// The shared backend: any number of server processes on one PostgreSQL database.
// The server keeps nothing of its own between requests, so nodes behind a load
// balancer agree by construction; races between them are settled by single
// conditional statements (the version check, the claim-once check).
class PostgresStorage final : public Storage {
 public:
  // Connects, migrates and prepares. `url` is a libpq connection string.
  PostgresStorage(std::string url, int maxConnections);
  ~PostgresStorage() override;

  std::optional<ProfileNumber> profileFor(std::string_view platformId, ProfileNumber candidate,
                                          std::int64_t nowMs) override;
  std::optional<ProfileNumber> findProfileOf(std::string_view platformId) override;
  bool addTokenHash(ProfileNumber profile, std::string_view tokenHash, TokenRules rules, std::int64_t nowMs) override;
  bool renewTokenHash(ProfileNumber profile, std::string_view presentedHash, std::string_view tokenHash,
                      TokenRules rules, std::int64_t nowMs) override;
  bool hasToken(ProfileNumber profile, std::string_view tokenHash) override;
  Guarded<std::optional<StoredBackup>> loadBackup(ProfileNumber profile, std::string_view tokenHash,
                                                  std::int64_t nowMs) override;
  void loadBackupThen(ProfileNumber profile, std::string_view tokenHash, std::int64_t nowMs,
                      Settled<Guarded<std::optional<StoredBackup>>> settled) override;
  Guarded<SaveOutcome> saveBackup(std::string_view tokenHash, const BackupWrite& write) override;
  void saveBackupThen(std::string_view tokenHash, const BackupWrite& write,
                      Settled<Guarded<SaveOutcome>> settled) override;
  std::optional<MessageKey> createMessage(const NewMessage& message) override;
  Guarded<std::vector<MessageView>> messagesFor(ProfileNumber profile, std::string_view tokenHash, std::int64_t nowMs,
                                                bool global) override;
  Guarded<std::int64_t> countUnread(ProfileNumber profile, std::string_view tokenHash, std::int64_t nowMs) override;
  void countUnreadThen(ProfileNumber profile, std::string_view tokenHash, std::int64_t nowMs,
                       Settled<Guarded<std::int64_t>> settled) override;
  Guarded<std::optional<VisibleMessage>> visibleMessage(ProfileNumber profile, std::string_view tokenHash,
                                                        std::int64_t nowMs, MessageKey key) override;
  bool setFlag(ProfileNumber profile, MessageKey key, MessageFlag flag) override;
  std::vector<ProfileSummary> listProfiles(std::int64_t limit) override;
  std::optional<ProfileSummary> findProfile(ProfileNumber profile) override;
  std::vector<MessageSummary> listMessages(std::int64_t limit) override;
  std::optional<MessageSummary> findMessage(MessageKey key) override;
  // Takes loads, counts and saves, which it queues; everything else gives way.
  Storage* withoutWaiting() override { return withoutWaiting_.get(); }

  struct Pool;

 private:
  // The view that never waits, over the same connections.
  PostgresStorage(std::shared_ptr<Pool> pool, std::shared_ptr<PostgresPipeline> pipeline);

  // Runs `body` on a borrowed connection, turning database failures into StorageError.
  template <class Body>
  auto withConnection(Body body);
  // A guarded read through the pipeline: unauthorized, or what `take(result, value)` reads.
  template <class T, class Take>
  Guarded<T> guardedRead(Query command, ProfileNumber profile, std::vector<std::string> more, std::string_view tokenHash,
                         std::int64_t nowMs, Take take);
  // The same, queued: settled on the pipeline's thread.
  template <class T, class Take>
  void guardedReadThen(Query command, ProfileNumber profile, std::vector<std::string> more, std::string_view tokenHash,
                       std::int64_t nowMs, Take take, Settled<Guarded<T>> settled);

  std::shared_ptr<Pool> pool_;  // for what is not a guarded command
  std::shared_ptr<PostgresPipeline> pipeline_;
  bool mayWait_ = true;
  std::unique_ptr<PostgresStorage> withoutWaiting_;
};

}  // namespace gameserver
