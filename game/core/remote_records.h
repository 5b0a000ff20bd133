#pragma once
// The JSON-valued remote records of the central state: offer rules, booster
// prices, the warning-tag level list and the remote level swaps. The JSON
// keys are the member names; a fresh record holds the code defaults.

#include <cstdint>
#include <vector>

#include "engine/records/record.h"

namespace game {

/// Levels shown with a warning tag.
struct LevelHasTagWarning : engine::Record {
  std::vector<std::int32_t> levels;
  void VisitFields(engine::FieldVisitor& v) override { v.Field("levels", levels); }
};

/// The no-move watcher's rewarded-ad booster rule.
struct booster_ads_remote : engine::Record {
  bool isOn = true;
  std::int32_t level = 200;
  bool useIapVariable = true;
  bool adsUnscrew = false;
  void VisitFields(engine::FieldVisitor& v) override {
    v.Field("isOn", isOn);
    v.Field("level", level);
    v.Field("useIapVariable", useIapVariable);
    v.Field("adsUnscrew", adsUnscrew);
  }
};

/// The lose popup's rewarded-ad rule.
struct LoseAdsRemote : engine::Record {
  bool isOn = true;
  std::int32_t level = 200;
  bool useIapVariable = true;
  void VisitFields(engine::FieldVisitor& v) override {
    v.Field("isOn", isOn);
    v.Field("level", level);
    v.Field("useIapVariable", useIapVariable);
  }
};

/// Gold prices of the in-level booster offers.
struct CostOfferBooster : engine::Record {
  std::int32_t costUndo = 400;
  std::int32_t costHammer = 600;
  std::int32_t costUnscrew = 800;
  void VisitFields(engine::FieldVisitor& v) override {
    v.Field("costUndo", costUndo);
    v.Field("costHammer", costHammer);
    v.Field("costUnscrew", costUnscrew);
  }
};

/// The gold-only booster offer of the no-move watcher and its level window.
struct OfferOnlyBoosterGold : engine::Record {
  bool isOn = false;
  std::int32_t levelStart = 20;
  std::int32_t levelEnd = 200;
  void VisitFields(engine::FieldVisitor& v) override {
    v.Field("isOn", isOn);
    v.Field("levelStart", levelStart);
    v.Field("levelEnd", levelEnd);
  }
};

/// One remote level swap: the steps and times used for a level.
struct LevelRemoteConfigModel : engine::Record {
  std::int32_t level = 0;
  std::int32_t step1 = 0;
  std::int32_t step2 = 0;
  std::int32_t step1Time = 0;
  std::int32_t step2Time = 0;
  void VisitFields(engine::FieldVisitor& v) override {
    v.Field("level", level);
    v.Field("step1", step1);
    v.Field("step2", step2);
    v.Field("step1Time", step1Time);
    v.Field("step2Time", step2Time);
  }
};

/// The remote level swaps.
struct ListLevelRemoteConfigData : engine::Record {
  std::vector<LevelRemoteConfigModel> levelConfig;
  void VisitFields(engine::FieldVisitor& v) override { v.Field("levelConfig", levelConfig); }
};

}  // namespace game
