#pragma once
// Reading a reverse-geocoding service's XML reply: the short name of the
// first address component of type "country" in the first result, when the
// reply's status is "OK".

#include <optional>
#include <string>
#include <string_view>

namespace game {

/// The country's short name; none for a reply that is not well-formed XML, not "OK", or names no country.
std::optional<std::string> CountryOfGeocodeReply(std::string_view xml);

}  // namespace game
