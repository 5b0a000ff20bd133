/*
 * Fills a per-design map from the local text, then from the remote text or its stored copy, and
 * keeps range rows in a separate list. A later source replaces the designs it names and leaves the
 * rest, so local records survive beside remote ones. The local text must go in first because step
 * 2's load clears the map, and isInitLocal stops it from running again over remote records.
 */
#include "game/level/remote_hole_controller.h"

#include <algorithm>
#include <charconv>

#include "engine/assets/assets.h"
#include "engine/core/context.h"
#include "engine/device/device.h"
#include "engine/records/record_json.h"
#include "game/level/remote_config_reader.h"

namespace game {
namespace {

// Empty parts are kept: "1." gives "1" and "", and an empty text gives one empty part, which
// ReadPart refuses.
std::vector<std::string_view> SplitVersion(std::string_view version) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t dot = version.find('.', start);
    parts.push_back(version.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
    if (dot == std::string_view::npos) return parts;
    start = dot + 1;
  }
}

std::optional<std::int32_t> ReadPart(std::string_view part) {
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
  // from_chars stops at the first character it cannot use, so "3b" reads as 3 with the end short
  // of the text; the end check refuses it. A number too large for 32 bits sets the error.
  if (error != std::errc() || end != part.data() + part.size() || part.empty()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::int32_t> BaseRemoteHoleController::CompareVersions(std::string_view version1,
                                                                      std::string_view version2) {
  const auto a = SplitVersion(version1);
  const auto b = SplitVersion(version2);
  // Parts compare as numbers: "1.10" against "1.9" gives 1, and "1.2" against "1.2.0" gives 0. The
  // first difference decides, so parts after it are not checked for being readable.
  for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    const auto x = i < a.size() ? ReadPart(a[i]) : std::optional<std::int32_t>(0);
    const auto y = i < b.size() ? ReadPart(b[i]) : std::optional<std::int32_t>(0);
    if (!x || !y) return std::nullopt;
    if (*x != *y) return *x > *y ? 1 : -1;
  }
  return 0;
}

std::optional<bool> BaseRemoteHoleController::CheckVersionApp(std::string_view version) const {
  const auto* device = context().GetSubsystem<engine::Device>();
  // Without a device the app counts as version "0", so a text asking for "1.0" is refused.
  const auto order = CompareVersions(device ? device->appVersion() : std::string("0"), version);
  if (!order) return std::nullopt;
  return *order == -1;
}

bool RemoteHoleStepController::ParseData(const std::string& text, bool checkVersion) {
  FirebaseRemovelChangeHole parsed;
  if (!engine::ReadRecordJson(text, parsed)) return false;
  if (checkVersion) {
    const std::optional<bool> tooOld = CheckVersionApp(parsed.versionApp);
    // A version that does not read refuses the text just as a too-new one does, before any record
    // reaches the cache.
    if (!tooOld || *tooOld) return false;
  }
  for (RemoteHoleConfigModel& row : parsed.datas) cache_.insert_or_assign(row.level, std::move(row));
  return true;
}

void RemoteHoleStepController::InitDataConfig() {
  // Configuration can be done before IEStart has waited its two frames, so the local text is
  // applied here if still due.
  if (!isInitLocal) LoadLocal();
  ReadRemoteOrStored(
      context(), perDesignKey, [this](const std::string& text) { return ParseData(text, true); },
      // The stored copy passed the gate when it was stored.
      [this](const std::string& text) { return ParseData(text, false); });
  // Ranges have no stored copy; without a remote text none are added.
  if (const std::string ranges = RemoteConfigText(context(), rangeKey); !ranges.empty()) ParseRanges(ranges);
}

void RemoteHoleStepController::ParseRanges(const std::string& text) {
  MultiRangeLevelRemoteHoleModel parsed;
  if (!engine::ReadRecordJson(text, parsed)) return;
  // A range from 30 to 20 could hold no design and is dropped, while 20 to 20 holds one.
  for (FirebaseRemovelChangeHoleMultiLevel& range : parsed.datas)
    if (range.levelStart <= range.levelEnd) ranges_.push_back(std::move(range));
}

void RemoteHoleStepController::LoadLocal() { isInitLocal = true; }

std::optional<RemoteHoleConfigModel> RemoteHoleStepController::GetRemoteHole(std::int32_t level) const {
  // A design's own record wins whole, even with no added holes; range holes are not merged into
  // it.
  if (auto own = cache_.find(level); own != cache_.end()) return own->second;
  for (const FirebaseRemovelChangeHoleMultiLevel& range : ranges_) {
    if (level < range.levelStart || level > range.levelEnd) continue;
    RemoteHoleConfigModel record;
    record.level = level;
    // remoteHoleIndex stays empty, so a range only adds holes and leaves none out.
    record.addHoleDatas = range.addHoleDatas;
    return record;
  }
  return std::nullopt;
}

void RemoteHoleStepController::Start() { StartRoutine(IEStart()); }

engine::Routine RemoteHoleStepController::IEStart() {
  co_await engine::EndOfFrame{};
  co_await engine::EndOfFrame{};
  if (!isInitLocal) LoadLocal();
}

void RemoteHoleStep2Controller::LoadLocal() {
  // Set before the early returns, so a missing resource is not looked up again.
  isInitLocal = true;
  if (localTextHole.empty()) return;
  const auto* assets = context().GetSubsystem<engine::Assets>();
  const std::optional<std::string> text = assets ? assets->LoadResource(localTextHole) : std::nullopt;
  if (!text) return;
  cache_.clear();
  ParseData(*text, false);
}

}  // namespace game
