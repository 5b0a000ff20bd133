#pragma once
// Stand-in for the ad mediation and app-open SDKs: a simulated network with
// interstitial, rewarded, banner, medium-rectangle and app-open formats.
// Loads answer after the latency and fill of the settings; showing a
// full-screen ad puts a placeholder on screen (showing()) until the player
// closes it (Close()). Every callback comes on the main thread.
//
// AdPlaceholderView draws the placeholder from showing() and bannerVisible()
// and calls Close() from its close button.

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/subsystem.h"
#include "engine/util/event.h"
#include "platform/common/deferred_calls.h"

namespace platform {

enum class AdFormat { Interstitial, Rewarded, Banner, MRec, AppOpen };
inline constexpr std::size_t kAdFormatCount = 5;

/// The format's name as the SDK reports it ("INTER", "REWARDED", ...).
const char* AdFormatName(AdFormat format);

/// One impression, as the SDK describes it in its callbacks.
struct AdInfo {
  AdFormat format = AdFormat::Interstitial;
  std::string adUnitId;
  std::string networkName = "Simulated";
  std::string placement;
  /// US dollars paid for the impression.
  double revenue = 0;
};

struct AdsDef {
  /// Chance, 0 to 1, that a load finds an ad.
  double fill = 1;
  /// Seconds (unscaled) a load takes.
  double latencySeconds = 0.5;
  /// Chance, 0 to 1, that showing a loaded ad fails.
  double displayFailure = 0;
  /// US dollars paid per impression.
  double revenuePerImpression = 0.002;
  /// Screen pixels the adaptive banner takes at the full screen width.
  float bannerHeight = 50;
};

class Ads final : public engine::Subsystem {
 public:
  Ads(engine::Context& context, AdsDef def);

  /// Starts the SDK; `done` runs in a later frame.
  void Initialize(std::function<void()> done);
  bool initialized() const { return initialized_; }

  /// Asks for an ad of the format; answers with `loaded` or `loadFailed`.
  void Load(AdFormat format);
  bool IsReady(AdFormat format) const { return unit(format).ready; }
  /// Shows a loaded ad: full-screen formats cover the screen until Close,
  /// banners stay until Hide. Without a loaded ad: `displayFailed`.
  void Show(AdFormat format, std::string placement = {});
  /// Hides a banner or medium rectangle.
  void Hide(AdFormat format);

  /// The full-screen ad on screen, if any (the placeholder to draw).
  const std::optional<AdInfo>& showing() const { return showing_; }
  /// Whether a banner or medium rectangle is on screen.
  bool bannerVisible(AdFormat format) const { return unit(format).visible; }
  /// Screen pixels the bottom banner covers: its adaptive height while it shows, 0 otherwise.
  float BannerHeight() const { return bannerVisible(AdFormat::Banner) ? def_.bannerHeight : 0; }
  /// The player closes the full-screen ad; a rewarded ad watched to the end
  /// grants its reward first.
  void Close(bool watchedToEnd = true);
  /// The player taps the ad on screen.
  void Click(AdFormat format);

  engine::Event<AdFormat> loaded;
  engine::Event<AdFormat, const std::string&> loadFailed;
  engine::Event<const AdInfo&> displayed;
  engine::Event<const AdInfo&, const std::string&> displayFailed;
  engine::Event<const AdInfo&> hidden;
  engine::Event<const AdInfo&> clicked;
  engine::Event<const AdInfo&> revenuePaid;
  engine::Event<const AdInfo&> rewardReceived;

  /// Changes the simulation (tests script fill, latency and failures).
  void SetDef(AdsDef def) { def_ = def; }

  void PreUpdate() override;

 private:
  struct Unit {
    bool loading = false;
    bool ready = false;
    bool visible = false;
    AdInfo info;
  };
  Unit& unit(AdFormat f) { return units_[static_cast<std::size_t>(f)]; }
  const Unit& unit(AdFormat f) const { return units_[static_cast<std::size_t>(f)]; }
  AdInfo Impression(AdFormat format, std::string placement) const;
  void Later(double delay, std::function<void()> call);

  AdsDef def_;
  DeferredCalls calls_;
  bool initialized_ = false;
  std::array<Unit, kAdFormatCount> units_;
  std::optional<AdInfo> showing_;
};

}  // namespace platform
