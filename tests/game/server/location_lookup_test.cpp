// The location lookup of the country list: the position from the location
// service, its country from a reverse-geocoding service's XML reply, logged.

#include <gtest/gtest.h>

#include <mutex>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "game/server/country_list_loader.h"
#include "game/server/geocode_reply.h"
#include "platform/location/location_service.h"
#include "tests/support/log_capture.h"
#include "tests/support/loopback_server.h"

namespace nembrix::testing {
namespace {

// The reply is built to mislead a careless reader: a locality comes before the country, the first
// result has two countries, and a second result has another. VN is right; HK, XX or ZZ would each
// point to a different mistake in the search.
constexpr const char* kReply = R"(<?xml version="1.0" encoding="UTF-8"?>
<GeocodeResponse>
 <status>OK</status>
 <result>
  <type>street_address</type>
  <address_component><long_name>Hoan Kiem</long_name><short_name>HK</short_name><type>locality</type></address_component>
  <address_component><long_name>Vietnam</long_name><short_name>VN</short_name><type>country</type><type>political</type></address_component>
  <address_component><long_name>Elsewhere</long_name><short_name>XX</short_name><type>country</type></address_component>
 </result>
 <result>
  <address_component><short_name>ZZ</short_name><type>country</type></address_component>
 </result>
</GeocodeResponse>)";

TEST(GeocodeReply, TheFirstCountryOfTheFirstResultOfAnOkReplyIsRead) {
  const struct {
    const char* name;
    std::string xml;
    std::optional<std::string> country;
  } cases[] = {
      {"ok", kReply, "VN"},
      {"not ok", std::string(kReply).replace(std::string(kReply).find("OK"), 2, "ZERO_RESULTS"), std::nullopt},
      {"no country", "<r><status>OK</status><result><address_component><short_name>HK</short_name>"
                     "<type>locality</type></address_component></result></r>", std::nullopt},
      {"no result", "<r><status>OK</status></r>", std::nullopt},
      {"truncated", std::string(kReply).substr(0, 300), std::nullopt},
      {"not xml", "{\"status\":\"OK\"}", std::nullopt},
      {"empty", "", std::nullopt},
  };
  // An unusable reply has to give no value, which differs from an empty string. The text cut at
  // 300 characters still contains the OK status and a complete first component, yet nothing is
  // taken from it because the document is not closed.
  for (const auto& c : cases) EXPECT_EQ(game::CountryOfGeocodeReply(c.xml), c.country) << c.name;
}

// Each test calls Boot itself, then sets up the location service and starts the lookup. The
// geocoding handler writes the query on the server's thread, so tests read it through Query, which
// takes the lock; an empty result means that no request arrived.
class LocationLookup : public ::testing::Test {
 protected:
  void Boot() {
    service.server().Get("/maps/api/geocode/xml", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex);
      query = req.get_param_value("latlng") + "|" + req.get_param_value("sensor");
      res.set_content(kReply, "application/xml");
    });
    service.Start();
    // The app is created after the server has started, because its setting needs the server's
    // address.
    t = std::make_unique<TestApp>(TestAppOptions{.settings = {"reverse_geocode.host=" + service.url("")}});
    lookup = &t->ctx().CreateGameObject("Test1").AddComponent<game::Test1>();
    t->step();
  }
  platform::LocationService& location() { return *t->ctx().GetSubsystem<platform::LocationService>(); }
  std::string Query() {
    std::lock_guard lock(mutex);
    return query;
  }

  std::mutex mutex;
  std::string query;
  LoopbackServer service;
  std::unique_ptr<TestApp> t;
  // Owned by the app's context, so it is valid only while the app exists.
  game::Test1* lookup = nullptr;
  LogCapture log;
};

TEST_F(LocationLookup, WithLocationOffItOnlySaysSo) {
  Boot();
  lookup->getGeographicalCoordinates();
  // Three seconds of frame time, so that a lookup started by mistake would have shown up in the
  // query.
  t->advance(3);
  EXPECT_TRUE(log.Has({"not enable location"}));
  EXPECT_EQ(Query(), "");
}

TEST_F(LocationLookup, ThePositionFoundAfterTheStartIsLookedUpAndItsCountryLogged) {
  Boot();
  location().SetEnabledByUser(true);
  location().SetFix({21.0285, 105.8542});
  // The start takes 2 seconds and succeeds. The service is configured before the lookup begins,
  // since the lookup reads its state from then on.
  location().SetStart(2, false);
  lookup->getGeographicalCoordinates();
  // The predicate advances the frame time itself: the service's start delay counts in frame time,
  // while the HTTP reply needs real time to arrive.
  ASSERT_TRUE(StepUntil(*t, [this] {
    t->advance(0.25);
    return log.Has({"_countryCodeVN"});
  }));
  // The coordinates are sent with six decimals, so 21.0285 becomes 21.028500. The bar is added by
  // the test's handler between the two parameters.
  EXPECT_EQ(Query(), "21.028500,105.854200|true");
  EXPECT_EQ(location().status(), platform::LocationStatus::Stopped) << "the service is stopped once read";
}

TEST_F(LocationLookup, AServiceThatFailsToStartAsksNothing) {
  Boot();
  location().SetEnabledByUser(true);
  location().SetStart(1, true);
  lookup->getGeographicalCoordinates();
  // Well past the 1 second start, so the failure has been handled by the time the checks run. The
  // service must end up stopped here too, as after a successful read.
  t->advance(5);
  EXPECT_EQ(Query(), "");
  EXPECT_FALSE(log.Has({"_countryCode"}));
  EXPECT_EQ(location().status(), platform::LocationStatus::Stopped);
}

}  // namespace
}  // namespace nembrix::testing
