/*
 * Keeps the player's save record in step with a copy on the game server through JSON commands. The
 * start-up chain waits for the save data and the remote configuration, gets an id and token with
 * "gn" if either is lacking, then reads the backup with "lg"; FinishRestoreStep ends the chain and
 * lets a held "sg" go. Send adds the current token to "lg" and "sg" and, on a refusal, takes the
 * command through RenewToken for one more try. The token, its waiters and the restore flags are
 * the state these steps share.
 */
#include "game/server/profile_manager.h"

#include <nlohmann/json.hpp>

#include <optional>

#include "engine/core/context.h"
#include "engine/device/device.h"
#include "engine/prefs/preference_store.h"
#include "engine/util/log.h"
#include "game/analytics/analytics_service.h"
#include "game/core/compact_profile.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/level/remote_config_reader.h"
#include "game/server/game_center_manager.h"
#include "game/server/xeo_server_api.h"
#include "game/progression/badge_manager.h"
#include "game/progression/zidud_skin_manager.h"
#include "game/store/ads_manager.h"
#include "game/store/qa_manager.h"
#include "platform/remote_config/remote_config.h"
#include "protocol/backup_version.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;
using XEOClientExample::XEOServer::XEOServerApi;

/// The server's answer to a command that did not carry a valid token.
constexpr const char* kTokenRefused = "2";
constexpr const char* kDone = "0";

/// The reply as a JSON object; null when it is none.
Json ParseReply(const std::string& text) {
  // With exceptions switched off, text that does not parse gives a discarded value; that is no
  // object either, so it ends as null below.
  Json reply = Json::parse(text, nullptr, false);
  return reply.is_object() ? reply : Json();
}

// A null reply, a missing "stt" or a numeric one gives an empty string, which callers take as
// neither done nor refused.
std::string Status(const Json& reply) {
  const auto stt = reply.find("stt");
  return stt != reply.end() && stt->is_string() ? stt->get<std::string>() : std::string();
}

// The pointer leads into `object` and is valid only as long as that lives, so a caller that reads
// the text keeps the JSON in a variable.
const std::string* StringField(const Json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
}

}  // namespace

/// A command in flight: its body without the token (added as each attempt
/// is sent), what to do with a reply, and whether it was already retried.
struct ProfileManager::Command {
  Json body;
  std::function<void(const std::string&)> onReply;
  // Held by the command and not the request, since each attempt builds a new request.
  bool retried = false;
};

void ProfileManager::Start() {
  context().DontDestroyOnLoad(gameObject());
  StartRoutine(IEStartSync());
}

engine::Routine ProfileManager::IEStartSync() {
  co_await engine::EndOfFrame{};
  co_await engine::WaitUntil{[] { return DataManager::Exists() && DataManager::instance->isLoaded; }};
  while (!RemoteConfigDone()) co_await engine::EndOfFrame{};
  const auto* remote = context().GetSubsystem<platform::RemoteConfig>();
  // Read only after the wait above; an absent value counts as off.
  saveProfile = remote && remote->GetValue(kSaveProfileKey).AsBool().value_or(false);
  Init();
}

// Picks where the start-up chain begins: no id or no token leads to "gn", a record not yet synced
// to "lg", and a synced one straight to the end of the restore step. An id of a single character
// counts as none.
void ProfileManager::Init() {
  isIOS = false;
  SaveData* data = DataManager::LiveData();
  if (!data || !XEOServerApi::Ins(context()).IsOnline()) return;
  if (auto* prefs = context().GetSubsystem<engine::PreferenceStore>()) token_ = prefs->GetString(kTokenKey);
  // Set before a request goes out, so that a push asked for in the meantime is held.
  restoreStepPending_ = true;
  // Without its token a known id is locked out: a missing key asks again.
  if (data->userNumberID.size() < 2 || token_.empty()) {
    // Without a platform id, the device's random UUID: no two installs share it.
    if (data->userNumberID.size() < 2) data->userID = PlatformOrDeviceId();
    PushGenNumberID();
    return;
  }
  if (!data->isSyncServerData) {
    PushLoadData([] { engine::log::Info("Profile backup loaded at start"); });
    return;
  }
  FinishRestoreStep();
}

// A platform id of one character, such as "0", gives way to the device's identifier just as an
// empty one does. The result can still be empty; PushGenNumberID then waits for one.
std::string ProfileManager::PlatformOrDeviceId() const {
  std::string id = GameCenterManager::Exists() ? GameCenterManager::instance->userID : std::string();
  if (id.size() <= 1)
    if (auto* device = context().GetSubsystem<engine::Device>()) id = device->uniqueIdentifier();
  return id;
}

void ProfileManager::PushGenNumberID() {
  idPush = PlatformOrDeviceId();
  if (idPush.empty()) {
    StartRoutine(IEPushStartData());
    return;
  }
  SendGen(idPush);
}

// Looks for an id every two seconds of real time until there is one, then sends the "gn" that
// PushGenNumberID could not.
engine::Routine ProfileManager::IEPushStartData() {
  co_await engine::EndOfFrame{};
  for (;;) {
    idPush = PlatformOrDeviceId();
    if (!idPush.empty()) break;
    co_await engine::WaitRealSeconds{2};
  }
  SendGen(idPush);
}

void ProfileManager::SendGen(const std::string& id) {
  // One "gn" runs at a time. A second call is dropped, because the reply to the running one serves
  // all the waiters in tokenWaiters_.
  if (genPending_) return;
  genPending_ = true;
  auto request = std::make_shared<WebRequestM>();
  Json body{{"cmd", "gn"}, {"id", id}};
  // With the token it holds, the "gn" is a renewal, which no one else can use up.
  if (!token_.empty()) body["tk"] = token_;
  request->jsonRequest = body.dump();
  request->showLoading = false;
  // The request owns this callback, so a shared pointer captured in it would be a cycle that keeps
  // the request alive.
  std::weak_ptr<WebRequestM> weak = request;
  engine::Ref<ProfileManager> self = this;
  request->callbackSuccess = [self, weak] {
    if (!self.exists()) return;
    const auto sent = weak.lock();
    self->OnGenReply(sent ? sent->jsonResponse : std::string());
  };
  request->callbackError = [self] {
    if (!self.exists()) return;
    // Clearing the flag lets a later "gn" go out; the waiting commands are dropped without a
    // reply.
    self->genPending_ = false;
    self->tokenWaiters_.clear();
  };
  _webRequest = request;
  XEOServerApi::Ins(context()).SendWebRequest(std::move(request));
}

void ProfileManager::OnGenReply(const std::string& text) {
  genPending_ = false;
  // Moved out before they run, so a resend that queues a new waiter adds to a fresh list and not
  // to the one being walked.
  std::vector<std::function<void()>> waiters = std::move(tokenWaiters_);
  tokenWaiters_.clear();
  const Json reply = ParseReply(text);
  const Json d = reply.is_object() ? reply.value("d", Json()) : Json();
  const std::string* nId = StringField(d, "nId");
  const std::string* tk = StringField(d, "tk");
  SaveData* data = DataManager::LiveData();
  // Id and token are taken as a pair or not at all. At start-up this return leaves the restore
  // step open, so backups stay held.
  if (!nId || nId->empty() || !tk || tk->empty() || !data) {
    engine::log::Warning("Profile id reply without an id or token");
    return;
  }
  data->userNumberID = *nId;
  KeepToken(*tk);
  Analytics().OnSetUserProperty_Custom_ID(*nId);
  DataManager::instance->SaveData();
  // The resent commands pick up where they were refused: an "lg" among them ends the restore step
  // through its own reply, so no second load starts here.
  if (!waiters.empty()) {
    for (auto& resend : waiters) resend();
    return;
  }
  if (!data->isSyncServerData)
    PushLoadData([] { engine::log::Info("Profile backup loaded after the profile id"); });
  else
    FinishRestoreStep();
}

// The member serves Send for the rest of this run, even once the preferences are wiped; the stored
// copy is what Init reads at the next start.
void ProfileManager::KeepToken(const std::string& token) {
  token_ = token;
  if (auto* prefs = context().GetSubsystem<engine::PreferenceStore>()) {
    prefs->SetString(kTokenKey, token_);
    prefs->Save();
  }
}

void ProfileManager::RenewToken(std::function<void()> resend) {
  // Queued before the "gn" is asked for. If one is already running, SendGen returns at once and
  // that reply runs this waiter too.
  tokenWaiters_.push_back(std::move(resend));
  PushGenNumberID();
}

std::shared_ptr<WebRequestM> ProfileManager::Send(std::shared_ptr<Command> command) {
  // A copy, so the command's own body stays without a token and a resend picks up the renewed one.
  Json body = command->body;
  body["tk"] = token_;
  auto request = std::make_shared<WebRequestM>();
  request->jsonRequest = body.dump();
  request->showLoading = false;
  std::weak_ptr<WebRequestM> weak = request;
  engine::Ref<ProfileManager> self = this;
  request->callbackSuccess = [self, weak, command] {
    const auto sent = weak.lock();
    if (!self.exists() || !sent) return;
    // A refused token gets one fresh "gn" and one more try, never a loop.
    if (Status(ParseReply(sent->jsonResponse)) == kTokenRefused && !command->retried) {
      command->retried = true;
      self->RenewToken([self, command] {
        if (self.exists()) self->Send(command);
      });
      return;
    }
    // A second "2" arrives here like any other reply, and onReply finds a status other than "0". A
    // backup push sets no onReply, so its reply ends here.
    if (command->onReply) command->onReply(sent->jsonResponse);
  };
  _webRequest = request;
  XEOServerApi::Ins(context()).SendWebRequest(request);
  return request;
}

void ProfileManager::PushLoadData(std::function<void()> onLoadSuccess) {
  const SaveData* data = DataManager::LiveData();
  if (!data) return;
  // With restores switched off there is nothing to wait for.
  if (!saveProfile) {
    FinishRestoreStep();
    return;
  }
  auto command = std::make_shared<Command>();
  command->body = Json{{"cmd", "lg"}, {"id", data->userNumberID}};
  // The plain `this` relies on Send, which checks that the manager still exists before it calls
  // onReply.
  command->onReply = [this, onLoadSuccess = std::move(onLoadSuccess)](const std::string& reply) {
    OnLoadReply(reply, onLoadSuccess);
  };
  Send(std::move(command));
}

// Decides what the server's copy does to the live record. A status other than "0" returns with the
// restore step as it was; each later path ends the step, whether or not the backup was used.
void ProfileManager::OnLoadReply(const std::string& text, const std::function<void()>& onLoadSuccess) {
  const Json reply = ParseReply(text);
  SaveData* data = DataManager::LiveData();
  if (!data || Status(reply) != kDone) return;
  const Json stored = reply.value("d", Json());
  const std::string* backupText = StringField(stored, "d");
  const auto vrs = stored.is_object() ? stored.find("vrs") : stored.end();
  // A missing "vrs" is let through and counts as version 0, while one that is not an integer makes
  // the reply count as having no backup.
  if (!backupText || (vrs != stored.end() && !vrs->is_number_integer())) {
    FinishRestoreStep();  // no backup on the server
    return;
  }
  const std::int64_t serverVersion = vrs != stored.end() ? vrs->get<std::int64_t>() : 0;
  // Adopting it would leave no room to count the next backups up from it.
  if (serverVersion > protocol::kMaxBackupVersion) {
    engine::log::Warning("Profile backup version {} is past the highest a backup may have ({}); it is not taken",
                         serverVersion, protocol::kMaxBackupVersion);
    FinishRestoreStep();
    return;
  }
  // With 3 here and 5 on the server the record goes to 5, the test below finds 5 < 5 false and the
  // backup is applied. With 7 here it stays 7, and 5 < 7 keeps the local data. Equal versions
  // apply the server's copy.
  if (data->versionSave < serverVersion) data->versionSave = serverVersion;
  PlayerDataShortCompact2 backup;
  if (const engine::RecordReadResult read = ReadProfileBackupText(*backupText, backup); !read) {
    engine::log::Warning("Profile backup unreadable: {}", read.error);
    FinishRestoreStep();
    return;
  }
  // An older copy is only logged, yet onLoadSuccess still runs, since the backup was read.
  if (serverVersion < data->versionSave) {
    engine::log::Info("Repond2 {}", engine::WriteRecordJson(backup));
  } else {
    engine::log::Info("Repond1 {}", engine::WriteRecordJson(backup));
    SyncUpdateData2(backup, serverVersion);
  }
  if (onLoadSuccess) onLoadSuccess();
  FinishRestoreStep();
}

void ProfileManager::SyncUpdateData2(const PlayerDataShortCompact2& backup, std::int64_t versionSave) {
  // Dereferenced without a test: OnLoadReply, the caller, has already returned if there is no live
  // record.
  SaveData& data = *DataManager::LiveData();
  if (ApplyProfileBackup(backup, versionSave, data)) {
    if (QAManager::Exists()) {
      QAManager& offers = *QAManager::instance;
      // Flags and end times are all in place before the first SetupTime call. The flags come from
      // the record the backup was just applied to, the end times straight from the backup.
      offers.isVip3 = data.isVip3;
      offers.isVip7 = data.isVip7;
      offers.isVip30 = data.isVip30;
      offers.timeEndVip3 = backup.b155;
      offers.timeEndVip7 = backup.b156;
      offers.timeEndVip30 = backup.b157;
      offers.SetupTimeVip3();
      offers.SetupTimeVip7();
      offers.SetupTimeVip30();
      offers.SetupLimitedOfferNoAds();
    }
    if (AdsManager::Ins.exists() && AdsManager::IsNoAdsState()) AdsManager::Ins->HideBanner();
    if (ZidudSkinManager::Exists()) ZidudSkinManager::instance->SetSaveData(backup.b161);
    if (BadgeManager::Exists()) BadgeManager::instance->SetSaveData(backup.b163);
    if (GameManager::Exists()) GameManager::instance->CheckFirstStart();
  }
  // Runs even if the backup was not applied, so the version raised in OnLoadReply is saved too.
  DataManager::instance->SaveData();
}

void ProfileManager::FinishRestoreStep() {
  // Cleared first, or the PushSaveData below would only hold itself again. pushHeld_ is a flag and
  // no count: three pushes held meanwhile give one "sg", with the data of this moment.
  restoreStepPending_ = false;
  restoreStepDone_ = true;
  if (pushHeld_) {
    pushHeld_ = false;
    PushSaveData();
  }
}

bool ProfileManager::IsProfileReady() const {
  const SaveData* data = DataManager::LiveData();
  // Tests the done flag and not the pending one, which is also false before Init has run.
  return restoreStepDone_ && data && data->userNumberID.size() >= 2 && !token_.empty();
}

void ProfileManager::PushDataToServer() {
  ++pendingPushes;
  // A routine of this kept manager, not a tween: a scene change kills every tween, and the push must outlive it.
  StartRoutine(IEPushDataToServer());
}

engine::Routine ProfileManager::IEPushDataToServer() {
  co_await engine::WaitRealSeconds{kPushDelaySeconds};
  // The record is read now and not when the backup was asked for, so changes made within the delay
  // go along.
  PushSaveData();
}

void ProfileManager::PushSaveData() {
  // Taken off before the checks, so a push that is held or switched off no longer counts as
  // scheduled. The test keeps a direct call from taking the count below zero.
  if (pendingPushes > 0) --pendingPushes;
  SaveData* data = DataManager::LiveData();
  if (!saveProfile || !data) return;
  // A fresh install's data must not overwrite the server copy before it was looked at.
  if (restoreStepPending_) {
    pushHeld_ = true;
    return;
  }
  if (data->userNumberID.empty()) return;
  auto command = std::make_shared<Command>();
  command->body = Json{{"cmd", "sg"}, {"id", data->userNumberID}, {"d", GetJsonSaveData(*data)},
                       {"pl", isIOS ? 1 : 0},  {"aV", kAppVersion},       {"vrs", data->versionSave}};
  // Counted up after the body was built: at 5 the server gets 5 and the record moves to 6, so an
  // "lg" that returns 5 finds 5 < 6 and leaves the local data alone. At the maximum the number
  // stays put.
  if (data->versionSave < protocol::kMaxBackupVersion) ++data->versionSave;
  Send(std::move(command));
}

void ProfileManager::ResetDataServer() {
  SaveData* data = DataManager::LiveData();
  if (!saveProfile || !data) return;
  // Shared with onReply below, so the record that replaces the live one is the very one that was
  // sent.
  std::shared_ptr<SaveData> fresh = DataManager::instance->NewRecordForDevice();
  auto command = std::make_shared<Command>();
  // The new record goes without the running passes: the reset ends them.
  command->body = Json{{"cmd", "sg"},
                       {"id", data->userNumberID},
                       {"d", WriteProfileBackupText(MakeProfileBackup(*fresh, BackupSources{}))},
                       {"pl", isIOS ? 1 : 0},
                       {"aV", kAppVersion},
                       {"vrs", data->versionSave}};
  engine::Ref<ProfileManager> self = this;
  command->onReply = [self, fresh](const std::string& text) {
    if (!self.exists()) return;
    if (Status(ParseReply(text)) != kDone) {
      engine::log::Error("The server kept its copy; nothing was reset: {}", text);
      return;
    }
    engine::log::Info("The server copy was reset");
    // Both pointers take the same new record, so neither holds on to the old data.
    DataManager::instance->dataSaved = fresh;
    DataManager::instance->dataBackup = fresh;
    if (QAManager::Exists()) {
      QAManager& offers = *QAManager::instance;
      // GetJsonSaveData reads the passes from here, so left as they were they would return with
      // the next backup.
      offers.isVip3 = offers.isVip7 = offers.isVip30 = false;
      offers.timeEndVip3 = offers.timeEndVip7 = offers.timeEndVip30 = 0;
    }
    engine::Context& context = self->context();
    if (auto* prefs = context.GetSubsystem<engine::PreferenceStore>()) {
      // The stored token goes too, so the next start finds none and asks "gn" again.
      prefs->DeleteAll();
      prefs->Save();
    }
    if (auto* device = context.GetSubsystem<engine::Device>()) device->Quit();
  };
  Send(std::move(command));
}

namespace {

// The backup an "lg" reply carries; empty when it carries none or it does not read.
std::optional<PlayerDataShortCompact2> LoadedBackup(const Json& reply, std::int64_t& version) {
  const Json stored = reply.value("d", Json());
  const std::string* text = StringField(stored, "d");
  if (!text) return std::nullopt;
  const auto vrs = stored.find("vrs");
  // Written only once a backup text was found; until then the caller's starting value stands. A
  // "vrs" that is missing or no integer counts as 0.
  version = vrs != stored.end() && vrs->is_number_integer() ? vrs->get<std::int64_t>() : 0;
  PlayerDataShortCompact2 backup;
  if (const engine::RecordReadResult read = ReadProfileBackupText(*text, backup); !read) {
    engine::log::Warning("Transfer: the backup does not read: {}", read.error);
    return std::nullopt;
  }
  return backup;
}

}  // namespace

// Works as a chain: load the destination, load the source, save the result under the destination's
// id. Both backups are applied to a new record, the source second, and the live one takes no part.
void ProfileManager::TransferData() {
  if (profileIDDes.empty() || profileIDTrans.empty() || !DataManager::Exists()) return;
  auto load = std::make_shared<Command>();
  load->body = Json{{"cmd", "lg"}, {"id", profileIDDes}};
  engine::Ref<ProfileManager> self = this;
  load->onReply = [self](const std::string& text) {
    if (!self.exists() || !DataManager::Exists()) return;
    const Json reply = ParseReply(text);
    std::shared_ptr<SaveData> record = DataManager::instance->NewRecordForDevice();
    record->userNumberID = self->profileIDDes;
    // Stands for a destination that has no backup yet; one that has a backup brings its own.
    std::int64_t version = 1;
    // A backup that reads is applied, and one that does not stops the transfer before anything is
    // written. Without a backup text, only status "0" lets it go on.
    if (reply.is_object() && StringField(reply.value("d", Json()), "d")) {
      const std::optional<PlayerDataShortCompact2> destination = LoadedBackup(reply, version);
      if (!destination) return;
      ApplyProfileBackup(*destination, version, *record);
    } else if (Status(reply) != kDone) {
      return;
    }
    self->TransferFromSource(std::move(record), version);
  };
  Send(std::move(load));
}

void ProfileManager::TransferFromSource(std::shared_ptr<SaveData> record, std::int64_t version) {
  auto load = std::make_shared<Command>();
  load->body = Json{{"cmd", "lg"}, {"id", profileIDTrans}};
  engine::Ref<ProfileManager> self = this;
  load->onReply = [self, record, version](const std::string& text) {
    if (!self.exists()) return;
    std::int64_t sourceVersion = 0;
    const std::optional<PlayerDataShortCompact2> source = LoadedBackup(ParseReply(text), sourceVersion);
    if (!source) return;
    // The destination's version is passed on and the source's is left unused: destination 4 and
    // source 9 give a save with "vrs" 4.
    ApplyProfileBackup(*source, version, *record);
    // The source's own skins, badges and passes travel, not this device's.
    BackupSources sources;
    // The flags are read from the record after the source was applied to it, the end times from
    // the source itself.
    sources.offers = OfferVipState{record->isVip3, record->isVip7, record->isVip30, source->b155, source->b156,
                                   source->b157};
    sources.zidudSkinData = source->b161;
    sources.badgeData = source->b163;
    auto save = std::make_shared<Command>();
    save->body = Json{{"cmd", "sg"},
                      {"id", self->profileIDDes},
                      {"d", WriteProfileBackupText(MakeProfileBackup(*record, sources))},
                      {"pl", self->isIOS ? 1 : 0},
                      {"aV", kAppVersion},
                      {"vrs", version}};
    self->Send(std::move(save));
  };
  webRequestTransInfo = Send(std::move(load));
}

std::string ProfileManager::GetJsonSaveData() {
  SaveData* data = DataManager::LiveData();
  return data ? GetJsonSaveData(*data) : std::string();
}

// Passes, skins and badges come from the live managers, not from `playerData`. A manager that does
// not exist leaves its part of the sources at the default.
std::string ProfileManager::GetJsonSaveData(SaveData& playerData) {
  BackupSources sources;
  if (QAManager::Exists()) {
    const QAManager& offers = *QAManager::instance;
    sources.offers = OfferVipState{offers.isVip3,      offers.isVip7,      offers.isVip30,
                                   offers.timeEndVip3, offers.timeEndVip7, offers.timeEndVip30};
  }
  if (ZidudSkinManager::Exists()) sources.zidudSkinData = ZidudSkinManager::instance->GetSaveData();
  if (BadgeManager::Exists()) sources.badgeData = BadgeManager::instance->GetSaveData();
  const std::string text = WriteProfileBackupText(MakeProfileBackup(playerData, sources));
  engine::log::Debug("Compressed String Length22: {}", text.size());
  return text;
}

}  // namespace game
