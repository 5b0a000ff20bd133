#pragma once
// The country list: country codes to names, read from a text asset when the
// loader starts, for the leaderboard's rows. It also carries country
// detections that nothing starts.

#include <string>
#include <vector>

#include "engine/records/record.h"
#include "engine/routines/routine.h"
#include "game/core/data_helper.h"
#include "game/core/singleton_component.h"

namespace game {

/// One entry of the country-list file.
struct DataCountryRecord : engine::Record {
  std::string Code;
  std::string Name;
  void VisitFields(engine::FieldVisitor& v) override;
};

/// The country-list file's root.
struct MData : engine::Record {
  std::vector<DataCountryRecord> employees;
  void VisitFields(engine::FieldVisitor& v) override;
};

/// The IP lookup's reply.
struct CountryLocation : engine::Record {
  std::string countryCode;
  void VisitFields(engine::FieldVisitor& v) override;
};

class Test1 final : public SingletonComponent<Test1> {
 public:
  /// The path of the IP lookup below its host setting.
  static constexpr const char* kLookupPath = "/json";
  /// The path of the location lookup below its host setting.
  static constexpr const char* kGeocodePath = "/maps/api/geocode/xml";

  /// A preference key (not read).
  std::string key = "Country";
  /// Not read.
  std::string jsonCountryData;
  /// The country-list text asset.
  std::string jsonFile = "CountryList";
  /// The list as parsed.
  MData datas;

  /// Reads the country list into GameConfig's map and DataHelper's list.
  void Start() override;
  /// Starts the IP lookup of the player's country (nothing calls it).
  void ActiveDetectCountry();
  /// The IP lookup: the reply's country code goes into the save record.
  engine::Routine DetectCountry();
  /// Looks the country up from the device's position, logging it (nothing calls it).
  void getGeographicalCoordinates();
  /// The location lookup: the position, then its country from the reverse-geocoding service.
  engine::Routine ReverseGeocode();
  /// The first IPv4 address of this machine's host entry, as text; empty when it has none.
  static std::string GetLocalIPv4();
};

}  // namespace game
