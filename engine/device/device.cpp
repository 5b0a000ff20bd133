/*
 * Gives out one identifier per installation, forwards the quit request and reads platform names.
 * The identifier is looked up in the member first, then in the preferences, and is generated only
 * when both are empty. Later calls return the member without reading the preferences again.
 */
#include "engine/device/device.h"

#include <algorithm>
#include <cctype>
#include <random>

#include <fmt/format.h>

#include "engine/prefs/preference_store.h"

namespace engine {
namespace {

// Version 4 UUID from the system's random source (not the game's seeded one,
// so two installs never share an identifier).
std::string NewUuid() {
  std::random_device source;
  std::uint8_t b[16];
  for (int i = 0; i < 16; i += 4) {
    const std::uint32_t r = source();
    for (int k = 0; k < 4; ++k) b[i + k] = static_cast<std::uint8_t>(r >> (8 * k));
  }
  // Sets the version and variant bits and keeps the other 122 random: 0xAB becomes 0x4B in byte 6,
  // and 0xFF becomes 0xBF in byte 8.
  b[6] = static_cast<std::uint8_t>((b[6] & 0x0F) | 0x40);
  b[8] = static_cast<std::uint8_t>((b[8] & 0x3F) | 0x80);
  return fmt::format("{:02x}{:02x}{:02x}{:02x}-{:02x}{:02x}-{:02x}{:02x}-{:02x}{:02x}-{:02x}{:02x}{:02x}{:02x}{:02x}{:02x}",
                     b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14],
                     b[15]);
}

}  // namespace

Device::Device(Context& context, DeviceDef def, PreferenceStore& preferences)
    : Subsystem(context), def_(std::move(def)), preferences_(preferences) {}

const std::string& Device::uniqueIdentifier() {
  if (!identifier_.empty()) return identifier_;
  identifier_ = preferences_.GetString(kIdentifierKey);
  if (identifier_.empty()) {
    identifier_ = NewUuid();
    preferences_.SetString(kIdentifierKey, identifier_);
    preferences_.Save();
  }
  return identifier_;
}

void Device::Quit() {
  quitRequested_ = true;
  if (def_.quit) def_.quit();
}

DevicePlatform Device::ParsePlatform(std::string_view name) {
  std::string lower(name);
  // The lambda takes unsigned char because std::tolower is undefined for negative values other
  // than EOF.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower == "ios" ? DevicePlatform::IOS : DevicePlatform::Android;
}

}  // namespace engine
