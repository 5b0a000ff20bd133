#pragma once
// The remote hole changes of one level step: a per-design text gated by app
// version (its accepted copy kept in the preference store for starts without
// a remote value) and a range text that fills whole ranges of designs. Step 2
// also ships a local text that applies until the remote values are read.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/routines/routine.h"
#include "game/level/remote_hole_records.h"

namespace game {

/// Version comparison against the installed app.
class BaseRemoteHoleController : public engine::Component {
 public:
  /// 1, 0 or -1 as version1 is newer, equal or older, part by part (a missing
  /// part counts 0); nothing when a part is not an integer.
  static std::optional<std::int32_t> CompareVersions(std::string_view version1, std::string_view version2);
  /// True when the installed app is older than `version`; nothing when a version does not read.
  std::optional<bool> CheckVersionApp(std::string_view version) const;
};

/// The cache and reading shared by the two step controllers.
class RemoteHoleStepController : public BaseRemoteHoleController {
 public:
  /// The local text has been applied (or there is none for this step).
  bool isInitLocal = false;
  /// Remote and preference key of the per-design text.
  const char* const perDesignKey;
  /// Remote key of the range text.
  const char* const rangeKey;

  /// Reads a per-design text into the cache (a later record of a design
  /// replaces an earlier one); false, changing nothing, when the text does not
  /// read or, with `checkVersion`, asks for a newer app.
  bool ParseData(const std::string& text, bool checkVersion);
  /// Reads the remote texts once configuration is done; the stored copy when
  /// the remote per-design text is missing or refused.
  void InitDataConfig();
  /// Applies the step's local text.
  virtual void LoadLocal();
  /// The changes for a design id: its own record, else the first range holding it; none otherwise.
  std::optional<RemoteHoleConfigModel> GetRemoteHole(std::int32_t level) const;

  void Start() override;

 protected:
  RemoteHoleStepController(const char* perDesign, const char* range) : perDesignKey(perDesign), rangeKey(range) {}

  /// Per-design records by design id.
  std::map<std::int32_t, RemoteHoleConfigModel> cache_;

 private:
  engine::Routine IEStart();
  void ParseRanges(const std::string& text);

  // Valid ranges in text order, looked up on demand: a wide range costs nothing.
  std::vector<FirebaseRemovelChangeHoleMultiLevel> ranges_;
};

/// Step 1's hole changes.
class RemoteHoleStep1Controller final : public RemoteHoleStepController {
 public:
  static constexpr const char* kPerDesignKey = "step1_level_hole_config_test";
  static constexpr const char* kRangeKey = "step1_multi_level_hole_config";
  RemoteHoleStep1Controller() : RemoteHoleStepController(kPerDesignKey, kRangeKey) {}
};

/// Step 2's hole changes, starting from a text shipped with the build.
class RemoteHoleStep2Controller final : public RemoteHoleStepController {
 public:
  static constexpr const char* kPerDesignKey = "step2_level_hole_config_test";
  static constexpr const char* kRangeKey = "step2_multi_level_hole_config";
  /// Built-in resource holding the local text (setting); empty: none.
  std::string localTextHole = "RemoteHoleStep2Local";

  RemoteHoleStep2Controller() : RemoteHoleStepController(kPerDesignKey, kRangeKey) {}
  /// Replaces the cache by the local text's records.
  void LoadLocal() override;
};

}  // namespace game
