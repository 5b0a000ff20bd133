#pragma once
// The device and the app: a stable unique identifier, the platform path
// (Android or iOS, both compiled, chosen by a setting), the app version,
// network reachability and the quit request.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/subsystem.h"
#include "engine/fwd.h"

namespace engine {

enum class DevicePlatform { Android, IOS };

/// What the platform says of the network; no request is made to know it.
enum class NetworkReachability { NotReachable, ReachableViaCarrier, ReachableViaLocalArea };

struct DeviceDef {
  DevicePlatform platform = DevicePlatform::Android;
  std::string appVersion = "0.0.0";
  NetworkReachability reachability = NetworkReachability::ReachableViaLocalArea;
  /// Ends the app (the frame loop's quit request).
  std::function<void()> quit;
};

class Device final : public Subsystem {
 public:
  /// The identifier is kept in `preferences` (made on first use, then stable).
  Device(Context& context, DeviceDef def, PreferenceStore& preferences);

  /// A random UUID made once per installation and stored.
  const std::string& uniqueIdentifier();
  DevicePlatform platform() const { return def_.platform; }
  bool isIOS() const { return def_.platform == DevicePlatform::IOS; }
  const std::string& appVersion() const { return def_.appVersion; }

  NetworkReachability reachability() const { return def_.reachability; }
  /// Changes what the platform reports (tests, a settings switch).
  void SetReachability(NetworkReachability reachability) { def_.reachability = reachability; }

  /// Asks the app to end after this frame.
  void Quit();
  bool quitRequested() const { return quitRequested_; }

  /// Reads "android" or "ios" (any case); Android otherwise.
  static DevicePlatform ParsePlatform(std::string_view name);

  /// The preference key holding the identifier.
  static constexpr const char* kIdentifierKey = "engine.device_id";

 private:
  DeviceDef def_;
  PreferenceStore& preferences_;
  std::string identifier_;
  bool quitRequested_ = false;
};

}  // namespace engine
