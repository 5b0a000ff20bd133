#pragma once
// The player's profile backup on the game server: the profile id and its
// secret token ("gn"), the restore of a backup under the version rule ("lg")
// and the backup itself ("sg"), each 0.25 s after it is asked for, in real
// time, also across a scene change (the manager is kept across scenes).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/routines/routine.h"
#include "game/core/singleton_component.h"
#include "game/server/web_request_m.h"

namespace game {

struct PlayerDataShortCompact2;
struct SaveData;

class ProfileManager final : public Singleton<ProfileManager> {
 public:
  /// Seconds of real time between a backup request and its push.
  static constexpr float kPushDelaySeconds = 0.25f;
  /// The remote switch of restores and backups.
  static constexpr const char* kSaveProfileKey = "save_profile";
  /// Preference key of the profile token; apart from the save record, never in a backup.
  static constexpr const char* kTokenKey = "profile_token";
  /// The app version number sent with a backup.
  static constexpr std::int32_t kAppVersion = 9;

  /// The remote switch "save_profile": gates "lg" and "sg", not "gn".
  bool saveProfile = false;
  bool SaveProfile() const { return saveProfile; }
  /// The last profile request sent.
  std::shared_ptr<WebRequestM> _webRequest;
  /// The transfer tool's request for the source profile.
  std::shared_ptr<WebRequestM> webRequestTransInfo;
  /// The transfer tool's source and destination profile ids (developer settings; empty: nothing to copy).
  std::string profileIDTrans;
  std::string profileIDDes;
  /// The platform or device id sent with "gn".
  std::string idPush;
  /// Sent as the platform number; cleared when the sync starts.
  bool isIOS = true;
  /// Requests scheduled whose push has not run yet.
  std::int32_t pendingPushes = 0;

  /// Requests a backup: the push runs 0.25 s later in real time, one push per request.
  void PushDataToServer();
  /// Sends the profile of this moment ("sg").
  void PushSaveData();
  /// Asks for the profile id and a fresh token ("gn").
  void PushGenNumberID();
  /// The developer reset: sends a fresh record as the server copy ("sg" with
  /// the kept id, version and token, the token held in memory as the caller
  /// wipes the preferences first); once the server has taken it, the fresh
  /// record replaces the live one, the preferences are wiped and the app
  /// ends. A refusal or a failure changes nothing here.
  void ResetDataServer();
  /// Loads and applies the backup ("lg"); `onLoadSuccess` runs after a backup was read.
  void PushLoadData(std::function<void()> onLoadSuccess);

  /// The transfer tool: copies the source profile's backup onto the destination profile on the server.
  /// The device's own record and managers are left as they are; the server answers for who may read
  /// and write each profile.
  void TransferData();
  /// The profile data of the live save record, or of `playerData`.
  std::string GetJsonSaveData();
  std::string GetJsonSaveData(SaveData& playerData);

  /// The profile id and token are known and this run's restore step is over
  /// (restored, no backup, an older server copy, or synced before): the inbox may start.
  bool IsProfileReady() const;
  /// The token from "gn" (empty while none is kept).
  const std::string& token() const { return token_; }
  /// After a command was refused for its token: asks "gn" for a fresh one,
  /// then runs `resend` (not at all when "gn" fails).
  void RenewToken(std::function<void()> resend);

  void Start() override;

 private:
  struct Command;

  engine::Routine IEStartSync();
  engine::Routine IEPushDataToServer();
  engine::Routine IEPushStartData();
  void Init();
  std::string PlatformOrDeviceId() const;
  void SendGen(const std::string& id);
  void OnGenReply(const std::string& reply);
  void OnLoadReply(const std::string& reply, const std::function<void()>& onLoadSuccess);
  /// Applies a backup with the server's version, then hands its parts to the live managers.
  void SyncUpdateData2(const PlayerDataShortCompact2& backup, std::int64_t versionSave);
  void FinishRestoreStep();
  /// Sends a command with the token; returns its request.
  std::shared_ptr<WebRequestM> Send(std::shared_ptr<Command> command);
  void TransferFromSource(std::shared_ptr<SaveData> record, std::int64_t version);
  void KeepToken(const std::string& token);

  std::string token_;
  /// From the start of the sync until this run's restore step is over: backups wait.
  bool restoreStepPending_ = false;
  bool restoreStepDone_ = false;
  bool pushHeld_ = false;
  bool genPending_ = false;
  /// What waits for the token a running "gn" brings.
  std::vector<std::function<void()>> tokenWaiters_;
};

}  // namespace game
